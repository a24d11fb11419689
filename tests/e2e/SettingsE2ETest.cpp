// What the operator sets survives a restart: station data typed in the set-up window, a keyer
// memory, a tag choice and the language, set in a first run, are back in the second, and the
// station callsign prompt offers the stored callsign.
#include "E2eSupport.h"
#include "core/files/WorkFile.h"
#include "platform/IniFile.h"
#include "settings/StoredSettings.h"
#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

const QString kEntry = QStringLiteral("Form2");
const QString kGrid = QStringLiteral("Form_Grille");
const QString kSetup = QStringLiteral("Form_setup_activator");

const QByteArray kSummits = "KORU Summits List (Date=01/01/2025)\r\n"
                            "SummitCode;SummitName;AltM; LOCATOR;Points;Validfrom;Validto\r\n"
                            "F/AM-001;Mont Aiguille;2087m;JN25TF;10pts;01/01/2000;31/12/2099;\r\n";

class SettingsE2E : public ProgramE2ETest {
protected:
    // Answers the start-up questions: the callsign prompt with the text typed and Enter, the
    // reminder with No; returns the entry window.
    QString startProgram(const QString& typed)
    {
        p = prog.start();
        const QString prompt = prog.waitForStartupDialog(*p);
        if (prompt.isEmpty()) {
            ADD_FAILURE() << "no station callsign prompt";
            return {};
        }
        if (!typed.isEmpty())
            prog.typeIntoWindow(prompt, typed);
        prog.keyToWindow(prompt, QStringLiteral("Return"));
        if (!prog.waitForWindowGone(*p, prompt)) {
            ADD_FAILURE() << "the prompt stayed open";
            return {};
        }
        // The summit list was never updated: the reminder comes, and No is the answer.
        const QString reminder = prog.waitForStartupDialog(*p);
        if (reminder.isEmpty()) {
            ADD_FAILURE() << "no summit-list reminder";
            return {};
        }
        prog.keyToWindow(reminder, QStringLiteral("Escape"));
        const QStringList main = prog.waitForMainWindows(*p);
        if (main.size() != 2) {
            ADD_FAILURE() << "the two main windows did not show";
            return {};
        }
        // The log grid window has a size of its own; the entry window is the other one.
        const QSize gridSize = mirror.shownSize(kGrid);
        for (const QString& id : main)
            if (prog.windowSize(id) != gridSize)
                return id;
        ADD_FAILURE() << "no entry window";
        return {};
    }

    StoredSettings settingsFile() const
    {
        IniFile ini(prog.folder() + QStringLiteral("Cfg/TARVEK.ini"), IniCodec::Cp1252);
        ini.load();
        return ReadStoredSettings(ini);
    }
};

