// The entry window's place and lists in the settings file, and its texts from the language file.
#include "core/Program.h"
#include "core/windows/EntryWindow.h"
#include "platform/qt/PlaceKeeper.h"
#include "settings/Language.h"
#include "settings/StoredSettings.h"
#include "settings/Version.h"
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

// Moves the window's place and its mode and band choices between the controls and the stored
// settings, and puts the language file's texts on the controls. applySettings and captureSettings
// mirror each other, so a setting added to one belongs in the other too. The texts go through one
// table that pairs a section and key with a setter, and applyLanguage passes it on after setting
// the language check marks.
void TForm2::applySettings(const StoredSettings& s)
{
    m_place->apply(s.place(StoredWindow::Form2));
    setStoredModeBand(s.ModePos, s.BandPos);
}

void TForm2::captureSettings(StoredSettings& s) const
{
    s.setPlace(StoredWindow::Form2, m_place->shownPlace());
    // List positions are stored, not names, so they have a meaning only while the lists keep their
    // order. A list without a selection gives -1.
    s.ModePos = ComboBox_mode->currentIndex();
    s.BandPos = ComboBox_band->currentIndex();
}

// The table is static, built on the first call and shared from then on. Its entries therefore hold
// member pointers or functions that are given the window, not pointers to one window's widgets.
const TextTargets<TForm2>& TForm2::textTargets()
{
    using E = TForm2;
    // The keys follow the spelling of the language file, which can differ from the member's name:
    // SpeedButton_lune.hint goes to SpeedButton_temps_differe. Renaming a member must leave its
    // key alone.
    static const TextTargets<TForm2> targets = {
        // The caption with the version; the log grid window takes the same.
        {"Form2", "Caption", [](E& e, const QString& t) { SetTitle(&e, VersionedCaption(t)); }},
        {"Menu", "Langues1.caption", Caption(&E::Langues1)},
        {"Menu", "FR1.caption", Caption(&E::FR1)},
        {"Menu", "EN1.caption", Caption(&E::EN1)},
        {"Menu", "SPanish1.caption", Caption(&E::SPanish1)},
        {"Menu", "Cseck1.caption", Caption(&E::Cseck1)},
        {"Menu", "Portugese1.caption", Caption(&E::Portugese1)},
        {"Menu", "OTHER1.caption", Caption(&E::OTHER1)},
        {"Menu", "REF_KORU.caption", Caption(&E::REF_KORU)},
        {"Menu", "MisejourREFKORU1.caption", Caption(&E::MisejourREFKORU1)},
        {"Menu", "Station.Caption", Caption(&E::Station)},
        {"Menu", "Plandebandes1.Caption", Caption(&E::Plandebandes1)},
        {"Menu", "R1.Caption", Caption(&E::R1)},
        {"Panel1", "SpeedButton_Charger_ADIF.hint", Hint(&E::SpeedButton_Charger_ADIF)},
        {"Panel1", "SpeedButton_Charger_CSV.hint", Hint(&E::SpeedButton_Charger_CSV)},
        {"Panel1", "SpeedButton_Save_CSV.hint", Hint(&E::SpeedButton_Save_ADIF_CSV)},
        {"Panel1", "SpeedButton_lune.hint", Hint(&E::SpeedButton_temps_differe)},
        {"Panel1", "SpeedButton_montre.hint", Hint(&E::SpeedButton_Temps_Reel)},
        {"Panel1", "SpeedButton_zoom.hint", Hint(&E::SpeedButton_zoom)},
        {"Panel1", "SpeedButton_stats.hint", Hint(&E::SpeedButton_stats)},
        {"Panel1", "SpeedButton_mail.hint", Hint(&E::SpeedButton_mail)},
        {"Panel1", "SpeedButton_help.hint", Hint(&E::SpeedButton_help)},
        {"Panel1", "Label_Ma_REF_KORU.caption", Caption(&E::Label_Ma_REF_KORU)},
        {"Panel1", "Edit_ref_KORU.Hint", Hint(&E::Edit_ref_KORU)},
        {"Panel1", "Label_Mon_WFF.caption", Caption(&E::Label_Mon_WFF)},
        {"Panel1", "Edit_FFF.Hint", Hint(&E::Edit_FFF)},
        {"Panel4", "Label_Saisie.caption", Caption(&E::Label_Saisie)},
        {"Panel4", "Edit_Saisie.hint", Hint(&E::Edit_Saisie)},
        {"Panel4", "Label_TIME.caption", Caption(&E::Label_TIME)},
        {"Panel4", "Label_DATE.caption", Caption(&E::Label_DATE)},
        {"Panel4", "Label_MODE.caption", Caption(&E::Label_MODE)},
        {"Panel4", "Label_BANDE.caption", Caption(&E::Label_BANDE)},
        {"Panel5", "Label_FICHIER.caption", Caption(&E::Label_FICHIER)},
        {"Panel5", "BitBtn_nouveau_nom.caption", Caption(&E::BitBtn_nouveau_nom)},
        // The time-mode label takes the message text of the mode the window is in.
        {"MSG", "msg_tps_differe",
         [](E& e, const QString&) {
             // The text handed in is ignored in favour of the message record, so m_prog.msg must
             // already hold the new language when the table is applied.
             const MessageTexts& msg = e.m_prog.msg;
             SetCaption(e.Label_temps, e.m_prog.time.RealTimeMode ? msg.msg_tps_reel : msg.msg_tps_differe);
         }},
    };
    return targets;
}

void TForm2::applyLanguage(const LanguageTexts& texts)
{
    QAction* items[] = {FR1, EN1, SPanish1, Cseck1, Portugese1, OTHER1};
    // The array follows the language numbers: index 0 is FR1 for number 1, index 5 is OTHER1 for
    // number 6. A number outside 1 to 6 unticks all the items. setChecked does not fire triggered,
    // so no language is requested again.
    for (int i = 0; i < 6; ++i)
        items[i]->setChecked(i + 1 == m_prog.LNG);
    ApplyTexts(*this, textTargets(), texts);
}
