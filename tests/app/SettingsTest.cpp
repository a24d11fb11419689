// The settings file with the real windows: what the loader puts into them, what a save writes
// back, the start-up questions, a loader stopped part way, and the column chooser's OK.
#include "app/Keying.h"
#include "app/Settings.h"
#include "app/Windows.h"
#include "core/windows/ColumnChooserWindow.h"
#include "core/windows/EntryWindow.h"
#include "core/windows/ZoomWindow.h"
#include "settings/windows/ThanksWindow.h"
#include "online/SummitUpdate.h"
#include "online/windows/SpotWindow.h"
#include "fakes/KeyerFakes.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/OwnFiles.h"
#include "platform/WebFetch.h"
#include "settings/StoredSettings.h"
#include "station/Keyer.h"
#include "station/MorseSender.h"
#include "station/windows/SpeedWindow.h"
#include "station/windows/StationSetupWindow.h"
#include "support/TestSupport.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The connection test answers as told; nothing downloads.
class StubWeb : public WebFetch {
public:
    bool online = false;
    bool connected() override { return online; }
    void purgeCache(const QString&) override {}
    FetchResult downloadToFile(const QString&, const QString&) override { return {false, QStringLiteral("offline")}; }
};

// The program's windows created and wired as at start-up, in a program folder with a settings
// file; the loader runs when the test says.
struct Started {
    TestProgram t;
    FakeMonotonicClock monotonic;
    FakeKeyLines lines{&monotonic};
    std::unique_ptr<MorseSender> sender;
    std::unique_ptr<Keyer> keyer;
    std::unique_ptr<Windows> w;
    StubWeb web;

    explicit Started(const QByteArray& ini = {})
    {
        t.dir.copyShipped(QStringLiteral("Cfg/CTY_WT.DAT"));
        if (!ini.isEmpty())
            t.dir.write(QStringLiteral("Cfg/TARVEK.ini"), ini);
        lines.present = {{QStringLiteral("ttyS0"), QStringLiteral("/dev/ttyS0")},
                         {QStringLiteral("ttyUSB0"), QStringLiteral("/dev/ttyUSB0")}};
        Program& prog = t.prog;
        prog.web = &web;
        sender = std::make_unique<MorseSender>(lines, monotonic, prog.flags.StopMorse);
        keyer = std::make_unique<Keyer>(lines, prog.dialogs, KeyerTexts{prog.msg.Msg_etat_port_ouvert, prog.msg.Msg_etat_port_ferme});
        w = std::make_unique<Windows>(prog);
        WireKeyer(prog, *w, *sender, *keyer);
    }
    ~Started() { w.reset(); }
    // A window of the program, built as when first needed.
    template <class W>
    W* get()
    {
        return &w->get<W>();
    }
    void load() { Lire_INI(t.prog, *w); }
    void save() { Ecrire_INI(t.prog, *w); }
    StoredSettings file() const
    {
        IniFile ini(t.prog.folders.CfgDir + kSettingsFileName, IniCodec::Cp1252);
        ini.load();
        return ReadStoredSettings(ini);
    }
};

// A file as an operator's earlier run left it.
QByteArray SettingsFile()
{
    QByteArray f = "[Form_setup_activator]\r\nOPERATOR=F4ABC\r\nPower=10\r\nMy_LOCATOR=JN25TF\r\nStn_Callsign=f4abc/p\r\n"
                   "[ComboBox_TAG_WFF]\r\nNb_items=1\r\nItems0=<NOTES>\r\nItems1=<MY_WWFF_REF>\r\nPos=1\r\n"
                   "[Edit_rig]\r\nDescription=FT-817 5 W\r\n"
                   "[GroupBox_Comment]\r\nCheckBox_NOM=1\r\nCheckBox_LOC=0\r\nCheckBox_S2S=1\r\n"
                   "[Combo_MODE]\r\nPos=1\r\n[Combo_band]\r\nPos=4\r\n[Mode_fnt]\r\nMode=1\r\n[Langue]\r\nLNG=2\r\n"
                   "[Grille_LOG]\r\nNbr_col=21\r\nColW_3=-1\r\nchecked_3=0\r\nColW_5=120\r\nchecked_17=0\r\n"
                   "[KORUWATCH]\r\nOn_OFF=1\r\nNbr_Spots=2\r\nAnnonce=1\r\n"
                   "[KEYER]\r\nON_OFF=1\r\nCombo_Port=0\r\nPort_Keyer=ttyACM7\r\nCW_speed=26\r\n"
                   "Messages1=CQ CQ DE # K\r\nMessages9=TU 73\r\n"
                   "[REF_KORU]\r\nDate_MAJ=20/05/2025\r\n";
    return f;
}