TEST_F(SettingsE2E, StationDataMemoryTagAndLanguageSurviveARestart)
{
    prog.write(QStringLiteral("Summits/Summits_REF.csv"), kSummits);
    mirror.write(QStringLiteral("Summits/Summits_REF.csv"), kSummits);

    // First run: a callsign typed in lower case at the prompt.
    QString entry = startProgram(QStringLiteral("f4abc/p"));
    ASSERT_FALSE(entry.isEmpty());

    // Setup > Station: operator, own locator, the WWFF tag's next choice, memory F1.
    QStringList known = prog.visibleWindows(*p);
    ASSERT_TRUE(menuItem(entry, kEntry, QStringLiteral("Setup1"), 1));
    const QString setup = prog.waitForNewWindow(*p, known, QStringLiteral("Setup"));
    ASSERT_FALSE(setup.isEmpty()) << "the set-up window did not open";
    ASSERT_TRUE(clickControl(setup, kSetup, QStringLiteral("Edit_op_A")));
    prog.type(QStringLiteral("F4ABC"));
    ASSERT_TRUE(clickControl(setup, kSetup, QStringLiteral("Edit_monloc")));
    prog.type(QStringLiteral("JN18EU"));
    ASSERT_TRUE(clickControl(setup, kSetup, QStringLiteral("ComboBox_TAG_WFF")));
    prog.keys(QStringLiteral("Down"));
    // The memories show while the keyer is on (here without a port); the mirror follows.
    ASSERT_TRUE(clickControl(setup, kSetup, QStringLiteral("CheckBox_Keyer_on")));
    QCheckBox* mirrorKeyer = mirror.window(kSetup)->findChild<QCheckBox*>(QStringLiteral("CheckBox_Keyer_on"));
    ASSERT_TRUE(mirrorKeyer);
    mirrorKeyer->click();
    ASSERT_TRUE(clickControl(setup, kSetup, QStringLiteral("StringGrid_memoires")));
    prog.keys(QStringLiteral("ctrl+Home Down Right"));
    prog.type(QStringLiteral("CQ DE F4ABC"));
    prog.keys(QStringLiteral("Return"));
    ASSERT_TRUE(clickControl(setup, kSetup, QStringLiteral("BitBtnOK")));
    ASSERT_TRUE(prog.waitForWindowGone(*p, setup)) << "the set-up window stayed open";

    // Langues > English.
    ASSERT_TRUE(menuItem(entry, kEntry, QStringLiteral("Langues1"), 2));
    prog.keyToWindow(entry, QStringLiteral("alt+q"));
    ASSERT_TRUE(WaitForExit(*p)) << "Quit did not end the program";

    const StoredSettings first = settingsFile();
    EXPECT_EQ(first.Operator, QStringLiteral("F4ABC"));
    EXPECT_EQ(first.StationCall, QStringLiteral("F4ABC/P"));
    EXPECT_EQ(first.MyLocator, QStringLiteral("JN18EU"));
    ASSERT_TRUE(first.lists[std::size_t(StoredList::TagWff)]);
    const SavedList wff = *first.lists[std::size_t(StoredList::TagWff)];
    EXPECT_EQ(wff.pos, 1);
    EXPECT_EQ(wff.items.value(1), QStringLiteral("<COMMENT>"));
    EXPECT_EQ(first.Messages[0], QStringLiteral("CQ DE F4ABC"));
    EXPECT_EQ(first.LNG, 2);
    EXPECT_TRUE(first.KeyerOn);

    // Second run: Enter at the prompt keeps what it offers; one QSO, then Quit.
    entry = startProgram(QString());
    ASSERT_FALSE(entry.isEmpty());
    prog.typeIntoWindow(entry, QStringLiteral("f/am-001"));
    prog.keyToWindow(entry, QStringLiteral("Return"));
    prog.typeIntoWindow(entry, QStringLiteral("g4xyz"));
    prog.keyToWindow(entry, QStringLiteral("Return"));
    prog.keyToWindow(entry, QStringLiteral("alt+q"));
    ASSERT_TRUE(WaitForExit(*p)) << "Quit did not end the program";

    // The QSO carries the station data of the first run.
    QFile adif(prog.folder() + QStringLiteral("Files/Activator/noname.adi"));
    ASSERT_TRUE(adif.open(QIODevice::ReadOnly)) << "no ADIF file written at close";
    const QByteArray text = adif.readAll();
    EXPECT_TRUE(text.contains("<STATION_CALLSIGN:7>F4ABC/P")) << text.toStdString();
    EXPECT_TRUE(text.contains("<OPERATOR:5>F4ABC")) << text.toStdString();
    // Everything came back and was written again as it was.
    const StoredSettings second = settingsFile();
    EXPECT_EQ(second.StationCall, first.StationCall);
    EXPECT_EQ(second.Operator, first.Operator);
    EXPECT_EQ(second.lists, first.lists);
    EXPECT_EQ(second.Messages, first.Messages);
    EXPECT_EQ(second.LNG, first.LNG);
}

