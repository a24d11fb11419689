// The entry window's ADIF and CSV buttons offscreen: the file chosen, the replace-or-append
// question, the log grid and statistics windows following the import, the controls taking over
// from the last QSO, and an error in the middle of a file.
#include "support/WindowSupport.h"
#include "app/Windows.h"
#include "core/lookups/CountryTable.h"
#include "core/log/LogRow.h"
#include "core/windows/EntryWindow.h"
#include "core/windows/LogGridWindow.h"
#include "core/windows/StatsWindow.h"
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

namespace C = TLogColumn;

const QByteArray kSummits = "KORU Summits List (Date=01/01/2025)\r\n"
                            "SummitCode;SummitName;AltM; LOCATOR;Points;Validfrom;Validto\r\n"
                            "F/AM-001;Mont Aiguille;2087m;JN25TF;10pts;01/01/2000;31/12/2099;\r\n"
                            "G/LD-001;Scafell Pike;978m;IO84HL;10pts;01/07/2002;31/12/2099;\r\n";

// One of the two import buttons with the file it reads and how the entry window continues.
struct Format {
    const char* name;
    bool adif;
    const char* file;     // below the program folder
    QByteArray content;   // two QSOs, the last on 05/03/2025 at 14:11, SSB on 20 m, own summit F/AM-001
    QByteArray broken;    // a file whose look-up fails in the middle
    int brokenLine;       // the line the error names
    const char* ownWwff;  // the own WWFF field after the import
};

const Format kFormats[] = {
    {"ADIF", true, "Files/Activator/summit_day.adi",
     "Exported for a test\r\n<EOH>\r\n"
     "<CALL:5>Q1AAA <QSO_DATE:8>20250305 <TIME_ON:4>1407 <BAND:3>40M <MODE:2>CW <OPERATOR:5>F4OWN "
     "<STATION_CALLSIGN:7>F4OWN/P <MY_KORU_REF:8>F/AM-001 <MY_SIG_INFO:8>FFF-0001 <EOR>\r\n"
     "<CALL:5>Q2BBB <QSO_DATE:8>20250305 <TIME_ON:6>141130 <BAND:3>20m <MODE:3>SSB <MY_KORU_REF:8>F/AM-001 "
     "<MY_SIG_INFO:8>FFF-0001 <EOR>\r\n",
     "<CALL:4>DL1A<EOR>\n<CALL:4>DL2B\n<MY_KORU_REF:8>F/AM-001<EOR>\n", 3, "FFF-0001"},
    {"CSV", false, "Files/summit_day.csv",
     "V2,F4OWN/P,F/AM-001,05/03/25,1407,7MHz,CW,Q1AAA,,\r\n"
     "V2,F4OWN/P,F/AM-001,05/03/25,1411,14MHz,SSB,Q2BBB,,\r\n",
     "V2,F4OWN/P,F/AM-001,05/03/25,1407,14MHz,CW,DL1A,,\nV2,F4OWN/P,F/AM-001,05/03/25,1408,14MHz,CW,DL2B,G/LD-001,\n",
     2, ""},
};

struct ImportWindows {
    TestProgram t;
    std::unique_ptr<::Windows> windows;
    TForm_Grille* grid = nullptr;
    TForm_stats* stats = nullptr;
    TForm2* entry = nullptr;
    explicit ImportWindows(int existingQsos)
    {
        t.dir.write("Summits/Summits_REF.csv", kSummits);
        t.dir.copyShipped("Cfg/CTY_WT.DAT"); // the program's start reads it
        LoadCountryFile(t.prog);
        windows = std::make_unique<::Windows>(t.prog);
        grid = &windows->get<TForm_Grille>();
        stats = &windows->get<TForm_stats>();
        entry = &windows->get<TForm2>();
        t.prog.msg.Msg_ecrasement = "Replace the log?";
        t.prog.msg.Msg_QTR = "Deferred entry";
        t.prog.station.setOperator("F4SET");
        t.prog.station.setStationCall("F4SET/P");
        t.prog.station.setTagText(TagCombo::MyKoru, "<MY_KORU_REF>");
        t.prog.station.setTagText(TagCombo::HisKoru, "<KORU_REF>");
        t.prog.station.setTagText(TagCombo::Wff, "<MY_SIG_INFO>");
        for (int i = 0; i < existingQsos; ++i)
            t.addQso({{C::His_Call, QStringLiteral("OLD%1").arg(i)}, {C::date, "01/01/2025"}, {C::time, "10:00"}});
        t.prog.names.set("mylog");
        entry->Label_nom_fichier->setText("mylog");
        entry->Edit_FFF->setText("FFF-9999");
        t.prog.flags.Analyse_faite = true;
        t.prog.flags.LogSaved = true;
        grid->Label_nombre_erreurs->show();
        grid->Label_nbr_err->show();
        stats->show();
        grid->setCurrentRow(1);
    }
    void click(const Format& f) { (f.adif ? entry->SpeedButton_Charger_ADIF : entry->SpeedButton_Charger_CSV)->click(); }
};