TEST(SettingsWindows, WhatTheFileHoldsReachesTheWindowsAndASaveWritesItBack)
{
    Started s(SettingsFile());
    s.t.dialogs.inputAnswers = {std::nullopt}; // Cancel at the callsign prompt
    s.load();
    Program& prog = s.t.prog;
    const StationSetup& st = prog.station.value();
    EXPECT_EQ(st.Operator, QStringLiteral("F4ABC"));
    EXPECT_EQ(st.StationCall, QStringLiteral("F4ABC/P")); // Cancel keeps it, upper-cased
    EXPECT_EQ(s.w->Form2->Label_station->text(), QStringLiteral("F4ABC/P"));
    EXPECT_EQ(s.w->Form2->Label_Locator->text(), QStringLiteral("JN25TF"));
    EXPECT_EQ(s.get<TForm_setup_activator>()->Edit_PWR->text(), QStringLiteral("10"));
    EXPECT_EQ(s.get<TForm_setup_activator>()->ComboBox_TAG_WFF->currentText(), QStringLiteral("<MY_WWFF_REF>"));
    EXPECT_EQ(s.w->Form2->Label_WFF->text(), QStringLiteral("<MY_WWFF_REF>"));
    // Lists the file does not hold keep the set-up window's own.
    EXPECT_GT(s.get<TForm_setup_activator>()->ComboBox_TAG_MON_KORU->count(), 1);
    EXPECT_FALSE(s.get<TForm_setup_activator>()->ComboBox_TAG_MON_KORU->currentText().isEmpty());
    EXPECT_TRUE(st.CommentName);
    EXPECT_FALSE(st.CommentLocator);
    EXPECT_TRUE(st.CommentS2S);
    EXPECT_TRUE(s.get<TForm_setup_activator>()->CheckBox_S2S->isChecked());
    EXPECT_EQ(s.w->Form2->ComboBox_mode->currentIndex(), 1);
    EXPECT_EQ(s.w->Form2->ComboBox_band->currentIndex(), 4);
    EXPECT_EQ(prog.bandMode.LastBandIndex, 4);
    EXPECT_EQ(prog.flags.Mode_fnt, 1);
    EXPECT_EQ(prog.LNG, 2);
    EXPECT_FALSE(prog.columns.Grid_column_checked[3]);
    EXPECT_FALSE(s.get<TForm_setup_grille>()->CheckBoxes[3]->isChecked());
    EXPECT_FALSE(s.get<TForm_setup_grille>()->CheckBoxes[17]->isChecked());
    EXPECT_EQ(prog.columns.Grid_column_widths[5], 120);
    // Without a connection the spot window stays closed and its menu item unchecked.
    EXPECT_FALSE(s.get<TForm_Spots>()->isVisible());
    EXPECT_FALSE(s.w->Form2->KORUWATCH1->isChecked());
    EXPECT_EQ(s.get<TForm_Spots>()->ComboBox_nbr_spots->currentIndex(), 2);
    EXPECT_TRUE(prog.spots.value().announce);
    // An unlisted port stays as its name; the keyer shows on, its port closed.
    EXPECT_EQ(s.get<TForm_setup_activator>()->ComboBox_com_keyer->currentText(), QStringLiteral("ttyACM7"));
    EXPECT_TRUE(s.get<TForm_setup_activator>()->CheckBox_Keyer_on->isChecked());
    EXPECT_FALSE(s.lines.portOpen);
    EXPECT_EQ(s.get<TForm_speed>()->speedText(), QStringLiteral("26"));
    EXPECT_EQ(s.get<TForm_setup_activator>()->memoryText(1), QStringLiteral("CQ CQ DE # K"));
    EXPECT_EQ(s.get<TForm_setup_activator>()->memoryText(9), QStringLiteral("TU 73"));
    EXPECT_EQ(prog.Date_MAJ.date(), QDate(2025, 5, 20));
    EXPECT_TRUE(s.w->Form2->Timer2->isActive());

    const StoredSettings before = s.file();
    s.save();
    StoredSettings after = s.file();
    EXPECT_EQ(after.StationCall, QStringLiteral("F4ABC/P"));
    EXPECT_FALSE(after.SpotsOn); // saved as off: there was no connection
    after.StationCall = before.StationCall;
    after.SpotsOn = before.SpotsOn;
    // The set-up window's own lists are written now; the rest is as it was.
    after.lists = before.lists;
    after.windows = before.windows;
    EXPECT_EQ(after.ComboPort, 0); // the port's name is not in the list: no position
    after.ComboPort = before.ComboPort;
    EXPECT_EQ(after, before) << s.t.dir.read(QStringLiteral("Cfg/TARVEK.ini")).toStdString();
}

