// The statistics window: the grid the Stats button fills, and the
// printout read back from a PDF file.
#include "support/WindowSupport.h"
#include "app/Windows.h"
#include "core/lookups/CountryTable.h"
#include "core/windows/EntryWindow.h"
#include "core/windows/StatsWindow.h"
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

const QByteArray kCountryFile = "# ADIF 101\r\n"
                                "Alphaland:                14:  27:  EU:   1.00:    2.00:    -1.0:  *AL:\r\n"
                                "    AL,AL1(14)[27],AL2[28];\r\n"
                                "# ADIF 105\r\n"
                                "Betaland:                 14:  28:  EU:   1.00:    2.00:    -1.0:  BE:\r\n"
                                "    BE;\r\n"
                                "# ADIF 110\r\n"
                                "Gammaland:                 5:   8:  NA:   1.00:    2.00:    -1.0:  GA:\r\n"
                                "    GA;\r\n";

namespace C = TLogColumn;

// The entry window and the statistics window wired as in the program, on a country file.
struct StatsFixture {
    TestProgram t;
    std::unique_ptr<::Windows> windows;
    TForm_stats* stats = nullptr;
    TForm2* entry = nullptr;
    explicit StatsFixture(const QByteArray& countryFile = "#\r\n#\r\n#\r\n#\r\n" + kCountryFile)
    {
        t.dir.write(QStringLiteral("Cfg/CTY_WT.DAT"), countryFile);
        LoadCountryFile(t.prog); // as the program's start does
        windows = std::make_unique<::Windows>(t.prog);
        stats = &windows->get<TForm_stats>();
        entry = &windows->get<TForm2>();
    }
    void qso(const QString& band, const QString& call) { t.addQso({{C::band, band}, {C::His_Call, call}}); }
    void clickStats() { QTest::mouseClick(entry->SpeedButton_stats, Qt::LeftButton); }

    // Every filled cell of the window's grid as "column,row=text", row by row.
    QStringList filledCells() const
    {
        QStringList out;
        const QTableWidget* g = stats->StringGrid_Stats;
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 0; c < g->columnCount(); ++c)
                if (const QTableWidgetItem* i = g->item(r, c); i && !i->text().isEmpty())
                    out << QStringLiteral("%1,%2=%3").arg(c).arg(r).arg(i->text());
        return out;
    }

    // Prints through the print dialog to a PDF file and returns its text (empty when nothing
    // was printed).
    QString printToPdf()
    {
        const QString pdf = t.dir.path() + QStringLiteral("stats.pdf");
        t.dialogs.printAnswer = [pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        QTest::mouseClick(stats->SpeedButton_print, Qt::LeftButton);
        if (!QFile::exists(pdf))
            return {};
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            ADD_FAILURE() << "pdftotext (poppler-utils) could not read the printout: " << p.errorString().toStdString();
            return {};
        }
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST(StatsWindow, StatsButtonFillsTheGridAndShowsTheWindow)
{
    StatsFixture f;
    EXPECT_FALSE(f.stats->isVisible());
    EXPECT_EQ(f.stats->Label_Summit->text(), "__");
    f.entry->Edit_ref_KORU->setText(QStringLiteral("F/AM-330"));
    f.qso("20M", "AL2XYZ");
    f.qso("20M", "BE1A/P");
    f.qso("40M", "GA7ZZ");
    f.qso("", "AL1QQ");  // no band: counts in the QSOs and the prefixes only
    f.qso("40M", "");    // no callsign: no prefix
    f.qso("40M", "ZZ9ZZ"); // no entity
    f.clickStats();

    EXPECT_TRUE(f.stats->isVisible());
    EXPECT_EQ(f.stats->Label_Summit->text(), "F/AM-330");
    EXPECT_EQ(f.filledCells(), (QStringList{"0,1=QSO :", "1,1=6 ->", "2,1=40M=", "3,1=3", "4,1=20M=", "5,1=2",
                                            "0,3=DXCC:", "1,3=3 -> ", "2,3=AL", "3,3=BE", "4,3=GA",
                                            "0,5=CONT:", "1,5=2 ->", "2,5=EU", "3,5=NA"}));
    const QTableWidget* g = f.stats->StringGrid_Stats;
    EXPECT_EQ(g->rowCount(), 12);
    EXPECT_EQ(g->columnCount(), 6);
    const int widths[] = {40, 40, 38, 40, 38, 40}; // at least; wider where a text needs it
    for (int c = 0; c < 6; ++c)
        EXPECT_GE(g->columnWidth(c), widths[c]) << c;
    EXPECT_EQ(g->editTriggers(), QAbstractItemView::NoEditTriggers);

    // A second computation on a smaller log leaves nothing of the first; OK hides the window.
    f.t.prog.log.replaceQsos({});
    f.entry->Edit_ref_KORU->clear();
    f.clickStats();
    EXPECT_EQ(f.filledCells(), (QStringList{"0,1=QSO :", "1,1=0 ->", "0,3=DXCC:", "1,3=0 -> ", "0,5=CONT:", "1,5=0 ->"}));
    EXPECT_EQ(f.stats->Label_Summit->text(), "");
    QTest::mouseClick(f.stats->BitBtn1, Qt::LeftButton);
    EXPECT_FALSE(f.stats->isVisible());
}

// Every text of the grid shows whole in its cell in the grid's font: the headings, the counts,
// the bands with their counts and the prefixes, however long.
TEST(StatsWindow, EveryTextShowsWholeInItsCell)
{
    StatsFixture f;
    for (int i = 0; i < 1234; ++i)
        f.qso("20M", "AL2XYZ");
    for (const char* band : {"160M", "12M", "1.25M", "70CM", "2190M", "13CM", "10M", "17M", "6M"})
        f.qso(QString::fromLatin1(band), "BE1A");
    f.qso("80M", "GA7ZZ");
    f.clickStats();

    const QTableWidget* g = f.stats->StringGrid_Stats;
    const QFontMetrics fm(g->font());
    // A cell draws its text inside the grid line and a margin on each side.
    const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    int checked = 0;
    for (int r = 0; r < g->rowCount(); ++r)
        for (int c = 0; c < g->columnCount(); ++c)
            if (const QTableWidgetItem* i = g->item(r, c); i && !i->text().isEmpty()) {
                EXPECT_LE(fm.horizontalAdvance(i->text()) + 2 * margin, g->columnWidth(c) - 1)
                    << "\"" << i->text().toStdString() << "\" in column " << c << " of width " << g->columnWidth(c);
                ++checked;
            }
    EXPECT_TRUE(f.filledCells().contains(QStringLiteral("1,1=1244 ->"))) << f.filledCells().join(u' ').toStdString();
    EXPECT_GT(checked, 20);
}

TEST(StatsWindow, PrintoutToPdfHasTheTitleAndTheCounts)
{
    StatsFixture f;
    f.entry->Edit_ref_KORU->setText(QStringLiteral("F/AM-330"));
    f.qso("20M", "AL2XYZ");
    f.qso("20M", "BE1A/P");
    f.qso("40M", "GA7ZZ");
    f.clickStats();
    // A QSO logged after the computation counts in the printed QSO number only.
    f.qso("17M", "AL1ZZ");

    const QString text = f.printToPdf();
    EXPECT_EQ(f.t.dialogs.texts(QStringLiteral("print")).size(), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Statistics")) && text.contains(QStringLiteral("F/AM-330"))) << text.toStdString();
    const QStringList words = text.simplified().split(u' ');
    // Each band stands right before its count.
    for (const char* expected : {"4", "QSO:", "40M=1", "20M=2", "3", "DXCC", "AL", "BE", "GA", "2", "CONT", "EU", "NA"})
        EXPECT_TRUE(words.contains(QString::fromLatin1(expected))) << expected << " in " << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("17M"))) << text.toStdString();
    EXPECT_TRUE(text.simplified().contains(QStringLiteral("4 QSO:"))) << text.toStdString();
    EXPECT_TRUE(text.simplified().contains(QStringLiteral("3 DXCC ="))) << text.toStdString();
    EXPECT_TRUE(text.simplified().contains(QStringLiteral("2 CONT ="))) << text.toStdString();
    EXPECT_TRUE(f.t.dialogs.texts(QStringLiteral("error")).isEmpty());
}

