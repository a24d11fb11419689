// The settings file's keys: round trip, the writer's layout, the reader's bounds, the saved-list
// rule, the reminder boundary and the half-loaded merge.
#include "support/TestSupport.h"
#include "core/MessageTexts.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "settings/StoredSettings.h"
#include <gtest/gtest.h>

namespace {

// Checks the settings file in both directions: the bytes the writer produces and what the reader
// makes of good, odd and missing keys. Settings go through WriteStoredSettings into an IniFile and
// reach the disk with save; they come back through load and ReadStoredSettings, usually on a
// second IniFile so that nothing is answered from memory. ReadBytes feeds raw bytes to the reader
// alone, and Changed supplies the non-default settings for the round trip and the merge. Saved
// lists, the update reminder and the merge of half-loaded settings are also tested by direct
// calls.
StoredSettings ReadBytes(const QByteArray& bytes)
{
    TempProgramDir dir;
    IniFile ini(dir.write(kSettingsFileName, bytes), IniCodec::Cp1252);
    ini.load();
    return ReadStoredSettings(ini);
}

// A value of every key other than its default.
StoredSettings Changed()
{
    StoredSettings s;
    for (int i = 0; i < kStoredWindows; ++i) {
        // Starting from the window's default place keeps its hasHeight flag right. The flag is
        // part of the WindowPlace compared after the round trip, so a place built from nothing
        // could differ there.
        WindowPlace p = DefaultWindowPlace(StoredWindow(i));
        s.windows[std::size_t(i)] = p;
        // Window 3 ends up without a place, which must come back as no place and not as the
        // default one.
        if (i == 3)
            continue; // one window the file does not place
        // Adding i makes the windows differ from each other, and the separate bases make the sides
        // differ: window 5 gets W 305, T 25 and L 45. Keys swapped between windows or sides would
        // therefore show.
        p.W = 300 + i;
        p.T = 20 + i;
        p.L = 40 + i;
        if (p.hasHeight)
            p.H = 200 + i;
        s.windows[std::size_t(i)] = p;
    }
    s.windows[3].reset();
    // The entry window's height lives in this field, outside its WindowPlace, which has none.
    s.Form2_Activator_heightH = 77;
    s.Operator = QStringLiteral("F4ABC");
    s.Power = QStringLiteral("10");
    s.MyLocator = QStringLiteral("JN25TF");
    s.StationCall = QStringLiteral("F4ABC/P");
    s.lists[0] = SavedList{{QStringLiteral("<MY_KORU_REF>"), QStringLiteral("<MY_SOTA_REF>")}, 1};
    // An empty first item survives because the list holds another item that is not empty; a list
    // of empty items alone would read as no list.
    s.lists[1] = SavedList{{QString(), QStringLiteral("<KORU_REF>")}, 1};
    // Position -1 has to come back as it is, not be raised to 0.
    s.lists[2] = SavedList{{QStringLiteral("<NOTES>")}, -1};
    s.lists[3] = SavedList{{QStringLiteral("<MY_RIG>"), QStringLiteral("<RIG>"), QStringLiteral("<COMMENT>")}, 2};
    // The comma and the semicolon check that the value is neither split nor cut off as a comment.
    s.Description = QStringLiteral("FT-817, 5 W; dipole");
    s.CommentName = s.CommentLocator = s.CommentS2S = true;
    s.ModePos = 3;
    s.BandPos = 12;
    // This and LNG below are the highest values the reader accepts. Mode 3 would read back as 0
    // and LNG 7 as 1, and the round trip would fail.
    s.Mode_fnt = 2;
    s.LNG = 6;
    for (int i = 0; i < 21; ++i) {
        // Columns 0, 3, 6 and so on get -1 and are unchecked, the others get 50 + i, so column 20
        // is 70 wide. Other negative widths would not survive, since the reader turns -5 into -1.
        s.columns.Grid_column_widths[std::size_t(i)] = i % 3 == 0 ? -1 : 50 + i;
        s.columns.Grid_column_checked[std::size_t(i)] = i % 3 != 0;
    }
    s.SpotsOn = true;
    s.NbrSpots = 4;
    s.Announce = true;
    s.KeyerOn = true;
    s.ComboPort = 2;
    s.PortKeyer = QStringLiteral("/dev/ttyUSB0");
    s.CwSpeed = QStringLiteral("28");
    for (int i = 0; i < 9; ++i)
        s.Messages[std::size_t(i)] = QStringLiteral("CQ DE # %1 K").arg(i + 1);
    // The blanks at both ends must survive the file. The Version line in the layout test shows how
    // a value with a leading blank is kept: in quotes.
    s.Messages[8] = QStringLiteral(" TU 73 ");
    s.Date_MAJ = QDate(2025, 1, 31);
    return s;
}

TEST(StoredSettings, EveryKeyComesBackAfterAWrite)
{
    // The default settings matter as much as the changed ones: windows without a place and lists
    // without a value must come back absent, not filled in with defaults.
    for (const StoredSettings& s : {StoredSettings(), Changed()}) {
        TempProgramDir dir;
        const QString path = dir.path() + kSettingsFileName;
        IniFile w(path, IniCodec::Cp1252);
        w.load();
        WriteStoredSettings(w, s, QStringLiteral("1.2.3.4"));
        w.save();
        // A second object has to read the saved file; asking w again would only show what it still
        // holds in memory.
        IniFile r(path, IniCodec::Cp1252);
        r.load();
        StoredSettings back = ReadStoredSettings(r);
        // A default list is written as one empty item, which reads as "keep the window's list".
        EXPECT_EQ(back, s);
    }
}

// Compares the whole file byte for byte, so a moved key, another spelling, a lost blank line or a
// different line end fails. A deliberate change of the layout has to be made in the expected text
// as well.
TEST(StoredSettings, AFreshFileHasTheWritersOrderAndSpellings)
{
    TempProgramDir dir;
    const QString path = dir.path() + kSettingsFileName;
    IniFile w(path, IniCodec::Cp1252);
    w.load();
    StoredSettings s;
    // A window without a place gets no keys, so all of them are placed here to bring the complete
    // [Windows] section into the file.
    for (int i = 0; i < kStoredWindows; ++i)
        s.windows[std::size_t(i)] = DefaultWindowPlace(StoredWindow(i));
    s.Operator = QStringLiteral("F4ABC");
    // The empty item at index 2 ends the list, so <D> is not written. Nb_items is the index of the
    // last item written, not a count: <A> and <B> give 1.
    s.lists[0] = SavedList{{QStringLiteral("<A>"), QStringLiteral("<B>"), QString(), QStringLiteral("<D>")}, 0};
    s.Date_MAJ = QDate(2025, 3, 5);
    WriteStoredSettings(w, s, QStringLiteral("17.2.1.0"));
    w.save();

    // The irregular spellings belong to the format: the entry window has no Form2H but
    // Form2_Activator_heightH, and the last window's height key is Form_ChargementseH. A list
    // without a value still gets its section, with Nb_items=0 and an empty Items0. Of the version
    // text the caller supplies only the number.
    QByteArray expected = "[Header]\r\nOrg=TARVEK, built with C++ and Qt 6\r\n"
                          "Version=\" Version: 17.2.1.0 (09/10/2025 )\"\r\n\r\n[Windows]\r\n"
                          "Form_grilleW=510\r\nForm_grilleT=10\r\nForm_grilleL=10\r\nForm_grilleH=800\r\n"
                          "Form2W=395\r\nForm2T=10\r\nForm2L=10\r\nForm2_Activator_heightH=90\r\n"
                          "Form4W=540\r\nForm4T=10\r\nForm4L=10\r\nForm4H=450\r\n"
                          "Form_StatsW=740\r\nForm_StatsT=10\r\nForm_StatsL=10\r\nForm_StatsH=450\r\n"
                          "Form_infosW=240\r\nForm_infosT=400\r\nForm_infosL=700\r\nForm_infosH=170\r\n"
                          "Form_setup_activatorW=880\r\nForm_setup_activatorT=400\r\nForm_setup_activatorL=420\r\n"
                          "Form_setup_activatorH=300\r\n"
                          "Form_SpotsW=500\r\nForm_SpotsT=180\r\nForm_SpotsL=1330\r\nForm_SpotsH=200\r\n"
                          "Form_SpeedW=235\r\nForm_SpeedT=280\r\nForm_SpeedL=730\r\nForm_SpeedH=85\r\n"
                          "Form_BandW=340\r\nForm_BandT=230\r\nForm_BandL=590\r\nForm_BandH=260\r\n"
                          "Form_merciW=340\r\nForm_merciT=230\r\nForm_merciL=590\r\nForm_merciH=260\r\n"
                          "Form_setup_grilleW=210\r\nForm_setup_grilleT=140\r\nForm_setup_grilleL=450\r\n"
                          "Form_setup_grilleH=575\r\n"
                          "Form_ChargementsW=440\r\nForm_ChargementsT=230\r\nForm_ChargementsL=650\r\n"
                          "Form_ChargementseH=110\r\n\r\n"
                          "[ComboBox_TAG_MON_KORU]\r\nNb_items=1\r\nItems0=<A>\r\nItems1=<B>\r\nPos=0\r\n\r\n"
                          "[ComboBox_TAG_HIS_KORU_REF]\r\nNb_items=0\r\nItems0=\r\nPos=0\r\n\r\n"
                          "[ComboBox_TAG_WFF]\r\nNb_items=0\r\nItems0=\r\nPos=0\r\n\r\n"
                          "[Combo_RIG]\r\nNb_items=0\r\nItems0=\r\nPos=0\r\n\r\n"
                          "[Edit_rig]\r\nDescription=\r\n\r\n"
                          "[GroupBox_Comment]\r\nCheckBox_NOM=0\r\nCheckBox_LOC=0\r\nCheckBox_S2S=0\r\n\r\n"
                          "[Grille_LOG]\r\nNbr_col=21\r\n";
    // The 21 widths come first as one block, then the 21 check marks; they are not written in
    // pairs per column.
    for (int i = 0; i < 21; ++i)
        expected += "ColW_" + QByteArray::number(i) + "=100\r\n";
    for (int i = 0; i < 21; ++i)
        expected += "checked_" + QByteArray::number(i) + "=1\r\n";
    expected += "\r\n[Combo_MODE]\r\nPos=0\r\n\r\n[Combo_band]\r\nPos=0\r\n\r\n[Langue]\r\nLNG=1\r\n\r\n"
                "[Mode_fnt]\r\nMode=0\r\n\r\n"
                "[Form_setup_activator]\r\nOPERATOR=F4ABC\r\nStn_Callsign=\r\nPower=\r\nMy_LOCATOR=\r\n\r\n"
                "[KORUWATCH]\r\nOn_OFF=0\r\nNbr_Spots=0\r\nAnnonce=0\r\n\r\n"
                "[KEYER]\r\nON_OFF=0\r\nCombo_Port=0\r\nPort_Keyer=\r\nCW_speed=20\r\n";
    // The file numbers the messages from 1 to 9, while the Messages array runs from 0 to 8.
    for (int i = 1; i <= 9; ++i)
        expected += "Messages" + QByteArray::number(i) + "=\r\n";
    expected += "\r\n[REF_KORU]\r\nDate_MAJ=05/03/2025\r\n";
    EXPECT_EQ(dir.read(kSettingsFileName), expected);
}

// The [Windows] keys of a file, in file order.
QStringList WindowKeyOrder(const QByteArray& bytes)
{
    TempProgramDir dir;
    IniFile ini(dir.write(kSettingsFileName, bytes), IniCodec::Cp1252);
    ini.load();
    return ini.keys(QStringLiteral("Windows"));
}

// Builds a window's keys in the writer's order: width, top, left, height. The entry window passes
// false, because its height key does not follow the prefix pattern.
QStringList PlaceKeys(const char* prefix, bool height = true)
{
    const QString p = QString::fromLatin1(prefix);
    QStringList keys{p + u'W', p + u'T', p + u'L'};
    if (height)
        keys << p + u'H';
    return keys;
}

// Whatever order a file holds the window keys in, and whichever window is written for the first
// time, a save leaves them in the table's order with the entry window's height right after its
// left; a key the writer does not know stays.
TEST(StoredSettings, WindowKeysStandInTheTablesOrderAfterASave)
{
    // The keys of the last window are spelled out by hand, since PlaceKeys would produce
    // Form_ChargementsH and the file's key has an extra e.
    const QStringList grid = PlaceKeys("Form_grille"), entry = PlaceKeys("Form2", false),
                      zoom = PlaceKeys("Form4"), update = QStringList{"Form_ChargementsW", "Form_ChargementsT",
                                                                      "Form_ChargementsL", "Form_ChargementseH"};
    const QString height = QStringLiteral("Form2_Activator_heightH");
    struct Case {
        const char* name;
        QByteArray file;                     // the [Windows] section before the save
        std::vector<StoredWindow> placed;    // the windows a save writes
        // The third case shows where an unknown key ends up: the known keys are lined up behind
        // it, so Mine comes first although it stood between others. Form2W, twice in that file, is
        // expected once.
        QStringList order;
    } cases[] = {
        {"a first save written without the entry window's place, then with it",
         "[Windows]\r\nForm_grilleW=1\r\nForm_grilleT=2\r\nForm_grilleL=3\r\nForm_grilleH=4\r\n"
         "Form2_Activator_heightH=90\r\n",
         {StoredWindow::Form_Grille, StoredWindow::Form2},
         grid + entry + QStringList{height}},
        {"a window shown for the first time comes before the ones after it in the table",
         "[Windows]\r\nForm2W=1\r\nForm2T=2\r\nForm2L=3\r\nForm2_Activator_heightH=90\r\nForm_ChargementsW=1\r\n"
         "Form_ChargementsT=2\r\nForm_ChargementsL=3\r\nForm_ChargementseH=4\r\n",
         {StoredWindow::Form2, StoredWindow::Form4, StoredWindow::Form_chargements},
         entry + QStringList{height} + zoom + update},
        {"an older order is mended; a key the writer does not know stays",
         "[Windows]\r\nForm4W=1\r\nForm4T=2\r\nForm4L=3\r\nForm4H=4\r\nForm2_Activator_heightH=90\r\nMine=7\r\n"
         "Form2W=1\r\nForm2T=2\r\nForm2W=5\r\nForm2L=3\r\n",
         {StoredWindow::Form2, StoredWindow::Form4},
         QStringList{"Mine"} + entry + QStringList{height} + zoom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramDir dir;
        const QString path = dir.write(kSettingsFileName, c.file);
        IniFile ini(path, IniCodec::Cp1252);
        ini.load();
        // The save works on settings read from the same file and on the same IniFile. That is how
        // the entry window's stored height and the unknown key get through to the written file.
        StoredSettings s = ReadStoredSettings(ini);
        // QRect takes left, top, width and height, so the keys become L=11, T=22, W=333 and H=444.
        // For the entry window the 444 is dropped.
        for (StoredWindow w : c.placed)
            s.setPlace(w, QRect(11, 22, 333, 444));
        WriteStoredSettings(ini, s, QStringLiteral("17.2.1.0"));
        ini.save();
        const QByteArray written = dir.read(kSettingsFileName);
        EXPECT_EQ(WindowKeyOrder(written), c.order) << written.toStdString();
        // Each key once, with the place written.
        IniFile back(path, IniCodec::Cp1252);
        back.load();
        // The old values were small numbers such as 1 and 5. If an old copy of a key were still
        // read in place of the new one, the places would differ here.
        EXPECT_EQ(ReadStoredSettings(back).windows, s.windows);
    }
}

// A window's place as a rectangle: the entry window's has no height, and nothing keeps the place
// held.
TEST(StoredSettings, PlaceOfAWindow)
{
    StoredSettings s;
    EXPECT_FALSE(s.place(StoredWindow::Form4));
    s.setPlace(StoredWindow::Form4, QRect(30, 40, 300, 200));
    // WindowPlace lists width, top, left, height, unlike QRect: the rectangle (30, 40, 300, 200)
    // becomes {300, 40, 30, 200}. Mixing up the two orders still compiles.
    EXPECT_EQ(s.windows[std::size_t(StoredWindow::Form4)], (WindowPlace{300, 40, 30, 200}));
    EXPECT_EQ(s.place(StoredWindow::Form4), QRect(30, 40, 300, 200));
    s.setPlace(StoredWindow::Form4, std::nullopt);
    EXPECT_EQ(s.place(StoredWindow::Form4), QRect(30, 40, 300, 200));
    s.setPlace(StoredWindow::Form2, QRect(5, 6, 395, 500));
    // The height of 500 is not kept: the place holds 0 with hasHeight false, and the rectangle
    // returned has height 0. A caller must take the entry window's height from
    // Form2_Activator_heightH.
    EXPECT_EQ(s.windows[std::size_t(StoredWindow::Form2)], (WindowPlace{395, 6, 5, 0, false}));
    EXPECT_EQ(s.place(StoredWindow::Form2), QRect(5, 6, 395, 0));
}

TEST(StoredSettings, ReaderSpellingsDefaultsAndBounds)
{
    struct Case {
        const char* name;
        QByteArray file;
        // Each case looks at different fields, so it brings its own check instead of a complete
        // expected StoredSettings.
        std::function<void(const StoredSettings&)> check;
    } cases[] = {
        {"no file at all", "",
         [](const StoredSettings& s) {
             EXPECT_EQ(s, StoredSettings());
             // No place is different from the default place: it tells the caller that the file
             // says nothing about the window.
             for (const auto& place : s.windows)
                 EXPECT_FALSE(place);
             EXPECT_EQ(s.columns.Grid_column_widths[20], 100);
             EXPECT_TRUE(s.columns.Grid_column_checked[0]);
             EXPECT_EQ(s.PortKeyer, QString());
             EXPECT_EQ(s.CwSpeed, QStringLiteral("20"));
             EXPECT_FALSE(s.Date_MAJ);
             for (const auto& l : s.lists)
                 EXPECT_FALSE(l);
         }},
        {"the reader's spellings, any case",
         "[windows]\r\nform_bandW=1\r\nForm_BandT=2\r\nFORM_BANDL=3\r\nForm_ChargementseH=4\r\nForm2H=999\r\n"
         "[keyer]\r\ncombo_PORT=5\r\n",
         [](const StoredSettings& s) {
             // Sections and keys are found in any case. The file gives W, T and L, and the missing
             // height is filled in from the window's default, 260.
             EXPECT_EQ(s.windows[std::size_t(StoredWindow::Form_band)], (WindowPlace{1, 2, 3, 260}));
             // One key is enough for a window to count as placed. Only the height 4 is in the
             // file; 440, 230 and 650 are defaults.
             EXPECT_EQ(s.windows[std::size_t(StoredWindow::Form_chargements)], (WindowPlace{440, 230, 650, 4}));
             EXPECT_FALSE(s.windows[std::size_t(StoredWindow::Form2)]); // it has no height key
             EXPECT_FALSE(s.windows[std::size_t(StoredWindow::Form4)]);
             EXPECT_EQ(s.ComboPort, 5);
         }},
        {"levels and languages out of range",
         "[Mode_fnt]\r\nMode=3\r\n[Langue]\r\nLNG=7\r\n",
         [](const StoredSettings& s) {
             // A value out of range falls back to the default and is not clamped: mode 3 gives 0,
             // not 2, and language 7 gives 1, not 6.
             EXPECT_EQ(s.Mode_fnt, 0);
             EXPECT_EQ(s.LNG, 1);
         }},
        {"negative levels and languages", "[Mode_fnt]\r\nMode=-1\r\n[Langue]\r\nLNG=0\r\n",
         [](const StoredSettings& s) {
             EXPECT_EQ(s.Mode_fnt, 0);
             // Languages count from 1, so 0 is out of range here, while it is a valid mode.
             EXPECT_EQ(s.LNG, 1);
         }},
        {"levels and languages in range", "[Mode_fnt]\r\nMode=2\r\n[Langue]\r\nLNG=0x6\r\n",
         [](const StoredSettings& s) {
             EXPECT_EQ(s.Mode_fnt, 2);
             // Numbers in hexadecimal are accepted too: 0x6 reads as 6.
             EXPECT_EQ(s.LNG, 6);
         }},
        {"Nbr_col does not change the 21 columns",
         "[Grille_LOG]\r\nNbr_col=3\r\nColW_0=-1\r\nColW_1=-5\r\nColW_20=44\r\nchecked_20=0\r\nColW_21=9\r\n",
         [](const StoredSettings& s) {
             EXPECT_EQ(s.columns.Grid_column_widths[0], -1);
             // Any negative width becomes -1, so -5 does not stay as written. Column 2 has no key
             // and gets 100, and column 20 is read although Nbr_col says 3.
             EXPECT_EQ(s.columns.Grid_column_widths[1], -1);
             EXPECT_EQ(s.columns.Grid_column_widths[2], 100);
             EXPECT_EQ(s.columns.Grid_column_widths[20], 44);
             EXPECT_FALSE(s.columns.Grid_column_checked[20]);
         }},
        {"dates", "[REF_KORU]\r\nDate_MAJ=31/01/2025\r\n",
         [](const StoredSettings& s) { EXPECT_EQ(s.Date_MAJ, QDate(2025, 1, 31)); }},
    };
    for (const Case& c : cases) {
        // The checks run inside lambdas that do not know the case's name; without the trace a
        // failure would show only a line.
        SCOPED_TRACE(c.name);
        c.check(ReadBytes(c.file));
    }
    // The format is strict, with two digits for day and month and nothing after the year.
    // 31/1/2025 fails for its single digit, and 29/02/2025 because 2025 is no leap year. A bad
    // date reads as none, which makes the reminder due.
    for (const char* bad : {"", "30/12/1899x", "2025-01-31", "31/1/2025", "32/01/2025", "29/02/2025", "abc"}) {
        const StoredSettings s = ReadBytes(QByteArray("[REF_KORU]\r\nDate_MAJ=") + bad + "\r\n");
        EXPECT_FALSE(s.Date_MAJ) << bad;
    }
}

// Nb_items holds the last index, so 0 is written both for an empty list and for a list of one
// item. The reader therefore decides by content: if the items it reads are all empty, there is no
// saved list.
TEST(StoredSettings, SavedListRule)
{
    struct Case {
        const char* name;
        QByteArray section; // the lines of [ComboBox_TAG_WFF]
        // With Nb_items=-3 not even index 0 is reached, so the <A> in the file is ignored. Pos is
        // passed on unchecked: 5 stays 5 with a single item, and whoever applies it has to check
        // the range.
        std::optional<SavedList> read;
    } reads[] = {
        {"missing section", "", std::nullopt},
        {"empty list as the writer stores it", "Nb_items=0\r\nItems0=\r\nPos=0\r\n", std::nullopt},
        {"only empty items", "Nb_items=2\r\nPos=1\r\n", std::nullopt},
        {"negative count", "Nb_items=-3\r\nItems0=<A>\r\n", std::nullopt},
        {"items up to Nb_items only (stale higher ones ignored)",
         "Nb_items=1\r\nItems0=<A>\r\nItems1=<B>\r\nItems2=<STALE>\r\nPos=1\r\n",
         SavedList{{"<A>", "<B>"}, 1}},
        {"empty first item kept", "Nb_items=1\r\nItems0=\r\nItems1=<B>\r\nPos=-1\r\n", SavedList{{"", "<B>"}, -1}},
        {"missing Pos selects the first", "Nb_items=0\r\nItems0=<A>\r\n", SavedList{{"<A>"}, 0}},
        {"Pos past the end stays as read", "Nb_items=0\r\nItems0=<A>\r\nPos=5\r\n", SavedList{{"<A>"}, 5}},
    };
    for (const Case& c : reads) {
        TempProgramDir dir;
        dir.write("x.ini", "[ComboBox_TAG_WFF]\r\n" + c.section);
        IniFile ini(dir.path() + "x.ini", IniCodec::Cp1252);
        ini.load();
        EXPECT_EQ(ReadSavedList(ini, QStringLiteral("combobox_tag_wff")), c.read) << c.name;
    }

    // A huge count reads at most 256 items.
    {
        TempProgramDir dir;
        QByteArray file = "[L]\r\nNb_items=100000\r\n";
        // The file really holds 300 items, more than the limit, so the reading stops because of
        // the bound and not because the keys run out.
        for (int i = 0; i < 300; ++i)
            file += "Items" + QByteArray::number(i) + "=<T" + QByteArray::number(i) + ">\r\n";
        dir.write("x.ini", file);
        IniFile ini(dir.path() + "x.ini", IniCodec::Cp1252);
        ini.load();
        const auto l = ReadSavedList(ini, QStringLiteral("L"));
        // Has to be an ASSERT: the next lines dereference l, which is undefined when it is empty.
        ASSERT_TRUE(l);
        EXPECT_EQ(l->items.size(), 256);
        EXPECT_EQ(l->items.last(), QStringLiteral("<T255>"));
    }

    struct WriteCase {
        const char* name;
        SavedList list;
        // Pos is written as given, even when the list is cut: the second case keeps Pos=3 though
        // only indexes 0 and 1 are stored. An empty item ends the list from index 1 on; at index 0
        // it is written and the list goes on.
        QByteArray written;
    } writes[] = {
        {"empty list", SavedList{{}, -1}, "Nb_items=0\r\nItems0=\r\nPos=-1\r\n"},
        {"empty item at index 2 ends the list", SavedList{{"<A>", "<B>", "", "<D>"}, 3},
         "Nb_items=1\r\nItems0=<A>\r\nItems1=<B>\r\nPos=3\r\n"},
        {"empty first item does not end it", SavedList{{"", "<B>"}, 1}, "Nb_items=1\r\nItems0=\r\nItems1=<B>\r\nPos=1\r\n"},
        {"one item", SavedList{{"<A>"}, 0}, "Nb_items=0\r\nItems0=<A>\r\nPos=0\r\n"},
    };
    for (const WriteCase& c : writes) {
        TempProgramDir dir;
        IniFile ini(dir.path() + "x.ini", IniCodec::Cp1252);
        ini.load();
        WriteSavedList(ini, QStringLiteral("L"), c.list);
        ini.save();
        EXPECT_EQ(dir.read("x.ini"), "[L]\r\n" + c.written) << c.name;
    }

    // A list that shrank keeps its stale items in the file; they are not read back.
    TempProgramDir dir;
    const QString path = dir.path() + "x.ini";
    dir.write("x.ini", "[L]\r\nNb_items=2\r\nItems0=<A>\r\nItems1=<B>\r\nItems2=<C>\r\nPos=2\r\n");
    IniFile ini(path, IniCodec::Cp1252);
    ini.load();
    // Only Items0 is rewritten; Nb_items falls from 2 to 0, which is what hides <B> and <C> from
    // the reader. A reader that went on until a key was missing would bring them back.
    WriteSavedList(ini, QStringLiteral("L"), SavedList{{"<Z>"}, 0});
    ini.save();
    EXPECT_EQ(dir.read("x.ini"), "[L]\r\nNb_items=0\r\nItems0=<Z>\r\nItems1=<B>\r\nItems2=<C>\r\nPos=0\r\n");
    // Loading again replaces what the object holds with the saved file, so the read below tests
    // the bytes just compared.
    ini.load();
    EXPECT_EQ(ReadSavedList(ini, QStringLiteral("L")), (SavedList{{"<Z>"}, 0}));
}

// The reminder is due strictly after midnight one calendar month after the last update. A day the
// next month lacks becomes its last day: from 31 January 2025 the limit is 28 February 00:00,
// which is not yet due, while one millisecond later is.
TEST(StoredSettings, ReminderBoundary)
{
    // A time left out means midnight, which is the boundary itself, so the rows without a time
    // test the "not yet" side.
    auto at = [](int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0) {
        return QDateTime(QDate(y, m, d), QTime(h, min, s, ms));
    };
    struct Case {
        std::optional<QDate> last;
        QDateTime now;
        bool due;
    } cases[] = {
        {QDate(2025, 1, 31), at(2025, 2, 28), false},
        {QDate(2025, 1, 31), at(2025, 2, 28, 0, 0, 0, 1), true},
        {QDate(2025, 1, 31), at(2025, 2, 27, 23, 59, 59), false},
        {QDate(2024, 1, 31), at(2024, 2, 28, 12), false}, // leap year: 29 February
        {QDate(2024, 1, 31), at(2024, 2, 29), false},
        {QDate(2024, 1, 31), at(2024, 2, 29, 0, 0, 1), true},
        {QDate(2025, 3, 15), at(2025, 4, 15), false},
        {QDate(2025, 3, 15), at(2025, 4, 15, 0, 1), true},
        {QDate(2024, 12, 31), at(2025, 1, 31, 0, 0, 1), true},
        {QDate(2025, 6, 1), at(2025, 5, 1), false}, // a date in the future
        {QDate(1899, 12, 30), at(2025, 1, 1), true},
        {std::nullopt, at(2025, 1, 1), true},   // never updated: due at each start
        {std::nullopt, at(1970, 1, 1), true},
    };
    // The failure text prints the milliseconds because two of the rows differ by just one.
    for (const Case& c : cases)
        EXPECT_EQ(SummitListReminderDue(c.last, c.now), c.due)
            << (c.last ? c.last->toString(Qt::ISODate).toStdString() : "none") << " at "
            << c.now.toString(Qt::ISODateWithMs).toStdString();
}

// The reminder with a date is the same in every language; without one it is in the language
// loaded.
TEST(StoredSettings, ReminderText)
{
    const struct {
        const char* name;
        std::optional<QDate> last;
        int lng;
        // The line break is "\n\r", in that order, and is part of the text compared.
        QString text;
    } cases[] = {
        {"a date, English", QDate(2025, 1, 31), 2,
         "Your last Ref KORU update was on 31/01/2025\n\rDo you want to update it now ?"},
        {"a date, French", QDate(2025, 1, 31), 1,
         "Your last Ref KORU update was on 31/01/2025\n\rDo you want to update it now ?"},
        {"never updated, English", std::nullopt, 2,
         "Your Ref KORU list has never been updated\n\rDo you want to update it now ?"},
        {"never updated, French", std::nullopt, 1,
         QString::fromUtf8("Votre liste des REF KORU n'a jamais été mise à jour\n\r"
                           "Voulez-vous la mettre à jour maintenant ?")},
        {"never updated, Spanish", std::nullopt, 3,
         QString::fromUtf8("Su lista de REF KORU nunca se ha actualizado\n\r¿Desea actualizarla ahora?")},
    };
    for (const auto& c : cases) {
        // A new object for each case keeps the texts of one language from reaching the next.
        MessageTexts msg;
        msg.setDefaults(c.lng);
        EXPECT_EQ(SummitListReminderText(c.last, msg), c.text) << c.name;
    }
}

TEST(StoredSettings, GroupsNotLoadedAreWrittenBackAsStored)
{
    const StoredSettings stored = Changed();
    // The live values differ from the stored ones in the fields checked, so each result shows
    // which side it came from. The language, for example, is 3 here, 6 in the stored settings and
    // 1 by default.
    StoredSettings live; // what half-loaded windows would give: every default
    live.columns.Grid_column_checked.fill(false);
    live.columns.Grid_column_widths.fill(0);
    live.LNG = 3;
    const StoredSettings out = MergeSettings(stored, live, GroupStation | GroupLanguage);
    // The live operator is empty, yet it replaces the stored F4ABC: the group's bit decides, not
    // whether a value is filled in.
    EXPECT_EQ(out.Operator, live.Operator);
    EXPECT_EQ(out.LNG, 3);
    EXPECT_EQ(out.columns.Grid_column_widths, stored.columns.Grid_column_widths);
    EXPECT_EQ(out.columns.Grid_column_checked, stored.columns.Grid_column_checked);
    EXPECT_EQ(out.Messages, stored.Messages);
    // The station callsign is not part of GroupStation, so it stays as stored even though the
    // operator is taken from the live values.
    EXPECT_EQ(out.StationCall, stored.StationCall);
    EXPECT_EQ(out.Date_MAJ, stored.Date_MAJ);
    // What the windows keep of their own (places, list positions) is theirs to write: it is
    // never taken from the program's values.
    StoredSettings all = live;
    all.windows = stored.windows;
    all.Form2_Activator_heightH = stored.Form2_Activator_heightH;
    all.ModePos = stored.ModePos;
    all.BandPos = stored.BandPos;
    all.ComboPort = stored.ComboPort;
    // Even with all groups loaded, the five fields copied above come from the stored settings.
    // Everything else, the callsign and the date included, comes from the live values.
    EXPECT_EQ(MergeSettings(stored, live, AllSettingsGroups), all);
    // With no group loaded the merge changes nothing, so a save made that early cannot replace the
    // user's settings with defaults.
    EXPECT_EQ(MergeSettings(stored, live, 0), stored);
}

} // namespace