TEST(SettingsWindows, ListedPortIsChosenAndOpenedAndASaveLeavesItOpen)
{
    Started s("[KEYER]\r\nON_OFF=1\r\nCombo_Port=0\r\nPort_Keyer=ttyUSB0\r\n[REF_KORU]\r\nDate_MAJ=20/05/2025\r\n");
    s.load();
    EXPECT_EQ(s.get<TForm_setup_activator>()->ComboBox_com_keyer->currentText(), QStringLiteral("ttyUSB0"));
    EXPECT_TRUE(s.lines.portOpen);
    s.save();
    EXPECT_TRUE(s.lines.portOpen);
    EXPECT_EQ(s.file().PortKeyer, QStringLiteral("ttyUSB0"));
}

TEST(SettingsWindows, CallsignPromptAndReminder)
{
    struct Case {
        const char* name;
        QByteArray date;                 // Date_MAJ as stored; empty: no key
        std::optional<QString> answer;   // the callsign prompt's answer
        QString call;
        bool reminded;
    } cases[] = {
        {"typed in lower case", "20/05/2025", QStringLiteral("g4xyz/p"), QStringLiteral("G4XYZ/P"), false},
        {"Cancel", "20/05/2025", std::nullopt, QStringLiteral("F4ABC"), false},
        {"a month and a day old", "30/04/2025", QStringLiteral("F4ABC"), QStringLiteral("F4ABC"), true},
        {"exactly a month", "01/05/2025", QStringLiteral("F4ABC"), QStringLiteral("F4ABC"), false},
        {"never updated", "", QStringLiteral("F4ABC"), QStringLiteral("F4ABC"), true},
        {"not a date", "yesterday", QStringLiteral("F4ABC"), QStringLiteral("F4ABC"), true},
    };
    for (const Case& c : cases) {
        QByteArray file = "[Form_setup_activator]\r\nStn_Callsign=f4abc\r\n";
        if (!c.date.isEmpty())
            file += "[REF_KORU]\r\nDate_MAJ=" + c.date + "\r\n";
        Started s(file);
        s.t.clock.utc = QDateTime(QDate(2025, 6, 1), QTime(0, 0), Qt::UTC);
        s.t.dialogs.inputAnswers = {c.answer};
        s.t.dialogs.questionAnswers = {BtnNo};
        s.load();
        EXPECT_EQ(s.t.dialogs.texts(QStringLiteral("input")),
                  QStringList{QStringLiteral("Station Callsign|You may modify the station callsign")})
            << c.name;
        EXPECT_EQ(s.t.prog.station.value().StationCall, c.call) << c.name;
        EXPECT_EQ(s.t.dialogs.texts(QStringLiteral("question")).size(), c.reminded ? 1 : 0) << c.name;
        // No is the answer: the date stays as it was.
        s.save();
        EXPECT_EQ(s.file().Date_MAJ, ParseSettingsDate(QString::fromLatin1(c.date))) << c.name;
    }
}