TEST(ImportWindows, ButtonsReplaceAppendOrChangeNothing)
{
    const struct {
        const char* name;
        int existing;
        std::optional<DlgButton> answer; // nothing: no question expected
        const char* file;                // "" cancels the open dialog; "missing" names no file
        int qsos;
        const char* logName;
        bool started; // the import began: error count hidden, statistics closed
        bool imported;
    } cases[] = {
        {"empty log, no question", 0, std::nullopt, "file", 2, "summit_day", true, true},
        {"replace", 3, BtnYes, "file", 2, "summit_day", true, true},
        {"append", 3, BtnNo, "file", 5, "mylog", true, true},
        {"cancel at the question", 3, BtnCancel, "file", 3, "mylog", false, false},
        {"cancel at the open dialog", 3, std::nullopt, "", 3, "mylog", false, false},
        {"missing file", 3, BtnYes, "missing", 3, "mylog", true, false},
    };
    for (const Format& fmt : kFormats) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(fmt.name) + ": " + c.name);
            ImportWindows w(c.existing);
            const QString path = w.t.dir.write(fmt.file, fmt.content);
            const QString chosen = QString::fromLatin1(c.file) == "file"      ? path
                                   : QString::fromLatin1(c.file) == "missing" ? w.t.dir.path() + "Files/nothere.adi"
                                                                              : QString();
            w.t.dialogs.openAnswers.push_back(chosen);
            if (c.answer)
                w.t.dialogs.questionAnswers.push_back(*c.answer);
            w.entry->move(100, 80);
            w.click(fmt);

            const Folders& dirs = w.t.prog.folders;
            EXPECT_EQ(w.t.dialogs.openFolders, QStringList{fmt.adif ? dirs.ActivatorDir : dirs.FilesDir});
            EXPECT_TRUE(w.t.dialogs.openFilters.value(0).contains(fmt.adif ? "*.ADI" : "*.CSV"));
            if (c.answer) {
                EXPECT_EQ(w.t.dialogs.texts("question"), QStringList{"Replace the log?"});
                const QRect frame = w.entry->frameGeometry();
                EXPECT_EQ(w.t.dialogs.questionPositions.at(0),
                          QPoint(frame.left() + frame.width() / 3, frame.top() + frame.height() / 2));
            } else {
                EXPECT_TRUE(w.t.dialogs.texts("question").isEmpty());
            }
            EXPECT_TRUE(w.t.dialogs.texts("error").isEmpty()) << w.t.dialogs.texts("error").join('|').toStdString();
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);

            const LogTable& log = w.t.prog.log;
            EXPECT_EQ(log.qsoCount(), c.qsos);
            EXPECT_EQ(w.t.prog.names.LogBaseName, c.logName);
            EXPECT_EQ(w.entry->Label_nom_fichier->text(), c.logName);
            EXPECT_EQ(w.grid->Label_nombre_erreurs->isHidden(), c.started);
            EXPECT_EQ(w.grid->Label_nbr_err->isHidden(), c.started);
            EXPECT_EQ(w.stats->isVisible(), !c.started);
            EXPECT_EQ(w.t.prog.flags.LogSaved, !c.imported);
            // The ADIF button always drops the analysis; the CSV one when rows came in.
            EXPECT_EQ(w.t.prog.flags.Analyse_faite, !fmt.adif && !c.imported);
            // The grid shows its trailing row after an import, and after the ADIF open dialog
            // was cancelled; otherwise the operator's row stays current.
            const bool dialogCancelled = QString::fromLatin1(c.file).isEmpty();
            EXPECT_EQ(w.grid->currentRow(), c.started || (fmt.adif && dialogCancelled) ? log.trailingRow() : 1);
            if (!c.imported) {
                EXPECT_EQ(log.cell(C::His_Call, 1), "OLD0");
                EXPECT_EQ(w.t.prog.station.value().Operator, "F4SET");
                EXPECT_EQ(w.entry->Edit_ref_KORU->text(), "");
                EXPECT_EQ(w.entry->Edit_FFF->text(), "FFF-9999");
                EXPECT_TRUE(w.t.prog.time.RealTimeMode);
                EXPECT_TRUE(w.t.dialogs.texts("message").isEmpty());
                continue;
            }
            const int first = c.qsos - 1;
            EXPECT_EQ(log.cell(C::His_Call, first), "Q1AAA");
            EXPECT_EQ(log.cell(C::nr, first), QString::number(first));
            EXPECT_EQ(log.cell(C::His_Call, first + 1), "Q2BBB");
            EXPECT_EQ(log.cell(C::band, first + 1), "20M");
            // The entry window continues one minute after the last QSO, on its band and mode,
            // from its own references.
            EXPECT_EQ(w.entry->DateTimePicker2->date(), QDate(2025, 3, 5));
            EXPECT_EQ(w.entry->DateTimePicker1->time(), QTime(14, 12));
            EXPECT_EQ(w.entry->ComboBox_mode->currentText(), "SSB");
            EXPECT_EQ(w.entry->ComboBox_band->currentText(), "20m");
            EXPECT_EQ(w.entry->Edit_ref_KORU->text(), "F/AM-001");
            EXPECT_EQ(w.entry->Edit_FFF->text(), fmt.ownWwff);
            EXPECT_EQ(w.t.prog.station.value().OwnLocator, "JN25TF");
            if (fmt.adif) {
                EXPECT_TRUE(w.t.prog.time.RealTimeMode);
                EXPECT_TRUE(w.entry->Timer2->isActive());
                EXPECT_EQ(w.t.prog.station.value().Operator, "F4OWN");
                EXPECT_EQ(w.t.prog.station.value().StationCall, "F4OWN/P");
            } else {
                EXPECT_FALSE(w.t.prog.time.RealTimeMode);
                EXPECT_FALSE(w.entry->Timer2->isActive());
                EXPECT_EQ(w.t.dialogs.texts("message"), QStringList{"Deferred entry"});
                EXPECT_EQ(w.t.prog.station.value().Operator, "F4SET");
            }
        }
    }
}

