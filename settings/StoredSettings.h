// The settings file Cfg/TARVEK.ini: every stored key as one value, read with the loader's
// spellings and defaults, written in the writer's order and spellings.
#pragma once
#include "core/log/LogRow.h"
#include <QDate>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class IniFile;
struct MessageTexts;

inline const QString kSettingsFileName = QStringLiteral("TARVEK.ini");

// The windows whose places are stored, in the order of the [Windows] section.
enum class StoredWindow {
    Form_Grille,
    Form2,
    Form4,
    Form_stats,
    Form_infos,
    Form_setup_activator,
    Form_Spots,
    Form_speed,
    Form_band,
    Form_merci,
    Form_setup_grille,
    Form_chargements,
};
inline constexpr int kStoredWindows = 12;

// A window's place: width, top, left, height in pixels. The entry window's height is never
// stored (hasHeight false).
struct WindowPlace {
    int W = 0, T = 0, L = 0, H = 0;
    bool hasHeight = true;
    bool operator==(const WindowPlace&) const = default;
};

// The place of a window whose keys the file holds only in part: the missing keys take these.
WindowPlace DefaultWindowPlace(StoredWindow w);

// A combo box list as a section of its own: its items and the selected position (-1 none).
struct SavedList {
    QStringList items;
    int pos = 0;
    bool operator==(const SavedList&) const = default;
};

// The four saved lists, in file order; the same order as TagCombo.
enum class StoredList { TagMyKoru, TagHisKoru, TagWff, Rig };
inline constexpr int kStoredLists = 4;

struct StoredSettings {
    // Nothing for a window whose keys the file does not hold: it keeps the size its layout
    // gives it and the place the desktop gives it.
    std::array<std::optional<WindowPlace>, kStoredWindows> windows;
    int Form2_Activator_heightH = 90;
    // [Form_setup_activator]
    QString Operator, Power, MyLocator, StationCall;
    // The four lists; nothing where the file holds none (or only empty items): the set-up
    // window then keeps its own default list.
    std::array<std::optional<SavedList>, kStoredLists> lists;
    QString Description;
    bool CommentName = false, CommentLocator = false, CommentS2S = false;
    int ModePos = 0, BandPos = 0;
    int Mode_fnt = 0; // 0, 1 or 2
    int LNG = 1;      // 1 to 6
    ColumnSettings columns; // always 21 columns
    // [KORUWATCH]
    bool SpotsOn = false;
    int NbrSpots = 0;
    bool Announce = false;
    // [KEYER]
    bool KeyerOn = false;
    int ComboPort = 0;
    QString PortKeyer; // the port's name; empty when none was ever chosen
    QString CwSpeed = QStringLiteral("20");
    std::array<QString, 9> Messages;
    // The day of the last summit-list update attempt; nothing when never updated.
    std::optional<QDate> Date_MAJ;

    StoredSettings();
    bool operator==(const StoredSettings&) const = default;

    // A window's place as left, top, width, height (a height of 0 where the file keeps none);
    // nothing when the file holds no key of it.
    std::optional<QRect> place(StoredWindow w) const;
    // Takes a window's place (its height only where the file keeps one); nothing keeps the
    // place held.
    void setPlace(StoredWindow w, const std::optional<QRect>& place);
};

// The groups of the program's values, each loaded by one step of the loader. A save writes the
// program's values of the groups loaded (or changed since) and gives the others back as the
// file held them. What the windows keep of their own (places, list positions) is not in a
// group: a window that exists writes it, the keys of one never built stay as they were.
enum SettingsGroup : unsigned {
    GroupStation = 1u << 0, // operator, power, locator, description, comment options
    GroupLists = 1u << 1,
    GroupModeFnt = 1u << 2,
    GroupLanguage = 1u << 3,
    GroupStationCall = 1u << 4,
    GroupColumns = 1u << 5,
    GroupSpots = 1u << 6,
    GroupKeyer = 1u << 7,
    GroupDateMaj = 1u << 8,
    AllSettingsGroups = (1u << 9) - 1,
};

// What the loader read at start-up and which groups it has put into the program since.
struct LoadedSettings {
    StoredSettings stored;
    unsigned groups = 0;
    bool loaderRan = false; // false: stored is not what the file held
};

// Reads every key with the loader's spellings and defaults. Bounds: at most 256 list items,
// the mode, band and keyer-port positions never below 0 (they are never written so either),
// the 21 log columns whatever Nbr_col says, Mode_fnt outside 0..2 reads as 0, LNG outside
// 1..6 as 1, a Date_MAJ that is not "DD/MM/YYYY" as never updated.
StoredSettings ReadStoredSettings(const IniFile& ini);

// Writes every key in the writer's order and spellings (in memory; the caller saves).
void WriteStoredSettings(IniFile& ini, const StoredSettings& s, const QString& versionText);

// The values to write: the live ones for the groups given, the stored ones for the others.
StoredSettings MergeSettings(const StoredSettings& stored, const StoredSettings& live, unsigned liveGroups);

// The saved-list rule. Reading: items 0 to Nb_items (at most 256), nothing when the section is
// missing or holds only empty items. Writing: the list up to before its first empty item at
// position 1 or later; the first item is always written, empty or not.
std::optional<SavedList> ReadSavedList(const IniFile& ini, const QString& section);
void WriteSavedList(IniFile& ini, const QString& section, const SavedList& list);
QString SavedListSection(StoredList which);
inline constexpr int kMaxSavedListItems = 256;

// "DD/MM/YYYY" and back; nothing for a text that is not such a date.
QString SettingsDateText(const QDate& d);
std::optional<QDate> ParseSettingsDate(const QString& text);

// Whether the summit-list reminder is due: now is later than 00:00 on the day one calendar
// month after the last update (the day cut to the end of a shorter month). Always due when no
// update is known.
bool SummitListReminderDue(const std::optional<QDate>& lastUpdate, const QDateTime& now);
// The reminder's question; when no update is known, in the language of msg.
QString SummitListReminderText(const std::optional<QDate>& lastUpdate, const MessageTexts& msg);