TEST(SettingsWindows, LoaderStoppedPartWayLeavesTheRestOfTheFileAsItWas)
{
    Started s(SettingsFile());
    const StoredSettings before = s.file();
    // The callsign prompt fails: the columns, spots, keyer and date are never loaded.
    s.t.dialogs.onShow = [](const FakeDialogs::Shown& shown) {
        if (shown.kind == QStringLiteral("input"))
            throw TarvekError(QStringLiteral("prompt failed"));
    };
    EXPECT_THROW(s.load(), TarvekError);
    s.t.dialogs.onShow = nullptr;
    // Meanwhile the program's columns are in some other state.
    s.t.prog.columns.Grid_column_checked.fill(false);
    s.t.prog.columns.Grid_column_widths.fill(0);
    s.save();
    const StoredSettings after = s.file();
    EXPECT_EQ(after.columns, before.columns);
    EXPECT_EQ(after.Messages, before.Messages);
    EXPECT_EQ(after.PortKeyer, before.PortKeyer);
    EXPECT_EQ(after.CwSpeed, before.CwSpeed);
    EXPECT_EQ(after.SpotsOn, before.SpotsOn);
    EXPECT_EQ(after.Date_MAJ, before.Date_MAJ);
    EXPECT_EQ(after.StationCall, before.StationCall);
    // What was loaded before the failure is written from the program.
    EXPECT_EQ(after.Operator, QStringLiteral("F4ABC"));
    EXPECT_EQ(after.LNG, 2);

    // What the operator confirms in the set-up window is saved from then on.
    s.get<TForm_setup_activator>()->Edit_Stn_CALLSIGN->setText(QStringLiteral("G4XYZ"));
    s.get<TForm_setup_activator>()->BitBtnOK->click();
    s.save();
    EXPECT_EQ(s.file().StationCall, QStringLiteral("G4XYZ"));
    EXPECT_EQ(s.file().columns, before.columns);
}

TEST(SettingsWindows, MenuChoicesAreSavedWhenStartUpLoadedNothing)
{
    Started s(SettingsFile());
    const StoredSettings before = s.file();
    // Start-up stopped before the loader: the language and the protected level the operator
    // then chooses are saved, and everything else stays as the file held it.
    s.w->Form2->Cseck1->trigger();
    s.t.dialogs.inputAnswers = {QString()};
    s.w->Form2->Label_stationClick();
    s.save();
    const StoredSettings after = s.file();
    EXPECT_EQ(after.LNG, 4);
    EXPECT_EQ(after.Mode_fnt, 0);
    EXPECT_EQ(after.Operator, before.Operator);
    EXPECT_EQ(after.columns, before.columns);
}

TEST(SettingsWindows, ColumnChooserOkKeepsHiddenColumnsOverARestart)
{
    {
        Started s("[REF_KORU]\r\nDate_MAJ=20/05/2025\r\n");
        s.load();
        s.get<TForm_setup_grille>()->CheckBoxes[13]->setChecked(false);
        s.get<TForm_setup_grille>()->CheckBoxes[18]->setChecked(false);
        s.get<TForm_setup_grille>()->BitBtn_OK->click();
        // The next start reads it from the same folder.
        const QByteArray saved = s.t.dir.read(QStringLiteral("Cfg/TARVEK.ini"));
        Started again(saved);
        again.load();
        for (int col : {13, 18}) {
            EXPECT_FALSE(again.t.prog.columns.Grid_column_checked[std::size_t(col)]) << col;
            EXPECT_FALSE(again.get<TForm_setup_grille>()->CheckBoxes[std::size_t(col)]->isChecked()) << col;
        }
        EXPECT_TRUE(again.t.prog.columns.Grid_column_checked[12]);
    }
}

