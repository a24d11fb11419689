/*
 * Translates between the key-and-value settings file and one StoredSettings value.
 * ReadStoredSettings fills in defaults and brings some out-of-range numbers back into range;
 * MergeSettings chooses between stored and live values, and WriteStoredSettings puts the keys
 * back. Windows and lists are optional: an absent window writes no place keys, an absent list
 * writes one empty item that reads back as absent. The window table is indexed by StoredWindow, so
 * its rows must keep the enum's order.
 */
#include "settings/StoredSettings.h"
#include "core/MessageTexts.h"
#include "platform/IniFile.h"
#include "settings/Version.h"
#include <algorithm>

namespace {

// One row of the window table. The reading and writing prefixes are apart because they can differ:
// one row is read as "Form_band" and written as "Form_Band". The defaults are width, top, left,
// height, so 510, 10, 10, 800 is a window 510 wide and 800 high at top 10, left 10.
struct WindowKeys {
    const char* reader; // key prefix as read
    const char* writer; // key prefix as written
    WindowPlace defaults;
};

// The [Windows] section, in file order.
const std::array<WindowKeys, kStoredWindows> kWindowKeys = {{
    {"Form_grille", "Form_grille", {510, 10, 10, 800}},
    {"Form2", "Form2", {395, 10, 10, 0, false}},
    {"Form4", "Form4", {540, 10, 10, 450}},
    {"Form_Stats", "Form_Stats", {740, 10, 10, 450}},
    {"Form_infos", "Form_infos", {240, 400, 700, 170}},
    {"Form_setup_activator", "Form_setup_activator", {880, 400, 420, 300}},
    {"Form_Spots", "Form_Spots", {500, 180, 1330, 200}},
    {"Form_Speed", "Form_Speed", {235, 280, 730, 85}},
    {"Form_band", "Form_Band", {340, 230, 590, 260}},
    {"Form_merci", "Form_merci", {340, 230, 590, 260}},
    {"Form_setup_grille", "Form_setup_grille", {210, 140, 450, 575}},
    {"Form_Chargements", "Form_Chargements", {440, 230, 650, 110}},
}};

constexpr int kGridColumns = int(std::tuple_size_v<decltype(ColumnSettings::Grid_column_widths)>);

const QString kWindows = QStringLiteral("Windows");
const QString kSetup = QStringLiteral("Form_setup_activator");
const QString kGrid = QStringLiteral("Grille_LOG");
const QString kSpots = QStringLiteral("KORUWATCH");
const QString kKeyer = QStringLiteral("KEYER");

// i is the window's index in the table and picks the suffix: "Form4" gives "Form4H",
// "Form_Chargements" gives "Form_ChargementseH".
QString HeightKey(int i, const char* prefix)
{
    // The download window's height key carries an "e" before the "H", as it always has.
    return QString::fromLatin1(prefix) + (i == int(StoredWindow::Form_chargements) ? QStringLiteral("eH")
                                                                                    : QStringLiteral("H"));
}

// A stored position of the mode, band or keyer-port list: never below the first item, neither
// written nor read (the keyer's port itself is known by its name).
int ListPos(int pos)
{
    return std::max(pos, 0);
}

QString Key(const char* prefix, const char* suffix)
{
    return QString::fromLatin1(prefix) + QString::fromLatin1(suffix);
}

} // namespace

WindowPlace DefaultWindowPlace(StoredWindow w)
{
    return kWindowKeys[std::size_t(w)].defaults;
}

StoredSettings::StoredSettings()
{
    // A column without a stored width is 100 pixels wide.
    columns.Grid_column_widths.fill(100);
}

std::optional<QRect> StoredSettings::place(StoredWindow w) const
{
    const std::optional<WindowPlace>& p = windows[std::size_t(w)];
    if (!p)
        return std::nullopt;
    return QRect(p->L, p->T, p->W, p->hasHeight ? p->H : 0);
}