// After an import the grid shows the empty row the next QSO fills, also when the import made
// the log longer than the grid showed it before (replaced by a longer log, or appended to).
TEST(ImportWindows, GridShowsTheRowTheNextQsoFills)
{
    auto fileOf = [](bool adif, int qsos) {
        QByteArray text = adif ? "Exported for a test\r\n<EOH>\r\n" : "";
        for (int i = 0; i < qsos; ++i) {
            const QByteArray call = "Q" + QByteArray::number(1000 + i);
            const QByteArray time = QByteArray::number(1000 + i % 50);
            text += adif ? "<CALL:5>" + call + " <QSO_DATE:8>20250305 <TIME_ON:4>" + time +
                               " <BAND:3>20M <MODE:3>SSB <EOR>\r\n"
                         : "V2,F4OWN/P,F/AM-001,05/03/25," + time + ",14MHz,SSB," + call + ",,\r\n";
        }
        return text;
    };
    const struct {
        const char* name;
        int existing;
        std::optional<DlgButton> answer;
        int imported;
    } cases[] = {
        {"empty log", 0, std::nullopt, 80},
        {"short log replaced by a long one", 3, BtnYes, 80},
        {"long log appended to", 40, BtnNo, 40},
        {"long log replaced by a longer one", 40, BtnYes, 120},
    };
    for (const Format& fmt : kFormats) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(fmt.name) + ": " + c.name);
            ImportWindows w(c.existing);
            w.grid->resize(900, 380);
            w.grid->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w.grid));
            // The operator looks at the end of the log, as after a commit.
            w.grid->setCurrentRow(w.t.prog.log.trailingRow());
            QApplication::processEvents();
            w.t.dialogs.openAnswers.push_back(w.t.dir.write(fmt.file, fileOf(fmt.adif, c.imported)));
            if (c.answer)
                w.t.dialogs.questionAnswers.push_back(*c.answer);
            w.click(fmt);
            QApplication::processEvents();

            const int trailing = w.t.prog.log.trailingRow();
            ASSERT_EQ(w.t.prog.log.qsoCount(), c.imported + (c.answer == BtnNo ? c.existing : 0));
            EXPECT_EQ(w.grid->currentRow(), trailing);
            QTableView* g = w.grid->Grille_LOG;
            const QRect shown = g->visualRect(g->model()->index(trailing - 1, TLogColumn::nr));
            EXPECT_GE(shown.top(), 0);
            EXPECT_LE(shown.bottom(), g->viewport()->height() - 1);
        }
    }
}