TEST(SettingsWindows, DeliveredNamesFileIsPromotedAfterTheQuestion)
{
    Started s("[REF_KORU]\r\nDate_MAJ=20/05/2025\r\n");
    s.t.dir.write(QStringLiteral("Cfg/KORUNames.XDT"), "F4ABC;JEAN\r\n");
    s.t.dir.write(QStringLiteral("Cfg/KORUNames.TMP"), "G4XYZ;JOHN\r\n");
    s.t.dir.write(QStringLiteral("Summits/summitslist.csv"), "KORU Summits List (Date=01/06/2025)\r\n");
    s.t.dialogs.questionAnswers = {BtnYes};
    s.load();
    EXPECT_EQ(s.t.dialogs.texts(QStringLiteral("question")), QStringList{s.t.prog.msg.Msg_XDTfile});
    EXPECT_EQ(s.t.dir.read(QStringLiteral("Cfg/KORUNames.XDT")), "G4XYZ;JOHN\r\n");
    EXPECT_FALSE(QFileInfo::exists(s.t.prog.folders.CfgDir + "KORUNames.TMP"));
    EXPECT_EQ(s.w->Form2->Label_MAJ->text(), QStringLiteral("Date=01/06/2025"));
}

// A damaged names file is said at start, with its name and what is wrong, and left as it is.
TEST(SettingsWindows, DamagedNamesFileIsSaidAtStart)
{
    Started s("[REF_KORU]\r\nDate_MAJ=20/05/2025\r\n");
    const QByteArray garbage = NoiseBytes(4000);
    s.t.dir.write(QStringLiteral("Cfg/KORUNames.XDT"), garbage);
    s.load();
    const QStringList messages = s.t.dialogs.texts(QStringLiteral("message"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("KORUNames.XDT is not a text file"))) << messages[0].toStdString();
    EXPECT_EQ(s.t.dir.read(QStringLiteral("Cfg/KORUNames.XDT")), garbage);
}

// A language file of random bytes is said at start, with its name and in its language, and the
// windows and the callsign prompt show the language's built-in texts, not "??".
TEST(SettingsWindows, DamagedLanguageFileIsSaidAtStart)
{
    Started s("[REF_KORU]\r\nDate_MAJ=20/05/2025\r\n");
    const QByteArray garbage = NoiseBytes(64 * 1024);
    s.t.dir.write(QStringLiteral("Lng/F_F.ini"), garbage);
    s.load();
    const QStringList messages = s.t.dialogs.texts(QStringLiteral("message"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("F_F.ini n'est pas un fichier texte du programme")))
        << messages[0].toStdString();
    const QString title = s.w->Form2->windowTitle();
    EXPECT_TRUE(title.startsWith(QStringLiteral("TARVEK : carnet de trafic KORU et WWFF  Version: "))) << title.toStdString();
    EXPECT_EQ(s.w->Form2->Label_Saisie->text(), QStringLiteral("Saisie rapide"));
    EXPECT_EQ(s.t.dialogs.texts(QStringLiteral("input")),
              QStringList{QStringLiteral("Indicatif de la station|Vous pouvez modifier l'indicatif de la station")});
    EXPECT_EQ(s.t.dir.read(QStringLiteral("Lng/F_F.ini")), garbage);
}