void StoredSettings::setPlace(StoredWindow w, const std::optional<QRect>& place)
{
    if (!place)
        return;
    // The defaults are taken for their hasHeight flag; the four numbers are all overwritten below.
    WindowPlace p = DefaultWindowPlace(w);
    p.W = place->width();
    p.T = place->top();
    p.L = place->left();
    p.H = p.hasHeight ? place->height() : 0;
    windows[std::size_t(w)] = p;
}

QString SavedListSection(StoredList which)
{
    switch (which) {
    case StoredList::TagMyKoru:
        return QStringLiteral("ComboBox_TAG_MON_KORU");
    case StoredList::TagHisKoru:
        return QStringLiteral("ComboBox_TAG_HIS_KORU_REF");
    case StoredList::TagWff:
        return QStringLiteral("ComboBox_TAG_WFF");
    case StoredList::Rig:
        return QStringLiteral("Combo_RIG");
    }
    return {};
}

std::optional<SavedList> ReadSavedList(const IniFile& ini, const QString& section)
{
    // Nb_items is the index of the last item, not a count: 2 means Items0 to Items2. A value of
    // 300 is cut to 255, which gives 256 items; a missing key gives 0 and still reads Items0; a
    // negative one reads no item, and all_of below is true for an empty list, so the result is
    // nothing.
    const int last = std::min(ini.readInteger(section, QStringLiteral("Nb_items"), 0), kMaxSavedListItems - 1);
    SavedList list;
    for (int i = 0; i <= last; ++i)
        list.items << ini.readString(section, QStringLiteral("Items%1").arg(i), QString());
    list.pos = ini.readInteger(section, QStringLiteral("Pos"), 0);
    // A list with nothing in it (a first start, or an emptied list) would leave a tag the
    // exports cannot use: the set-up window keeps its own list.
    if (std::all_of(list.items.begin(), list.items.end(), [](const QString& s) { return s.isEmpty(); }))
        return std::nullopt;
    return list;
}

void WriteSavedList(IniFile& ini, const QString& section, const SavedList& list)
{
    auto item = [&](int i) { return i < list.items.size() ? list.items[i] : QString(); };
    // The search starts at 1, so item 0 is written whatever it holds. With "A", "B", "", "C", n
    // stops at 2, last is 1, and only "A" and "B" are written.
    int n = 1;
    while (!item(n).isEmpty())
        ++n;
    const int last = n - 1;
    ini.writeInteger(section, QStringLiteral("Nb_items"), last);
    for (int i = 0; i <= last; ++i)
        ini.writeString(section, QStringLiteral("Items%1").arg(i), item(i));
    ini.writeInteger(section, QStringLiteral("Pos"), list.pos);
}

