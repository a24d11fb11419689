// The language loader: every text of the language file goes to its place, through one table
// from (section, key) to the control it sets.
#include "app/Language.h"
#include "app/Windows.h"
#include "core/Program.h"
#include "core/windows/BandPlanWindow.h"
#include "core/windows/ColumnChooserWindow.h"
#include "core/windows/EntryWindow.h"
#include "core/windows/ExamplesWindow.h"
#include "core/windows/LogGridWindow.h"
#include "core/windows/StatsWindow.h"
#include "core/windows/ZoomWindow.h"
#include "online/windows/SpotWindow.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Text.h"
#include "settings/Language.h"
#include "settings/Version.h"
#include "settings/windows/ThanksWindow.h"
#include "station/windows/StationSetupWindow.h"
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolButton>
#include <functional>

namespace {

// ---- Language texts shown as plain text ----

// A caption of a button, menu, group box or check box: "&" shows as itself, never as the mark
// of a shortcut letter.
QString NoMnemonic(const QString& t)
{
    return QString(t).replace(u'&', QStringLiteral("&&"));
}

void SetCaption(QLabel* l, const QString& t)
{
    l->setTextFormat(Qt::PlainText);
    l->setText(t);
}
void SetCaption(QAbstractButton* b, const QString& t)
{
    b->setText(NoMnemonic(t));
}
void SetCaption(QGroupBox* g, const QString& t)
{
    g->setTitle(NoMnemonic(t));
}
void SetCaption(QAction* a, const QString& t)
{
    a->setText(NoMnemonic(t));
}
void SetCaption(QMenu* m, const QString& t)
{
    m->setTitle(NoMnemonic(t));
}

// A tool tip shows rich text when its text looks like markup: such a text is escaped.
void SetHint(QWidget* w, const QString& t)
{
    w->setToolTip(Qt::mightBeRichText(t) ? Qt::convertFromPlainText(t, Qt::WhiteSpaceNormal) : t);
}

// A window title drops "[*]" (the unsaved-changes mark) unless it is doubled.
void SetTitle(QWidget* w, const QString& t)
{
    w->setWindowTitle(QString(t).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
}

// ---- The table ----

using Setter = std::function<void(Program&, const WindowSet&, const QString&)>;

struct Target {
    const char* section;
    const char* key;
    Setter set;
};

// A setter on one window of the set; nothing when the set lacks it.
template <class W, class F>
Setter On(W* WindowSet::*window, F f)
{
    return [window, f](Program&, const WindowSet& w, const QString& t) {
        if (W* win = w.*window)
            f(*win, t);
    };
}

template <class W, class C>
auto Caption(C* W::*control)
{
    return [control](W& w, const QString& t) { SetCaption(w.*control, t); };
}

template <class W, class C>
auto Hint(C* W::*control)
{
    return [control](W& w, const QString& t) { SetHint(w.*control, t); };
}

template <class W>
void WindowTitle(W& w, const QString& t)
{
    SetTitle(&w, t);
}

// The header cell of column col of the log grid, then the column chooser's box of that column
// with the header text trimmed.
Setter LogHeader(int col)
{
    return [col](Program& prog, const WindowSet& w, const QString& t) {
        prog.log.setCell(col, 0, t);
        if (w.Form_setup_grille)
            if (QCheckBox* box = w.Form_setup_grille->CheckBoxes[std::size_t(col)])
                SetCaption(box, text::Trim(prog.log.cell(col, 0)));
    };
}

Setter ExampleHeader(int col)
{
    return On(&WindowSet::Form_infos, [col](TForm_infos& f, const QString& t) {
        QTableWidgetItem* item = f.Grille_infos->horizontalHeaderItem(col);
        if (!item) {
            item = new QTableWidgetItem;
            f.Grille_infos->setHorizontalHeaderItem(col, item);
        }
        item->setText(t);
    });
}

const std::vector<Target>& Targets()
{
    using W = WindowSet;
    using E = TForm2;
    using G = TForm_Grille;
    using S = TForm_setup_activator;
    using Z = TForm4;
    using P = TForm_Spots;
    using B = TForm_band;
    static const std::vector<Target> targets = [] {
        std::vector<Target> t = {
            // The entry window's caption with the version; the log grid window takes the same.
            {"Form2", "Caption",
             [](Program&, const WindowSet& w, const QString& text) {
                 const QString caption = text + QStringLiteral("  Version: ") + Lire_version() + QStringLiteral(" (") +
                                         kBuildDateText + QStringLiteral(")");
                 if (w.Form2)
                     SetTitle(w.Form2, caption);
                 if (w.Form_Grille)
                     SetTitle(w.Form_Grille, caption);
             }},
            {"Menu", "Langues1.caption", On(&W::Form2, Caption(&E::Langues1))},
            {"Menu", "FR1.caption", On(&W::Form2, Caption(&E::FR1))},
            {"Menu", "EN1.caption", On(&W::Form2, Caption(&E::EN1))},
            {"Menu", "SPanish1.caption", On(&W::Form2, Caption(&E::SPanish1))},
            {"Menu", "Cseck1.caption", On(&W::Form2, Caption(&E::Cseck1))},
            {"Menu", "Portugese1.caption", On(&W::Form2, Caption(&E::Portugese1))},
            {"Menu", "OTHER1.caption", On(&W::Form2, Caption(&E::OTHER1))},
            {"Menu", "REF_KORU.caption", On(&W::Form2, Caption(&E::REF_KORU))},
            {"Menu", "MisejourREFKORU1.caption", On(&W::Form2, Caption(&E::MisejourREFKORU1))},
            {"Menu", "Station.Caption", On(&W::Form2, Caption(&E::Station))},
            {"Menu", "Plandebandes1.Caption", On(&W::Form2, Caption(&E::Plandebandes1))},
            {"Menu", "R1.Caption", On(&W::Form2, Caption(&E::R1))},
            {"Panel1", "SpeedButton_Charger_ADIF.hint", On(&W::Form2, Hint(&E::SpeedButton_Charger_ADIF))},
            {"Panel1", "SpeedButton_Charger_CSV.hint", On(&W::Form2, Hint(&E::SpeedButton_Charger_CSV))},
            {"Panel1", "SpeedButton_Save_CSV.hint", On(&W::Form2, Hint(&E::SpeedButton_Save_ADIF_CSV))},
            {"Panel1", "SpeedButton_lune.hint", On(&W::Form2, Hint(&E::SpeedButton_temps_differe))},
            {"Panel1", "SpeedButton_montre.hint", On(&W::Form2, Hint(&E::SpeedButton_Temps_Reel))},
            {"Panel1", "SpeedButton_zoom.hint", On(&W::Form2, Hint(&E::SpeedButton_zoom))},
            {"Panel1", "SpeedButton_stats.hint", On(&W::Form2, Hint(&E::SpeedButton_stats))},
            {"Panel1", "SpeedButton_mail.hint", On(&W::Form2, Hint(&E::SpeedButton_mail))},
            {"Panel1", "SpeedButton_help.hint", On(&W::Form2, Hint(&E::SpeedButton_help))},
            {"Panel1", "Label_Ma_REF_KORU.caption", On(&W::Form2, Caption(&E::Label_Ma_REF_KORU))},
            {"Panel1", "Edit_ref_KORU.Hint", On(&W::Form2, Hint(&E::Edit_ref_KORU))},
            {"Panel1", "Label_Mon_WFF.caption", On(&W::Form2, Caption(&E::Label_Mon_WFF))},
            {"Panel1", "Edit_FFF.Hint", On(&W::Form2, Hint(&E::Edit_FFF))},
            {"Panel4", "Label_Saisie.caption", On(&W::Form2, Caption(&E::Label_Saisie))},
            {"Panel4", "Edit_Saisie.hint", On(&W::Form2, Hint(&E::Edit_Saisie))},
            {"Panel4", "Label_TIME.caption", On(&W::Form2, Caption(&E::Label_TIME))},
            {"Panel4", "Label_DATE.caption", On(&W::Form2, Caption(&E::Label_DATE))},
            {"Panel4", "Label_MODE.caption", On(&W::Form2, Caption(&E::Label_MODE))},
            {"Panel4", "Label_BANDE.caption", On(&W::Form2, Caption(&E::Label_BANDE))},
            {"Panel5", "Label_FICHIER.caption", On(&W::Form2, Caption(&E::Label_FICHIER))},
            {"Panel5", "BitBtn_nouveau_nom.caption", On(&W::Form2, Caption(&E::BitBtn_nouveau_nom))},
            {"Form_Grille", "SpeedButton_tri.hint", On(&W::Form_Grille, Hint(&G::SpeedButton_tri))},
            {"Form_Grille", "SpeedButton_tri_call.hint", On(&W::Form_Grille, Hint(&G::SpeedButton_tri_call))},
            {"Form_Grille", "SpeedButton_supprimer.hint", On(&W::Form_Grille, Hint(&G::SpeedButton_supprimer))},
            {"Form_Grille", "Button_analyse_KORU.caption", On(&W::Form_Grille, Caption(&G::Button_analyse_KORU))},
            {"Form_Grille", "Button_analyse_KORU.hint", On(&W::Form_Grille, Hint(&G::Button_analyse_KORU))},
            {"Form_Grille", "BitBtn_goto_err.hint", On(&W::Form_Grille, Hint(&G::BitBtn_goto_err))},
            // The window's own hint, shown where a control has none of its own.
            {"Form_Grille", "Grille_LOG.hint", On(&W::Form_Grille, [](G& g, const QString& text) { SetHint(&g, text); })},
        };
        static const char* const cells[] = {"Cells_0",  "Cells_1",  "Cells_2",  "Cells_3",  "Cells_4",  "Cells_5",
                                            "Cells_6",  "Cells_7",  "Cells_8",  "Cells_9",  "Cells_10", "Cells_11",
                                            "Cells_12", "Cells_13", "Cells_14", "Cells_15", "Cells_16", "Cells_17",
                                            "Cells_18", "Cells_19", "Cells_20"};
        for (int c = 0; c < 21; ++c)
            t.push_back({"Grille_LOG", cells[c], LogHeader(c)});
        const std::vector<Target> more = {
            {"Grille_LOG", "Grille_LOG.Hint", On(&W::Form_Grille, Hint(&G::Grille_LOG))},
            {"Grille_LOG", "Msg_nbr_err", On(&W::Form_Grille, Caption(&G::Label_nbr_err))},
            {"Form_spots", "Label_MAJ.caption", On(&W::Form_Spots, Caption(&P::Label_MAJ))},
            {"Form_spots", "Label_nbr_spots.caption", On(&W::Form_Spots, Caption(&P::Label_nbr_spots))},
            {"Form_spots", "SpeedButton_refresh.Hint", On(&W::Form_Spots, Hint(&P::SpeedButton_refresh))},
            {"Form_spots", "StringGrid_Spots.Hint", On(&W::Form_Spots, Hint(&P::StringGrid_Spots))},
            {"Form_spots", "BitBtn_annonce.Hint", On(&W::Form_Spots, Hint(&P::BitBtn_annonce))},
            {"Form_spots", "Label1.Caption", On(&W::Form_Spots, Caption(&P::Label1))},
            {"Groupbox2", "Label_stn.caption", On(&W::Form_setup_activator, Caption(&S::Label_stn))},
            {"Groupbox2", "Label_Stn_sur_air.caption", On(&W::Form_setup_activator, Caption(&S::Label_Stn_sur_air))},
            {"Groupbox2", "Label_MON_LOC.caption", On(&W::Form_setup_activator, Caption(&S::Label_MON_LOC))},
            {"Groupbox2", "Label_Poids.caption", On(&W::Form_setup_activator, Caption(&S::Label_poids))},
            {"Groupbox2", "Edit_op.Hint", On(&W::Form_setup_activator, Hint(&S::Edit_op_A))},
            {"Groupbox2", "Edit_Stn.Hint", On(&W::Form_setup_activator, Hint(&S::Edit_Stn_CALLSIGN))},
            {"PaGroupbox2nel2", "Edit_PWR.Hint", On(&W::Form_setup_activator, Hint(&S::Edit_PWR))},
            {"Groupbox2", "Edit_monloc.Hint", On(&W::Form_setup_activator, Hint(&S::Edit_monloc))},
            {"Groupbox3", "Groupbox3.caption", On(&W::Form_setup_activator, Caption(&S::GroupBox3))},
            {"Groupbox3", "Label_champ_ADIF_KORU.caption", On(&W::Form_setup_activator, Caption(&S::Label_champ_ADIF_KORU))},
            {"Groupbox3", "Label_Champ_ADIF_FFF.caption", On(&W::Form_setup_activator, Caption(&S::Label_Champ_FFF))},
            {"Groupbox3", "Label_champ_adif_rig.caption", On(&W::Form_setup_activator, Caption(&S::Label_champ_adif_rig))},
            {"Groupbox3", "Label_champ_adif_S2S.caption", On(&W::Form_setup_activator, Caption(&S::Label_Champ_ADIF_S2S))},
            {"Groupbox3", "ComboBox_TAG_MON_KORU.hint", On(&W::Form_setup_activator, Hint(&S::ComboBox_TAG_MON_KORU))},
            {"Groupbox3", "ComboBox_FFF.hint", On(&W::Form_setup_activator, Hint(&S::ComboBox_TAG_WFF))},
            {"Groupbox3", "ComboBox_rig.hint", On(&W::Form_setup_activator, Hint(&S::ComboBox_rig))},
            {"Groupbox3", "ComboBox_CHAMP_ADIF_S2S.hint", On(&W::Form_setup_activator, Hint(&S::ComboBox_TAG_HIS_KORU_REF))},
            {"Groupbox3", "SpeedButton_ajout_champ_WFF.hint", On(&W::Form_setup_activator, Hint(&S::SpeedButton_ajout_champ_WFF))},
            {"Groupbox3", "SpeedButton_Ambulance_WFF.hint", On(&W::Form_setup_activator, Hint(&S::SpeedButton_Ambulance_WFF))},
            {"Groupbox3", "SpeedButton_ajout_champ_rig.hint", On(&W::Form_setup_activator, Hint(&S::SpeedButton_ajout_champ_rig))},
            {"Groupbox3", "SpeedButton_ambulance_rig.hint", On(&W::Form_setup_activator, Hint(&S::SpeedButton_ambulance_rig))},
            {"Groupbox3", "SpeedButton_ajout_champ_S2S.hint", On(&W::Form_setup_activator, Hint(&S::SpeedButton_ajout_champ_S2S))},
            {"Groupbox3", "SpeedButton_ambulance_S2S.hint", On(&W::Form_setup_activator, Hint(&S::SpeedButton_ambulance_HIS_KORU))},
            {"GroupBox_Comment", "Caption", On(&W::Form_setup_activator, Caption(&S::GroupBox_Comment))},
            {"GroupBox_Comment", "CheckBox_NOM", On(&W::Form_setup_activator, Caption(&S::CheckBox_NOM))},
            {"GroupBox_Comment", "CheckBox_LOC", On(&W::Form_setup_activator, Caption(&S::CheckBox_LOC))},
            {"GroupBox_Comment", "CheckBox_S2S", On(&W::Form_setup_activator, Caption(&S::CheckBox_S2S))},
            {"Form4", "Caption", On(&W::Form4, WindowTitle<Z>)},
            {"Form4", "Label_titre.Caption", On(&W::Form4, Caption(&Z::Label_titre))},
            {"Form4", "SpeedButton_inc_font.Hint", On(&W::Form4, Hint(&Z::SpeedButton_inc_font))},
            {"Form4", "SpeedButton_RAZ_fonte.Hint", On(&W::Form4, Hint(&Z::SpeedButton_RAZ_fonte))},
            {"Form4", "Label1_saisie.Caption", On(&W::Form4, Caption(&Z::Label1_saisie))},
            {"Form4", "Label1_Mode.Caption", On(&W::Form4, Caption(&Z::Label1_Mode))},
            {"Form4", "Label1_band.Caption", On(&W::Form4, Caption(&Z::Label1_band))},
            {"Form_stats", "Caption", On(&W::Form_stats, WindowTitle<TForm_stats>)},
            {"Form_stats", "SpeedButton_print", On(&W::Form_stats, Hint(&TForm_stats::SpeedButton_print))},
            {"Grille_infos", "Cells_0_0", ExampleHeader(0)},
            {"Grille_infos", "Cells_2_0", ExampleHeader(2)},
            {"Grille_infos", "Cells_3_0", ExampleHeader(3)},
            {"Grille_infos", "Cells_4_0", ExampleHeader(4)},
            {"Grille_infos", "Cells_5_0", ExampleHeader(5)},
            {"Grille_infos", "Cells_6_0", ExampleHeader(6)},
            {"Grille_infos", "Cells_7_0", ExampleHeader(7)},
            {"Grille_infos", "Cells_8_0", ExampleHeader(8)},
            {"Grille_infos", "Form_Infos.Caption", On(&W::Form_infos, WindowTitle<TForm_infos>)},
            {"Form_band", "StringGrid_bands.hint", On(&W::Form_band, Hint(&B::StringGrid_bands))},
            {"Form_band", "SpeedButton_inserer_bande.hint", On(&W::Form_band, Hint(&B::SpeedButton_inserer_bande))},
            {"Form_band", "SpeedButton_effacer_bande.hint", On(&W::Form_band, Hint(&B::SpeedButton_effacer_bande))},
            {"Form_band", "SpeedButton_ambulance.hint", On(&W::Form_band, Hint(&B::SpeedButton_ambulance))},
            {"Form_Setup_Grille", "Form_Setup_Grille.Caption", On(&W::Form_setup_grille, WindowTitle<TForm_setup_grille>)},
            {"Form_Setup_Grille", "GroupBox_grille.Caption",
             On(&W::Form_setup_grille, Caption(&TForm_setup_grille::GroupBox_grille))},
            {"Form_merci", "Label1.Caption", On(&W::Form_merci, Caption(&TForm_merci::Label1))},
            {"Form_Setup_Grille", "setupgrille1.Caption", On(&W::Form_Grille, Caption(&G::setupgrille1))},
            // The time-mode label takes the text of the mode the entry window is in.
            {"MSG", "msg_tps_differe",
             [](Program& prog, const WindowSet& w, const QString&) {
                 if (w.Form2)
                     SetCaption(w.Form2->Label_temps,
                                prog.time.RealTimeMode ? prog.msg.msg_tps_reel : prog.msg.msg_tps_differe);
             }},
        };
        t.insert(t.end(), more.begin(), more.end());
        return t;
    }();
    return targets;
}

// The setters of each key of the key table, by its index there.
const std::vector<std::vector<const Setter*>>& SettersByKey()
{
    static const std::vector<std::vector<const Setter*>> byKey = [] {
        std::vector<std::vector<const Setter*>> v(LanguageKeyTable().size());
        for (const Target& t : Targets()) {
            const int i = LanguageKeyIndex(QString::fromLatin1(t.section), QString::fromLatin1(t.key));
            Q_ASSERT(i >= 0);
            if (i >= 0)
                v[std::size_t(i)].push_back(&t.set);
        }
        return v;
    }();
    return byKey;
}

} // namespace

void Charger_langue(Program& prog, const WindowSet& w)
{
    prog.LNG = LanguageNumber(prog.LNG);
    // A file that exists but cannot be read is reported before anything changes; one too large
    // to be a language file is not read, and the built-in texts stand in for its texts.
    LanguageTexts texts;
    try {
        texts = LanguageTexts::read(LanguageFilePath(prog.folders, prog.LNG));
    } catch (const FileTooLarge& e) {
        prog.dialogs.showMessage(e.message() + QStringLiteral(" The program's built-in texts are used."));
    }
    if (TForm2* entry = w.Form2) {
        QAction* items[] = {entry->FR1, entry->EN1, entry->SPanish1, entry->Cseck1, entry->Portugese1, entry->OTHER1};
        for (int i = 0; i < 6; ++i)
            items[i]->setChecked(i + 1 == prog.LNG);
    }
    const auto& table = LanguageKeyTable();
    const auto& setters = SettersByKey();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const QString& text = texts.at(int(i));
        if (table[i].message)
            prog.msg.*table[i].message = text;
        for (const Setter* set : setters[i])
            (*set)(prog, w, text);
    }
}

std::vector<std::pair<QString, QString>> LanguageWindowKeys()
{
    std::vector<std::pair<QString, QString>> keys;
    for (const Target& t : Targets())
        keys.emplace_back(QString::fromLatin1(t.section), QString::fromLatin1(t.key));
    return keys;
}
