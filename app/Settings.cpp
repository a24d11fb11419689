// The settings file copied into and out of the windows, and the start-up tasks.
#include "app/Settings.h"
#include "app/Language.h"
#include "app/Windows.h"
#include "core/Program.h"
#include "core/lookups/Names.h"
#include "core/windows/BandPlanWindow.h"
#include "core/windows/ColumnChooserWindow.h"
#include "core/windows/EntryWindow.h"
#include "core/windows/ExamplesWindow.h"
#include "core/windows/LogGridWindow.h"
#include "core/windows/StatsWindow.h"
#include "core/windows/ZoomWindow.h"
#include "online/windows/SpotWindow.h"
#include "online/windows/SummitUpdateWindow.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/OwnFiles.h"
#include "platform/Text.h"
#include "platform/WebFetch.h"
#include "settings/StartupFiles.h"
#include "settings/StoredSettings.h"
#include "settings/Version.h"
#include "settings/windows/ThanksWindow.h"
#include "station/windows/SpeedWindow.h"
#include "station/windows/StationSetupWindow.h"
#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

namespace {

QString SettingsPath(const Program& prog)
{
    return prog.folders.CfgDir + kSettingsFileName;
}

// The windows of the set, by their place in the [Windows] section.
std::array<QWidget*, kStoredWindows> StoredWindows(const WindowSet& w)
{
    return {w.Form_Grille, w.Form2, w.Form4, w.Form_stats, w.Form_infos, w.Form_setup_activator, w.Form_Spots,
            w.Form_speed, w.Form_band, w.Form_merci, w.Form_setup_grille, w.Form_chargements};
}

// The available area of the screen the place lies on (of the main screen when it lies on none).
QRect AvailableArea(const QRect& place)
{
    QScreen* s = QGuiApplication::screenAt(place.center());
    if (!s)
        s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

void PlaceWindow(QWidget* win, const WindowPlace& p)
{
    // Position and size as one pair, so the window lies whole on a screen.
    // A window whose height is not stored keeps its own, or the one its layout asks for.
    const int ownHeight = win->testAttribute(Qt::WA_Resized) ? win->height() : win->sizeHint().height();
    const QRect wanted(p.L, p.T, p.W, p.hasHeight ? p.H : ownHeight);
    const QRect r = ClampToScreen(wanted, AvailableArea(wanted));
    win->resize(r.size());
    win->move(r.topLeft());
}

WindowPlace PlaceOf(const QWidget* win, bool hasHeight)
{
    WindowPlace p;
    p.W = win->width();
    p.T = win->pos().y();
    p.L = win->pos().x();
    p.H = hasHeight ? win->height() : 0;
    p.hasHeight = hasHeight;
    return p;
}

TagCombo TagOf(int list)
{
    return static_cast<TagCombo>(list);
}

LoadedSettings& Loaded(Program& prog)
{
    if (!prog.loadedSettings)
        prog.loadedSettings = std::make_shared<LoadedSettings>();
    return *prog.loadedSettings;
}

// The settings as the program holds them now.
StoredSettings LiveSettings(const Program& prog, const WindowSet& w, const StoredSettings& stored)
{
    StoredSettings s = stored;
    const auto windows = StoredWindows(w);
    for (int i = 0; i < kStoredWindows; ++i) {
        const QWidget* win = windows[std::size_t(i)];
        // A window that was never shown nor placed has no size of its own yet: what the file
        // held stays.
        if (win && win->testAttribute(Qt::WA_Resized))
            s.windows[std::size_t(i)] = PlaceOf(win, DefaultWindowPlace(StoredWindow(i)).hasHeight);
    }

    const StationSetup& st = prog.station.value();
    s.Operator = st.Operator;
    s.Power = st.Power;
    s.MyLocator = st.OwnLocator;
    s.StationCall = st.StationCall;
    s.Description = st.Description;
    s.CommentName = st.CommentName;
    s.CommentLocator = st.CommentLocator;
    s.CommentS2S = st.CommentS2S;
    for (int i = 0; i < kStoredLists; ++i) {
        const TagChoice& t = st.tag(TagOf(i));
        s.lists[std::size_t(i)] = SavedList{t.items, int(t.items.indexOf(t.text))};
    }

    if (const TForm2* entry = w.Form2) {
        s.ModePos = entry->ComboBox_mode->currentIndex();
        s.BandPos = entry->ComboBox_band->currentIndex();
        s.SpotsOn = entry->KORUWATCH1->isChecked();
    }
    s.Mode_fnt = prog.flags.Mode_fnt;
    s.LNG = prog.LNG;
    s.columns = prog.columns;
    if (const TForm_Spots* spots = w.Form_Spots)
        s.NbrSpots = spots->ComboBox_nbr_spots->currentIndex();
    s.Announce = prog.AnnounceOn;

    if (const TForm_setup_activator* setup = w.Form_setup_activator) {
        s.KeyerOn = setup->keyerActive();
        s.ComboPort = setup->keyerPortIndex();
        s.PortKeyer = setup->keyerPortName();
        for (int n = 1; n <= 9; ++n)
            s.Messages[std::size_t(n - 1)] = setup->memoryText(n);
    }
    if (const TForm_speed* speed = w.Form_speed)
        s.CwSpeed = speed->speedText();
    s.Date_MAJ = prog.Date_MAJ.isValid() ? std::optional<QDate>(prog.Date_MAJ.date()) : std::nullopt;
    return s;
}

} // namespace

void MarkSettingsChanged(Program& prog, unsigned groups)
{
    Loaded(prog).groups |= groups;
}

void Lire_INI(Program& prog, const WindowSet& w)
{
    // 1. The file as it is now; nothing is loaded into the program yet.
    prog.loadedSettings = std::make_shared<LoadedSettings>();
    LoadedSettings& loaded = *prog.loadedSettings;
    IniFile ini(SettingsPath(prog), IniCodec::Cp1252);
    try {
        ini.load();
    } catch (const FileTooLarge& e) {
        prog.dialogs.showMessage(e.message() + QStringLiteral(" The settings start from their defaults; the file is "
                                                              "kept beside it as a .bak file when the settings are "
                                                              "next saved."));
    }
    const StoredSettings s = ReadStoredSettings(ini);
    loaded.stored = s;
    loaded.loaderRan = true;
    Dialogs& d = prog.dialogs;
    // While the program is ending at start-up, nothing is started that acts outside the windows.
    const bool ending = prog.flags.EndRequested;

    // 2. Window places.
    const auto windows = StoredWindows(w);
    for (int i = 0; i < kStoredWindows; ++i)
        if (QWidget* win = windows[std::size_t(i)]; win && s.windows[std::size_t(i)])
            PlaceWindow(win, *s.windows[std::size_t(i)]);
    loaded.groups |= GroupWindows;

    // 3 to 6. Station data, the four tag lists (a list the file does not hold keeps the set-up
    // window's own), the description and the comment options.
    StationSetupHolder& st = prog.station;
    st.setOperator(s.Operator);
    st.setPower(s.Power);
    st.setOwnLocator(s.MyLocator);
    for (int i = 0; i < kStoredLists; ++i) {
        const std::optional<SavedList>& list = s.lists[std::size_t(i)];
        if (!list)
            continue;
        const TagCombo which = TagOf(i);
        const QString text = list->pos >= 0 && list->pos < list->items.size() ? list->items[list->pos] : QString();
        st.setTag(which, TagChoice{list->items, text});
        if (which == TagCombo::MyKoru)
            st.setShownMyKoruTag(text);
        else if (which == TagCombo::Wff)
            st.setShownWffTag(text);
    }
    if (w.Form_setup_activator)
        w.Form_setup_activator->showRigTag();
    loaded.groups |= GroupLists;
    st.setDescription(s.Description);
    st.setComments(s.CommentName, s.CommentLocator, s.CommentS2S);
    loaded.groups |= GroupStation;

    // 7. Mode and band.
    if (w.Form2)
        w.Form2->setStoredModeBand(s.ModePos, s.BandPos);
    loaded.groups |= GroupModeBand;

    // 8. Protected level.
    prog.flags.Mode_fnt = s.Mode_fnt;
    loaded.groups |= GroupModeFnt;

    // 9. Language.
    prog.LNG = s.LNG;
    Charger_langue(prog, w);
    loaded.groups |= GroupLanguage;

    // 10. Station callsign, confirmed by the operator at every start.
    st.setStationCall(s.StationCall);
    const QString answer = d.inputBox(prog.msg.MSG_inputbox1, prog.msg.MSG_inputbox2, st.value().StationCall);
    st.setStationCall(text::UpperAscii(answer));
    loaded.groups |= GroupStationCall;

    // 11. Real-time mode.
    if (w.Form2)
        w.Form2->SetRealTimeMode();

    // 12. Log columns: the boxes follow the flags, the grid follows the boxes.
    prog.columns = s.columns;
    if (TForm_setup_grille* chooser = w.Form_setup_grille) {
        chooser->Checked_to_CheckBoxes();
        chooser->Apply_grid_columns();
    }
    loaded.groups |= GroupColumns;

    // 13. Spot window: shown when it was on and the computer is online.
    if (TForm_Spots* spots = w.Form_Spots)
        spots->ComboBox_nbr_spots->setCurrentIndex(
            s.NbrSpots >= 0 && s.NbrSpots < spots->ComboBox_nbr_spots->count() ? s.NbrSpots : -1);
    prog.AnnounceOn = s.Announce;
    if (w.Form_Spots)
        w.Form_Spots->SetAnnounceButton();
    const bool spotsOn = s.SpotsOn && !ending && w.Form_Spots && prog.web && prog.web->connected();
    if (w.Form2)
        w.Form2->setSpotWindowChecked(spotsOn);
    if (TForm_Spots* spots = w.Form_Spots) {
        if (spotsOn) {
            spots->show();
            spots->raise();
        } else {
            spots->hide();
        }
    }
    loaded.groups |= GroupSpots;

    // 14. Keyer: speed, memories, port; then switched on or off.
    if (TForm_speed* speed = w.Form_speed)
        speed->Edit_cw_speed->setText(s.CwSpeed);
    if (TForm_setup_activator* setup = w.Form_setup_activator) {
        for (int n = 1; n <= 9; ++n)
            setup->setMemoryText(n, s.Messages[std::size_t(n - 1)]);
        setup->setKeyerPort(s.PortKeyer);
        setup->applyKeyerSwitch(s.KeyerOn && !ending);
    }
    loaded.groups |= GroupKeyer;

    // 15. Summit-list reminder.
    prog.Date_MAJ = s.Date_MAJ ? QDateTime(*s.Date_MAJ, QTime(0, 0)) : QDateTime();
    loaded.groups |= GroupDateMaj;
    if (!ending && SummitListReminderDue(s.Date_MAJ, prog.clock.nowLocal())) {
        if (d.question(SummitListReminderText(s.Date_MAJ), MsgKind::Warning, BtnYes | BtnNo) == BtnYes &&
            w.Form_chargements)
            w.Form_chargements->MAJ_REF_KORU();
    }

    // 17. Zoom window fonts.
    if (w.Form4)
        w.Form4->ResetZoomFonts();

    // 18. A delivered names file.
    if (!ending) {
        const PromotionResult r = PromoteNamesFile(prog.folders, [&] {
            return d.question(prog.msg.Msg_XDTfile, MsgKind::Confirmation, BtnYes | BtnNo) == BtnYes;
        });
        if (r.outcome == PromotionOutcome::Failed)
            d.showMessage(r.error);
    }
    // The names file as it now stands: a damaged one is said, and left as it is.
    if (const QString fault = NamesFileFault(prog.folders); !fault.isEmpty())
        d.showMessage(fault);

    // 19. The stored summit list's date.
    if (const std::optional<QString> label = SummitListDate(prog.folders); label && w.Form2)
        w.Form2->showListDate(*label);

    // 20. Panel colours.
    if (w.Form2)
        w.Form2->SetPanelColours();
    if (w.Form_Grille)
        w.Form_Grille->SetPanelColours();
}

void Ecrire_INI(Program& prog, const WindowSet& w)
{
    IniFile ini(SettingsPath(prog), IniCodec::Cp1252);
    try {
        ini.load();
    } catch (const FileTooLarge&) {
        // Too large to be the program's settings, and never written over: it is kept aside and
        // the settings are written anew.
        KeepBackup(SettingsPath(prog));
    }
    // Before the loader ran (start-up stopped early), the file stays as it is but for what the
    // operator has changed since.
    const std::shared_ptr<LoadedSettings> loaded = prog.loadedSettings;
    const bool loaderRan = loaded && loaded->loaderRan;
    const StoredSettings stored = loaderRan ? loaded->stored : ReadStoredSettings(ini);
    const unsigned groups = loaded ? loaded->groups : 0u;
    StoredSettings live = LiveSettings(prog, w, stored);
    WriteStoredSettings(ini, MergeSettings(stored, live, groups), Lire_version());
    ini.save();
}