// A settings file larger than one can be is not read: the start says so and goes on with the
// defaults; the next save keeps the file aside and writes the settings anew.
TEST(SettingsWindows, HugeSettingsFileIsSaidAndKeptAsideAtTheNextSave)
{
    Started s;
    const QString path = s.t.prog.folders.CfgDir + kSettingsFileName;
    {
        QFile f(s.t.dir.write(QStringLiteral("Cfg/TARVEK.ini"), "[Langue]\r\nLNG=2\r\n[Mode_fnt]\r\nMode=2\r\n"));
        ASSERT_TRUE(f.resize(100 * 1024 * 1024));
    }
    s.load();
    const QStringList messages = s.t.dialogs.texts(QStringLiteral("message"));
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("TARVEK.ini is 100 MB, larger than the 4 MB such a file can be: "
                                                      "it is not read. The settings start from their defaults")))
        << messages[0].toStdString();
    EXPECT_EQ(s.t.prog.LNG, 1);
    EXPECT_EQ(s.t.prog.flags.Mode_fnt, 0);
    const QDateTime modified = QFileInfo(path).lastModified();

    s.save();
    EXPECT_EQ(QFileInfo(BackupPath(path, modified)).size(), 100 * 1024 * 1024);
    EXPECT_LT(QFileInfo(path).size(), 64 * 1024);
    EXPECT_EQ(s.file().LNG, 1);
}

TEST(SettingsWindows, SpotWindowOpensWhenItWasOnAndTheComputerIsOnline)
{
    Started s("[KORUWATCH]\r\nOn_OFF=1\r\nNbr_Spots=1\r\n[REF_KORU]\r\nDate_MAJ=20/05/2025\r\n");
    s.web.online = true;
    s.load();
    EXPECT_TRUE(s.get<TForm_Spots>()->isVisible());
    EXPECT_TRUE(s.w->Form2->KORUWATCH1->isChecked());
    s.save();
    EXPECT_TRUE(s.file().SpotsOn);
    EXPECT_EQ(s.file().NbrSpots, 1);
    // Closing the window turns the setting off.
    s.get<TForm_Spots>()->close();
    s.save();
    EXPECT_FALSE(s.file().SpotsOn);
}

TEST(SettingsWindows, ReminderAnsweredYesRunsTheUpdateWhichStoresItsDate)
{
    Started s("[REF_KORU]\r\nDate_MAJ=15/03/2025\r\n");
    s.t.dir.write(QStringLiteral("Cfg/Installation.ini"), "[Web]\nSummitListAddress=https://example.invalid/summitslist.csv\n");
    s.t.clock.utc = QDateTime(QDate(2025, 6, 1), QTime(9, 0), Qt::UTC);
    s.t.dialogs.questionAnswers = {BtnYes};
    s.load();
    EXPECT_EQ(s.t.dialogs.texts(QStringLiteral("question")),
              QStringList{QStringLiteral("Your last Ref KORU update was on 15/03/2025\n\rDo you want to update it now ?")});
    // Offline: the attempt is dated all the same, and the settings are saved at once.
    EXPECT_EQ(s.t.dialogs.texts(QStringLiteral("message")), QStringList{kNoInternetText});
    EXPECT_EQ(s.file().Date_MAJ, QDate(2025, 6, 1));
}

TEST(SettingsWindows, EveryPlaceThatSavesWritesTheFile)
{
    struct Case {
        const char* name;
        std::function<void(Started&)> act;
    } cases[] = {
        {"thanks window's OK", [](Started& s) { s.get<TForm_merci>()->Button1->click(); }},
        {"column chooser's OK", [](Started& s) { s.get<TForm_setup_grille>()->BitBtn_OK->click(); }},
        {"new log name",
         [](Started& s) {
             s.t.dialogs.inputAnswers = {QStringLiteral("summit1")};
             s.w->Form2->BitBtn_nouveau_nom->click();
         }},
    };
    for (const Case& c : cases) {
        Started s("[REF_KORU]\r\nDate_MAJ=20/05/2025\r\n");
        s.load();
        s.t.prog.station.setOperator(QStringLiteral("F4ABC"));
        c.act(s);
        EXPECT_EQ(s.file().Operator, QStringLiteral("F4ABC")) << c.name;
        EXPECT_TRUE(s.t.dialogs.texts(QStringLiteral("error")).isEmpty()) << c.name;
    }
}

