// The settings file read into the program's values and the windows, and written from them; the
// start-up tasks.
#include "app/Settings.h"
#include "app/Language.h"
#include "app/Windows.h"
#include "core/Program.h"
#include "core/lookups/Names.h"
#include "core/windows/ColumnChooserWindow.h"
#include "core/windows/EntryWindow.h"
#include "core/windows/LogGridWindow.h"
#include "core/windows/ZoomWindow.h"
#include "online/windows/SummitUpdateWindow.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ErrorGuard.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/OwnFiles.h"
#include "platform/Text.h"
#include "platform/WebFetch.h"
#include "settings/StartupFiles.h"
#include "settings/StoredSettings.h"
#include "settings/Version.h"

namespace {

QString SettingsPath(const Program& prog)
{
    return prog.folders.CfgDir + kSettingsFileName;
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

// The program's values as settings; what the windows keep of their own stays as in stored.
StoredSettings ProgramSettings(const Program& prog, const StoredSettings& stored)
{
    StoredSettings s = stored;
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
    s.Mode_fnt = prog.flags.Mode_fnt;
    s.LNG = prog.LNG;
    s.columns = prog.columns;
    const SpotSettings& spots = prog.spots.value();
    s.SpotsOn = spots.on;
    s.NbrSpots = spots.count;
    s.Announce = spots.announce;
    const KeyerSettings& keyer = prog.keyer.value();
    s.KeyerOn = keyer.on;
    s.PortKeyer = keyer.port;
    s.CwSpeed = keyer.speed;
    s.Messages = keyer.memories;
    s.Date_MAJ = prog.Date_MAJ.isValid() ? std::optional<QDate>(prog.Date_MAJ.date()) : std::nullopt;
    return s;
}

// Steps 3 to 6: station data, the four tag lists (a list the file does not hold keeps the
// program's own), the description and the comment options.
void LoadStation(StationSetupHolder& st, const StoredSettings& s)
{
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
    st.setDescription(s.Description);
    st.setComments(s.CommentName, s.CommentLocator, s.CommentS2S);
}

// Step 12: the log columns. The grid follows the flags; a column chooser that exists shows them.
void LoadColumns(Program& prog, Windows& w, const ColumnSettings& columns)
{
    prog.columns = columns;
    if (TForm_setup_grille* chooser = w.Form_setup_grille) {
        chooser->Checked_to_CheckBoxes();
        chooser->Apply_grid_columns();
    } else {
        w.Form_Grille->applyColumnWidths();
    }
}

// Step 13: the spot window, open when it was on and the computer is online. Step 14: the
// keyer's speed (the timing follows), memories and port; then switched on or off.
void LoadSpotsAndKeyer(Program& prog, const StoredSettings& s, bool ending, LoadedSettings& loaded)
{
    const bool spotsOn = s.SpotsOn && !ending && prog.web && prog.web->connected();
    prog.spots.set(SpotSettings{spotsOn, s.NbrSpots, s.Announce});
    loaded.groups |= GroupSpots;
    KeyerSettings keyer = prog.keyer.value();
    keyer.on = s.KeyerOn && !ending;
    keyer.port = s.PortKeyer;
    keyer.speed = s.CwSpeed;
    keyer.memories = s.Messages;
    prog.keyer.set(keyer);
    loaded.groups |= GroupKeyer;
}

// Steps 18 to 20: a delivered names file, the stored summit list's date, the panel colours.
void FinishStart(Program& prog, Windows& w, bool ending)
{
    Dialogs& d = prog.dialogs;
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
    if (const std::optional<QString> label = SummitListDate(prog.folders))
        w.Form2->showListDate(*label);
    w.Form2->SetPanelColours();
    w.Form_Grille->SetPanelColours();
}

} // namespace

void MarkSettingsChanged(Program& prog, unsigned groups)
{
    Loaded(prog).groups |= groups;
}

void FollowSettingsChanges(Program& prog, QObject* context)
{
    Dialogs& d = prog.dialogs;
    ConnectGuarded(d, &prog.station, &StationSetupHolder::changed, context, [&prog](StationField what) {
        switch (what) {
        case StationField::StationCall:
            MarkSettingsChanged(prog, GroupStationCall);
            break;
        case StationField::Tags:
        case StationField::ShownTags:
            MarkSettingsChanged(prog, GroupLists);
            break;
        default:
            MarkSettingsChanged(prog, GroupStation);
            break;
        }
    });
    ConnectGuarded(d, &prog.keyer, &KeyerSettingsHolder::changed, context,
                   [&prog] { MarkSettingsChanged(prog, GroupKeyer); });
    ConnectGuarded(d, &prog.spots, &SpotSettingsHolder::changed, context,
                   [&prog] { MarkSettingsChanged(prog, GroupSpots); });
}

void Lire_INI(Program& prog, Windows& w)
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

    // 2. What each window keeps: its place (the entry window's mode and band lists too; they
    // are set without the lists' own handlers, and the zoom window's follow).
    w.applySettings(s);

    // 3 to 6. Station data, tag lists, description, comment options.
    LoadStation(prog.station, s);
    loaded.groups |= GroupStation | GroupLists;

    // 8. Protected level.
    prog.flags.Mode_fnt = s.Mode_fnt;
    loaded.groups |= GroupModeFnt;

    // 9. Language.
    prog.LNG = s.LNG;
    Charger_langue(prog, w);
    loaded.groups |= GroupLanguage;

    // 10. Station callsign, confirmed by the operator at every start.
    StationSetupHolder& st = prog.station;
    st.setStationCall(s.StationCall);
    const QString answer = d.inputBox(prog.msg.MSG_inputbox1, prog.msg.MSG_inputbox2, st.value().StationCall);
    st.setStationCall(text::UpperAscii(answer));
    loaded.groups |= GroupStationCall;

    // 11. Real-time mode.
    w.Form2->SetRealTimeMode();

    // 12. Log columns.
    LoadColumns(prog, w, s.columns);
    loaded.groups |= GroupColumns;

    // 13 and 14. Spot window and keyer.
    LoadSpotsAndKeyer(prog, s, ending, loaded);

    // 15. Summit-list reminder.
    prog.Date_MAJ = s.Date_MAJ ? QDateTime(*s.Date_MAJ, QTime(0, 0)) : QDateTime();
    loaded.groups |= GroupDateMaj;
    if (!ending && SummitListReminderDue(s.Date_MAJ, prog.clock.nowLocal()) &&
        d.question(SummitListReminderText(s.Date_MAJ, prog.msg), MsgKind::Warning, BtnYes | BtnNo) == BtnYes)
        w.get<TForm_chargements>().MAJ_REF_KORU();

    // 17. Zoom window fonts (a zoom window built later starts with them).
    if (TForm4* zoom = w.Form4)
        zoom->ResetZoomFonts();

    // 18 to 20.
    FinishStart(prog, w, ending);
}

void Ecrire_INI(Program& prog, const Windows& w)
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
    StoredSettings out = MergeSettings(stored, ProgramSettings(prog, stored), groups);
    // What the windows keep of their own, once the loader has given it to them.
    if (loaderRan)
        w.captureSettings(out);
    WriteStoredSettings(ini, out, Lire_version());
    ini.save();
}