// Setup > band plan > OK without a change keeps the band chosen: the next QSO is logged and
// exported with it, and the settings file keeps its position.
TEST_F(SettingsE2E, BandPlanEditorClosedWithoutAChangeKeepsTheBand)
{
    prog.write(QStringLiteral("Summits/Summits_REF.csv"), kSummits);
    mirror.write(QStringLiteral("Summits/Summits_REF.csv"), kSummits);
    const QString entry = startProgram(QStringLiteral("F4ABC"));
    ASSERT_FALSE(entry.isEmpty());
    // The own summit gives the own locator; Enter takes the focus to the entry line.
    prog.typeIntoWindow(entry, QStringLiteral("f/am-001"));
    prog.keyToWindow(entry, QStringLiteral("Return"));

    const QStringList known = prog.visibleWindows(*p);
    ASSERT_TRUE(menuItem(entry, kEntry, QStringLiteral("Setup1"), 2));
    const QString editor = prog.waitForNewWindow(*p, known, QStringLiteral("Plan de bandes"));
    ASSERT_FALSE(editor.isEmpty()) << "the band-plan editor did not open";
    ASSERT_TRUE(clickControl(editor, QStringLiteral("Form_band"), QStringLiteral("BitBtn_fermeture")));
    ASSERT_TRUE(prog.waitForWindowGone(*p, editor)) << "the band-plan editor stayed open";

    prog.typeIntoWindow(entry, QStringLiteral("g4xyz"));
    prog.keyToWindow(entry, QStringLiteral("Return"));
    prog.keyToWindow(entry, QStringLiteral("alt+q"));
    ASSERT_TRUE(WaitForExit(*p)) << "Quit did not end the program";

    const QString dir = prog.folder();
    const std::vector<LogTable::Row> rows = ReadWorkFile(dir + QStringLiteral("Files/noname.wrk")).rows;
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0][TLogColumn::His_Call], QStringLiteral("G4XYZ"));
    EXPECT_EQ(rows[0][TLogColumn::band], QStringLiteral("160M"));
    // The strict reader takes the record: a band from the enumeration.
    const QJsonArray qsos =
        ReadWithClient(QStringLiteral("tcadif"), dir + QStringLiteral("Files/Activator/noname.adi")).object()[QStringLiteral("qsos")].toArray();
    ASSERT_EQ(qsos.size(), 1);
    EXPECT_EQ(qsos[0].toObject()[QStringLiteral("BAND")].toString().toUpper(), QStringLiteral("160M"));
    const QJsonArray csv = ReadWithClient(QStringLiteral("csv"), dir + QStringLiteral("Files/Activator/noname.csv")).array();
    ASSERT_EQ(csv.size(), 2);
    EXPECT_EQ(csv[1].toArray()[5].toString(), QStringLiteral("1.8MHz"));

    IniFile ini(dir + QStringLiteral("Cfg/TARVEK.ini"), IniCodec::Cp1252);
    ini.load();
    EXPECT_EQ(ini.readString(QStringLiteral("Combo_band"), QStringLiteral("Pos"), QString()), QStringLiteral("0"));
}

// Under a window manager each start-up question is the top window and takes the keyboard.
TEST_F(SettingsE2E, StartUpQuestionsAreOnTopUnderAWindowManager)
{
    WindowManager wm(x);
    ASSERT_TRUE(wm.ok()) << "openbox could not start";
    p = prog.start();
    for (const char* question : {"station callsign", "summit-list reminder"}) {
        const QString box = prog.waitForStartupDialog(*p);
        ASSERT_FALSE(box.isEmpty()) << question;
        QStringList stack;
        EXPECT_TRUE(wm.waitUntilTopAndActive(box, 5000, &stack))
            << question << ": stacking " << stack.join(u' ').toStdString() << ", active "
            << wm.activeWindow().toStdString();
        // Answered by the keyboard as it stands.
        prog.keys(QStringLiteral("Escape"));
        ASSERT_TRUE(prog.waitForWindowGone(*p, box)) << question;
    }
    ASSERT_EQ(prog.waitForMainWindows(*p).size(), 2);
    prog.keyToWindows(*p, QStringLiteral("alt+q"));
    ASSERT_TRUE(WaitForExit(*p));
    EXPECT_EQ(p->exitCode(), 0);
}

} // namespace