TEST(SettingsWindows, WindowPlacesComeBackWithinTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QByteArray file = "[Windows]\r\nForm4W=300\r\nForm4T=40\r\nForm4L=30\r\nForm4H=200\r\n"
                            "Form_SpotsW=500\r\nForm_SpotsT=" + QByteArray::number(screen.bottom() + 500) +
                            "\r\nForm_SpotsL=" + QByteArray::number(screen.right() + 1000) + "\r\nForm_SpotsH=200\r\n"
                            "[REF_KORU]\r\nDate_MAJ=20/05/2025\r\n";
    Started s(file);
    s.load();
    EXPECT_EQ(s.get<TForm4>()->pos(), QPoint(30, 40));
    EXPECT_EQ(s.get<TForm4>()->size(), QSize(300, 200));
    // Saved on a monitor that is gone: whole on the screen, at its size.
    const QRect spots(s.get<TForm_Spots>()->pos(), s.get<TForm_Spots>()->size());
    EXPECT_EQ(spots.size(), QSize(500, 200));
    EXPECT_TRUE(screen.contains(spots)) << spots.x() << "," << spots.y();
    // A window the file does not place keeps its own place, and a save leaves it out.
    s.save();
    EXPECT_FALSE(s.file().windows[std::size_t(StoredWindow::Form_setup_grille)]);
    EXPECT_EQ(s.file().windows[std::size_t(StoredWindow::Form4)], (WindowPlace{300, 40, 30, 200}));
}

// The raw value of a key in the settings file, as the file holds it.
QString RawSetting(const Started& s, const char* section, const char* key)
{
    IniFile ini(s.t.prog.folders.CfgDir + kSettingsFileName, IniCodec::Cp1252);
    ini.load();
    return ini.readString(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("<none>"));
}

// A stored mode or band position outside its list chooses the list's first item: the next QSO
// has a band and a mode, and no position outside a list is written back.
TEST(SettingsWindows, StoredModeAndBandPositionsOutsideTheListsChooseTheFirstItems)
{
    struct Case {
        const char* name;
        const char* modePos;
        const char* bandPos;
    } cases[] = {
        {"no selection saved", "-1", "-1"},
        {"past the end", "16", "99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Started s(QByteArray("[Combo_MODE]\r\nPos=") + c.modePos + "\r\n[Combo_band]\r\nPos=" + c.bandPos +
                  "\r\n[REF_KORU]\r\nDate_MAJ=20/05/2025\r\n");
        s.load();
        TForm2& entry = *s.w->Form2;
        EXPECT_EQ(entry.ComboBox_mode->currentText(), QStringLiteral("AM"));
        EXPECT_EQ(entry.ComboBox_band->currentText(), QStringLiteral("160m"));
        EXPECT_EQ(s.get<TForm4>()->ComboBox_Mode_zoom->currentIndex(), 0);
        EXPECT_EQ(s.get<TForm4>()->ComboBox_Bande_zoom->currentIndex(), 0);
        EXPECT_EQ(s.t.prog.bandMode.LastModeIndex, 0);
        EXPECT_EQ(s.t.prog.bandMode.LastBandIndex, 0);

        QTest::keyClicks(entry.Edit_Saisie, QStringLiteral("G4XYZ"));
        QTest::keyClick(entry.Edit_Saisie, Qt::Key_Return);
        ASSERT_EQ(s.t.prog.log.qsoCount(), 1);
        EXPECT_EQ(s.t.prog.log.cell(TLogColumn::mode, 1), QStringLiteral("AM"));
        EXPECT_EQ(s.t.prog.log.cell(TLogColumn::band, 1), QStringLiteral("160M"));

        s.save();
        EXPECT_EQ(RawSetting(s, "Combo_MODE", "Pos"), QStringLiteral("0"));
        EXPECT_EQ(RawSetting(s, "Combo_band", "Pos"), QStringLiteral("0"));
    }
}