TEST(StatsWindow, CancelledPrintDialogPrintsNothing)
{
    StatsFixture f;
    f.qso("20M", "AL2XYZ");
    f.clickStats();
    bool asked = false;
    const QString pdf = f.t.dir.path() + QStringLiteral("never.pdf");
    f.t.dialogs.printAnswer = [&](QPrinter& printer) {
        asked = true;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return false;
    };
    QTest::mouseClick(f.stats->SpeedButton_print, Qt::LeftButton);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(QFile::exists(pdf));
}

// A country file of n entities with the primary prefixes "QAA", "QAB", ...
QByteArray ManyEntities(int n, QStringList& prefixes)
{
    QByteArray file = "#\r\n#\r\n#\r\n#\r\n";
    for (int i = 0; i < n; ++i) {
        const QString prefix = QStringLiteral("Q") + QChar(u'A' + i / 26) + QChar(u'A' + i % 26);
        prefixes << prefix;
        file += QStringLiteral("# ADIF %1\r\nLand%1:   14:  27:  %2:   1.00:    2.00:    -1.0:  %3:\r\n    %3;\r\n")
                    .arg(i + 1)
                    .arg(i % 2 ? QStringLiteral("EU") : QStringLiteral("AS"))
                    .arg(prefix)
                    .toLatin1();
    }
    return file;
}

TEST(StatsWindow, PrintoutOfTwoHundredFiftyEntitiesListsEveryOne)
{
    QStringList prefixes;
    StatsFixture f(ManyEntities(250, prefixes));
    for (const QString& p : prefixes)
        f.qso("20M", p + QStringLiteral("1XY"));
    f.clickStats();
    ASSERT_EQ(f.stats->tallies().DXCCList.size(), 250);
    // The grid grows to show every prefix.
    QSet<QString> inGrid;
    for (const QString& cell : f.filledCells())
        inGrid.insert(cell.section(u'=', 1));
    for (const QString& p : prefixes)
        EXPECT_TRUE(inGrid.contains(p)) << p.toStdString();

    const QString text = f.printToPdf();
    const QStringList words = text.simplified().split(u' ');
    const QSet<QString> printed(words.begin(), words.end());
    for (const QString& p : prefixes)
        EXPECT_TRUE(printed.contains(p)) << p.toStdString();
    EXPECT_TRUE(text.simplified().contains(QStringLiteral("250 DXCC ="))) << text.toStdString();
    EXPECT_TRUE(text.simplified().contains(QStringLiteral("250 QSO:"))) << text.toStdString();
}

} // namespace