QString SettingsDateText(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

std::optional<QDate> ParseSettingsDate(const QString& text)
{
    const QString t = text.trimmed();
    // The length test turns away short forms such as "1/2/2025" (8 characters); a date that does
    // not exist, such as 31/02/2025, fails the validity test below.
    if (t.size() != 10)
        return std::nullopt;
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

StoredSettings ReadStoredSettings(const IniFile& ini)
{
    StoredSettings s;
    for (int i = 0; i < kStoredWindows; ++i) {
        const WindowKeys& k = kWindowKeys[std::size_t(i)];
        // The height key stands last so that the test below can leave it out for a window without
        // a stored height: a lone "Form2H" does not make Form2's place known.
        const QString keys[] = {Key(k.reader, "W"), Key(k.reader, "T"), Key(k.reader, "L"), HeightKey(i, k.reader)};
        if (!std::any_of(std::begin(keys), std::end(keys) - (k.defaults.hasHeight ? 0 : 1),
                         [&](const QString& key) { return ini.hasKey(kWindows, key); }))
            continue;
        // One key found is enough for a whole place. With only "Form4W" at 600, Form4 gets width
        // 600 and the default top 10, left 10 and height 450.
        WindowPlace p = k.defaults;
        p.W = ini.readInteger(kWindows, Key(k.reader, "W"), k.defaults.W);
        p.T = ini.readInteger(kWindows, Key(k.reader, "T"), k.defaults.T);
        p.L = ini.readInteger(kWindows, Key(k.reader, "L"), k.defaults.L);
        if (p.hasHeight)
            p.H = ini.readInteger(kWindows, HeightKey(i, k.reader), k.defaults.H);
        s.windows[std::size_t(i)] = p;
    }
    s.Form2_Activator_heightH = ini.readInteger(kWindows, QStringLiteral("Form2_Activator_heightH"), 90);

    s.Operator = ini.readString(kSetup, QStringLiteral("OPERATOR"), QString());
    s.Power = ini.readString(kSetup, QStringLiteral("Power"), QString());
    s.MyLocator = ini.readString(kSetup, QStringLiteral("My_LOCATOR"), QString());
    for (int i = 0; i < kStoredLists; ++i)
        s.lists[std::size_t(i)] = ReadSavedList(ini, SavedListSection(StoredList(i)));
    s.Description = ini.readString(QStringLiteral("Edit_rig"), QStringLiteral("Description"), QString());
    const QString comment = QStringLiteral("GroupBox_Comment");
    s.CommentName = ini.readBool(comment, QStringLiteral("CheckBox_NOM"), false);
    s.CommentLocator = ini.readBool(comment, QStringLiteral("CheckBox_LOC"), false);
    s.CommentS2S = ini.readBool(comment, QStringLiteral("CheckBox_S2S"), false);
    s.ModePos = ListPos(ini.readInteger(QStringLiteral("Combo_MODE"), QStringLiteral("Pos"), 0));
    s.BandPos = ListPos(ini.readInteger(QStringLiteral("Combo_band"), QStringLiteral("Pos"), 0));
    s.Mode_fnt = ini.readInteger(QStringLiteral("Mode_fnt"), QStringLiteral("Mode"), 0);
    // An out-of-range value goes back to the default, not to the nearest limit: 7 gives 0, not 2.
    // The language below follows the same rule, so 9 gives 1, not 6.
    if (s.Mode_fnt < 0 || s.Mode_fnt > 2)
        s.Mode_fnt = 0;
    s.LNG = ini.readInteger(QStringLiteral("Langue"), QStringLiteral("LNG"), 1);
    if (s.LNG < 1 || s.LNG > 6)
        s.LNG = 1;
    s.StationCall = ini.readString(kSetup, QStringLiteral("Stn_Callsign"), QString());

    // The log always has its 21 columns: Nbr_col is not read.
    for (int i = 0; i < kGridColumns; ++i) {
        const int w = ini.readInteger(kGrid, QStringLiteral("ColW_%1").arg(i), 100);
        // Every negative width is held as -1, so -5 reads as -1; 0 and above are kept as they are.
        s.columns.Grid_column_widths[std::size_t(i)] = w < 0 ? -1 : w;
        s.columns.Grid_column_checked[std::size_t(i)] = ini.readBool(kGrid, QStringLiteral("checked_%1").arg(i), true);
    }

    s.SpotsOn = ini.readBool(kSpots, QStringLiteral("On_OFF"), false);
    s.NbrSpots = ini.readInteger(kSpots, QStringLiteral("Nbr_Spots"), 0);
    s.Announce = ini.readBool(kSpots, QStringLiteral("Annonce"), false);

    s.KeyerOn = ini.readBool(kKeyer, QStringLiteral("ON_OFF"), false);
    // The reader spells this key "Combo_port", the writer "Combo_Port"; look for both when
    // changing it.
    s.ComboPort = ListPos(ini.readInteger(kKeyer, QStringLiteral("Combo_port"), 0));
    s.PortKeyer = ini.readString(kKeyer, QStringLiteral("Port_Keyer"), QString());
    s.CwSpeed = ini.readString(kKeyer, QStringLiteral("CW_speed"), QStringLiteral("20"));
    // Array index and key number are one apart: Messages[0] is stored as "Messages1" and
    // Messages[8] as "Messages9".
    for (int i = 0; i < 9; ++i)
        s.Messages[std::size_t(i)] = ini.readString(kKeyer, QStringLiteral("Messages%1").arg(i + 1), QString());

    s.Date_MAJ = ParseSettingsDate(ini.readString(QStringLiteral("REF_KORU"), QStringLiteral("Date_MAJ"), QString()));
    return s;
}

void WriteStoredSettings(IniFile& ini, const StoredSettings& s, const QString& versionText)
{
    const QString header = QStringLiteral("Header");
    ini.writeString(header, QStringLiteral("Org"), QStringLiteral("TARVEK, built with C++ and Qt 6"));
    ini.writeString(header, QStringLiteral("Version"),
                    QStringLiteral(" Version: ") + versionText + QStringLiteral(" (") + kBuildDateText + u')');

    // The window keys stand in the table's order, each right after the one written before it,
    // whatever order an older file gave them and whichever window is written for the first time.
    QString previous;
    // previous starts empty and moves on with each key written. A window without a place writes
    // nothing and leaves previous alone, so the next key follows the last one really written.
    auto windowKey = [&](const QString& key, int value) {
        ini.writeIntegerAfter(kWindows, key, value, previous);
        previous = key;
    };
    for (int i = 0; i < kStoredWindows; ++i) {
        const WindowKeys& k = kWindowKeys[std::size_t(i)];
        if (const std::optional<WindowPlace>& p = s.windows[std::size_t(i)]) {
            windowKey(Key(k.writer, "W"), p->W);
            windowKey(Key(k.writer, "T"), p->T);
            windowKey(Key(k.writer, "L"), p->L);
            if (k.defaults.hasHeight)
                windowKey(HeightKey(i, k.writer), p->H);
        }
        // This height follows the Form2 keys and is written even when Form2 has no place.
        if (i == int(StoredWindow::Form2))
            windowKey(QStringLiteral("Form2_Activator_heightH"), s.Form2_Activator_heightH);
    }

    // An absent list is written as one empty item with Nb_items 0 and Pos 0; ReadSavedList turns
    // that back into nothing, so the absence survives a save and a reload.
    for (int i = 0; i < kStoredLists; ++i)
        WriteSavedList(ini, SavedListSection(StoredList(i)), s.lists[std::size_t(i)].value_or(SavedList{{QString()}, 0}));

    ini.writeString(QStringLiteral("Edit_rig"), QStringLiteral("Description"), s.Description);
    const QString comment = QStringLiteral("GroupBox_Comment");
    ini.writeBool(comment, QStringLiteral("CheckBox_NOM"), s.CommentName);
    ini.writeBool(comment, QStringLiteral("CheckBox_LOC"), s.CommentLocator);
    ini.writeBool(comment, QStringLiteral("CheckBox_S2S"), s.CommentS2S);

    ini.writeInteger(kGrid, QStringLiteral("Nbr_col"), kGridColumns);
    for (int i = 0; i < kGridColumns; ++i)
        ini.writeInteger(kGrid, QStringLiteral("ColW_%1").arg(i), s.columns.Grid_column_widths[std::size_t(i)]);
    for (int i = 0; i < kGridColumns; ++i)
        ini.writeBool(kGrid, QStringLiteral("checked_%1").arg(i), s.columns.Grid_column_checked[std::size_t(i)]);

    // Unlike a saved list's Pos, which may be -1 and is written as it stands, these positions are
    // held at 0 or more.
    ini.writeInteger(QStringLiteral("Combo_MODE"), QStringLiteral("Pos"), ListPos(s.ModePos));
    ini.writeInteger(QStringLiteral("Combo_band"), QStringLiteral("Pos"), ListPos(s.BandPos));
    ini.writeInteger(QStringLiteral("Langue"), QStringLiteral("LNG"), s.LNG);
    ini.writeInteger(QStringLiteral("Mode_fnt"), QStringLiteral("Mode"), s.Mode_fnt);

    ini.writeString(kSetup, QStringLiteral("OPERATOR"), s.Operator);
    ini.writeString(kSetup, QStringLiteral("Stn_Callsign"), s.StationCall);
    ini.writeString(kSetup, QStringLiteral("Power"), s.Power);
    ini.writeString(kSetup, QStringLiteral("My_LOCATOR"), s.MyLocator);

    ini.writeBool(kSpots, QStringLiteral("On_OFF"), s.SpotsOn);
    ini.writeInteger(kSpots, QStringLiteral("Nbr_Spots"), s.NbrSpots);
    ini.writeBool(kSpots, QStringLiteral("Annonce"), s.Announce);

    ini.writeBool(kKeyer, QStringLiteral("ON_OFF"), s.KeyerOn);
    ini.writeInteger(kKeyer, QStringLiteral("Combo_Port"), ListPos(s.ComboPort));
    ini.writeString(kKeyer, QStringLiteral("Port_Keyer"), s.PortKeyer);
    ini.writeString(kKeyer, QStringLiteral("CW_speed"), s.CwSpeed);
    for (int i = 0; i < 9; ++i)
        ini.writeString(kKeyer, QStringLiteral("Messages%1").arg(i + 1), s.Messages[std::size_t(i)]);

    // No date is written as an empty text, which ParseSettingsDate rejects by its length, so it
    // reads back as never updated.
    ini.writeString(QStringLiteral("REF_KORU"), QStringLiteral("Date_MAJ"),
                    s.Date_MAJ ? SettingsDateText(*s.Date_MAJ) : QString());
}

// Starts from the stored values and overwrites only the members named in a take call whose group
// bit is set. With liveGroups at GroupLanguage | GroupSpots, LNG and the three spot fields come
// from live and the rest from stored. A new field that belongs to a group must be added to that
// group's take call, or its live value is dropped here.
StoredSettings MergeSettings(const StoredSettings& stored, const StoredSettings& live, unsigned liveGroups)
{
    StoredSettings out = stored;
    // Takes pointers to members, so one call copies fields of different types; the fold expression
    // assigns them one after the other.
    auto take = [&](unsigned group, auto... members) {
        if (liveGroups & group)
            ((out.*members = live.*members), ...);
    };
    using S = StoredSettings;
    take(GroupStation, &S::Operator, &S::Power, &S::MyLocator, &S::Description, &S::CommentName, &S::CommentLocator,
         &S::CommentS2S);
    take(GroupLists, &S::lists);
    take(GroupModeFnt, &S::Mode_fnt);
    take(GroupLanguage, &S::LNG);
    take(GroupStationCall, &S::StationCall);
    take(GroupColumns, &S::columns);
    take(GroupSpots, &S::SpotsOn, &S::NbrSpots, &S::Announce);
    // ComboPort is left out because list positions belong to no group; the port's name is taken
    // instead.
    take(GroupKeyer, &S::KeyerOn, &S::PortKeyer, &S::CwSpeed, &S::Messages);
    take(GroupDateMaj, &S::Date_MAJ);
    return out;
}

bool SummitListReminderDue(const std::optional<QDate>& lastUpdate, const QDateTime& now)
{
    if (!lastUpdate)
        return true;
    // QDate::addMonths keeps the day, cut to the last day of a shorter month.
    const QDateTime boundary(lastUpdate->addMonths(1), QTime(0, 0), now.timeSpec());
    // For a last update on 31/01/2025 the boundary is 28/02/2025 at 00:00: exactly that moment is
    // not yet due, one second later is. The boundary is built with now's time spec, so a UTC now
    // is compared with a UTC midnight.
    return now > boundary;
}

QString SummitListReminderText(const std::optional<QDate>& lastUpdate, const MessageTexts& msg)
{
    const QString lineEnd = QStringLiteral("\n\r");
    if (!lastUpdate)
        return msg.Msg_summits_never_updated + lineEnd + msg.Msg_update_now;
    return QStringLiteral("Your last Ref KORU update was on ") + SettingsDateText(*lastUpdate) + lineEnd +
           QStringLiteral("Do you want to update it now ?");
}