// The keyer's port is the operator's choice only: a first start chooses none and saves none,
// and a later start with no port name keeps the keyer closed without a word.
TEST(SettingsWindows, KeyerPortStaysUnchosenUntilTheOperatorChoosesOne)
{
    QByteArray saved;
    {
        Started first; // no settings file; ports ttyS0 and ttyUSB0 are present
        first.load();
        EXPECT_TRUE(first.get<TForm_setup_activator>()->ComboBox_com_keyer->currentText().isEmpty());
        first.save();
        EXPECT_EQ(RawSetting(first, "KEYER", "Port_Keyer"), QString());
        EXPECT_EQ(RawSetting(first, "KEYER", "Combo_Port"), QStringLiteral("0"));
        EXPECT_EQ(RawSetting(first, "KEYER", "ON_OFF"), QStringLiteral("0"));
        saved = first.t.dir.read(QStringLiteral("Cfg/TARVEK.ini"));
    }
    const QByteArray keyerOn = QByteArray(saved).replace("ON_OFF=0", "ON_OFF=1");
    for (const QByteArray& file : {saved, keyerOn}) {
        Started later(file);
        later.load();
        const bool on = file.contains("ON_OFF=1");
        SCOPED_TRACE(on ? "keyer stored on" : "keyer stored off");
        EXPECT_TRUE(later.get<TForm_setup_activator>()->ComboBox_com_keyer->currentText().isEmpty());
        EXPECT_EQ(later.get<TForm_setup_activator>()->CheckBox_Keyer_on->isChecked(), on);
        EXPECT_FALSE(later.lines.portOpen);
        EXPECT_TRUE(later.t.dialogs.texts(QStringLiteral("message")).isEmpty());
        later.save();
        EXPECT_EQ(RawSetting(later, "KEYER", "Port_Keyer"), QString());
    }
}

// The width a line edit has for its text: inside its frame, less its text margins and the 2
// pixels it keeps free on each side of the text.
int TextRoom(const QLineEdit* e)
{
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e);
    opt.state |= QStyle::State_Sunken;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    const QMargins m = e->textMargins();
    return r.width() - m.left() - m.right() - 2 * 2;
}

// Whatever size the settings file gives the station set-up window, each of its fields shows a
// whole value: the widest letter 15 times for a callsign, 6 times for a locator.
TEST(SettingsWindows, StationSetUpFieldsShowWholeValuesAtEveryStoredSize)
{
    struct Case {
        const char* name;
        QByteArray windows; // the set-up window's keys
    } cases[] = {
        {"no size stored", ""},
        {"the usual size", "Form_setup_activatorW=880\r\nForm_setup_activatorT=400\r\nForm_setup_activatorL=420\r\n"
                           "Form_setup_activatorH=300\r\n"},
        {"small", "Form_setup_activatorW=200\r\nForm_setup_activatorH=100\r\n"},
        {"one pixel", "Form_setup_activatorW=1\r\nForm_setup_activatorH=1\r\n"},
        {"narrow and tall", "Form_setup_activatorW=300\r\nForm_setup_activatorH=2000\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Started s("[Windows]\r\n" + c.windows + "[REF_KORU]\r\nDate_MAJ=20/05/2025\r\n");
        s.load();
        TForm_setup_activator& setup = *s.get<TForm_setup_activator>();
        setup.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&setup));
        const std::pair<QLineEdit*, int> fields[] = {{setup.Edit_op_A, 15},
                                                     {setup.Edit_Stn_CALLSIGN, 15},
                                                     {setup.Edit_monloc, 6}};
        for (const auto& [edit, characters] : fields) {
            const QString value(characters, u'W');
            EXPECT_GE(TextRoom(edit), edit->fontMetrics().horizontalAdvance(value))
                << edit->objectName().toStdString() << " is " << edit->width() << " pixels wide";
        }
        setup.hide();
    }
}

} // namespace