// A CSV file with a quote that closes nowhere and modes given as their categories: the end of
// the import says both in one message, and the entry window takes the last QSO's mode.
TEST(ImportWindows, CsvImportSaysOnceWhatItReadInItsOwnWay)
{
    ImportWindows w(0);
    w.t.dialogs.openAnswers.push_back(
        w.t.dir.write("Files/own.csv", "V2,F4OWN/P,F/AM-001,05/03/25,1407,7MHz,OTHER,Q1AAA,,\"nice qso\n"
                                       "V2,F4OWN/P,F/AM-001,05/03/25,1411,14MHz,DATA,Q2BBB,,\n"));
    w.entry->SpeedButton_Charger_CSV->click();

    ASSERT_EQ(w.t.prog.log.qsoCount(), 2);
    EXPECT_EQ(w.t.prog.log.cell(C::mode, 1), "SSTV");
    EXPECT_EQ(w.t.dialogs.texts("message"),
              (QStringList{"Deferred entry",
                           "1 line(s) of the file open a double quote that does not close before the next QSO line or "
                           "the end of the file: from that quote on, each was read without quoting.\n\n"
                           "2 QSO(s) of the file give a mode category instead of a mode: they were logged with the "
                           "mode of the mode list, OTHER as SSTV, DATA as FT8."}));
    EXPECT_EQ(w.entry->ComboBox_mode->currentText(), "FT8");
}

TEST(ImportWindows, ErrorInTheMiddleNamesTheLineAndRestoresTheCursor)
{
    for (const Format& fmt : kFormats) {
        for (const DlgButton answer : {BtnNo, BtnYes}) {
            const bool append = answer == BtnNo;
            SCOPED_TRACE(std::string(fmt.name) + (append ? ": append" : ": replace"));
            ImportWindows w(3);
            // The second QSO's summit look-up needs the summit folder, which is gone.
            QDir(w.t.prog.folders.SummitsDir).removeRecursively();
            w.t.dialogs.openAnswers.push_back(w.t.dir.write(fmt.file, fmt.broken));
            w.t.dialogs.questionAnswers.push_back(answer);
            w.click(fmt);

            const QStringList errors = w.t.dialogs.texts("error");
            ASSERT_EQ(errors.size(), 1);
            EXPECT_TRUE(errors[0].contains(QStringLiteral("line %1").arg(fmt.brokenLine))) << errors[0].toStdString();
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
            // Appending keeps the QSO read before the error; replacing leaves the log as it was.
            const LogTable& log = w.t.prog.log;
            EXPECT_EQ(log.qsoCount(), append ? 4 : 3);
            EXPECT_EQ(log.cell(C::His_Call, 1), "OLD0");
            EXPECT_EQ(log.cell(C::His_Call, 4), append ? "DL1A" : "");
            EXPECT_EQ(w.t.prog.names.LogBaseName, "mylog");
            EXPECT_EQ(w.entry->Label_nom_fichier->text(), "mylog");
            EXPECT_EQ(w.grid->currentRow(), log.trailingRow());
            EXPECT_FALSE(w.t.prog.flags.Analyse_faite);
            EXPECT_EQ(w.entry->Edit_ref_KORU->text(), "");
        }
    }
}

} // namespace
