// The log grid window's two sort buttons offscreen, with the entry window following the date
// sort's last QSO.
#include "support/WindowSupport.h"
#include "app/Windows.h"
#include "core/windows/EntryWindow.h"
#include "core/windows/LogGridWindow.h"
#include "core/windows/LogTableModel.h"
#include "core/windows/ProgressWindow.h"
#include "core/windows/ZoomWindow.h"
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimeEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

namespace C = TLogColumn;

// Wires the windows to a fresh program and gives the entry window known starting values, so a test
// can tell a hand-over from no change. The windows are built on t.prog and the log reference
// points into it, so t must stay declared first: members are destroyed in reverse order, which
// ends the windows before the program.
struct SortFixture {
    TestProgram t;
    std::unique_ptr<WiredEntryWindows> windows;
    TForm_Grille* grid = nullptr;
    TForm4* zoom = nullptr;
    TForm2* form = nullptr;
    LogTable& log = t.prog.log;

    SortFixture()
    {
        windows = std::make_unique<WiredEntryWindows>(t.prog);
        grid = windows->grid;
        zoom = windows->zoom;
        form = windows->form;
        // The entry window's next QSO before the sort.
        form->DateTimePicker2->setDate(QDate(2025, 1, 1));
        form->DateTimePicker1->setTime(QTime(7, 0));
        form->ComboBox_mode->setCurrentIndex(form->ComboBox_mode->findText(QStringLiteral("CW")));
        // MatchFixedString ignores case, so the search does not depend on how the list spells the
        // band. A failed search would give index -1 and clear the selection.
        form->ComboBox_band->setCurrentIndex(form->ComboBox_band->findText(QStringLiteral("40m"), Qt::MatchFixedString));
        zoom->ComboBox_Mode_zoom->setCurrentIndex(form->ComboBox_mode->currentIndex());
        zoom->ComboBox_Bande_zoom->setCurrentIndex(form->ComboBox_band->currentIndex());
        grid->show();
    }
    // Returns the row of the added QSO for later setCell calls. The default mode and band equal
    // the entry window's starting ones, so a test that wants to see them handed over must pass
    // others.
    int qso(const char* call, const char* date, const char* time, const char* mode = "CW", const char* band = "40M")
    {
        return t.addQso({{C::His_Call, QString::fromLatin1(call)},
                         {C::date, QString::fromLatin1(date)},
                         {C::time, QString::fromLatin1(time)},
                         {C::mode, QString::fromLatin1(mode)},
                         {C::band, QString::fromLatin1(band)}});
    }
    // Reads rows 1 to trailingRow() inclusive. The trailing row is the empty one after the last
    // QSO, so four QSOs give five entries, the last callsign being "".
    QStringList column(int col) const
    {
        QStringList cells;
        for (int r = 1; r <= log.trailingRow(); ++r)
            cells << log.cell(col, r);
        return cells;
    }
    // The fixture holds no pointer to the progress window, so it is looked up among the
    // application's top-level widgets. One that exists but is hidden does not count.
    bool progressShown() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<ProgressWindow*>(w) && w->isVisible())
                return true;
        return false;
    }
};

TEST(LogSortWindow, DateSortOrdersNumbersAndHandsTheLastQsoToTheEntryWindow)
{
    SortFixture f;
    f.qso("Q3CCC", "03/06/2025", "10:00");
    f.qso("Q1AAA", "01/06/2025", "23:59");
    // This row number holds only until the sort: the QSO is added third and ends up fourth, so its
    // references are set before the click.
    const int last = f.qso("Q4DDD", "03/06/2025", "10:05", "FT8", "20M");
    f.log.setCell(C::MY_KORU_REF, last, QStringLiteral("Q9/AB-001"));
    f.log.setCell(C::MY_WFF, last, QStringLiteral("QQFF-0001"));
    // As plain text the leading blank would sort this date before "01/06/2025". The expected
    // second place shows that the blank plays no part in the order.
    f.qso("Q2BBB", " 02/06/2025", "08:00 ");
    // Set after the last edit to the log, so the later check tells what the sort alone does to the
    // flag.
    f.t.prog.flags.LogSaved = true;
    // The grid follows the sort once, not row by row.
    QSignalSpy resets(f.grid->model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(f.grid->model, &QAbstractItemModel::dataChanged);
    const int zoomMode = f.zoom->ComboBox_Mode_zoom->currentIndex();
    const int zoomBand = f.zoom->ComboBox_Bande_zoom->currentIndex();

    f.grid->SpeedButton_tri->click();

    EXPECT_TRUE(f.t.dialogs.shown.empty());
    EXPECT_EQ(f.column(C::His_Call), (QStringList{"Q1AAA", "Q2BBB", "Q3CCC", "Q4DDD", ""}));
    // The date sort numbers the rows anew, the empty trailing row included.
    EXPECT_EQ(f.column(C::nr), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(f.log.cell(C::date, 2), QStringLiteral("02/06/2025")); // blanks trimmed
    EXPECT_EQ(f.log.cell(C::time, 2), QStringLiteral("08:00"));
    EXPECT_TRUE(f.t.prog.flags.LogSaved);
    // The sum accepts either signal, one model reset or one dataChanged, but not both and not one
    // per moved row.
    EXPECT_EQ(resets.count() + changes.count(), 1);
    EXPECT_FALSE(f.progressShown());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    EXPECT_EQ(f.form->DateTimePicker2->date(), QDate(2025, 6, 3));
    EXPECT_EQ(f.form->DateTimePicker1->time(), QTime(10, 6)); // the last QSO's time plus one minute
    EXPECT_EQ(f.form->ComboBox_mode->currentText(), QStringLiteral("FT8"));
    EXPECT_EQ(f.form->ComboBox_band->currentText().toUpper(), QStringLiteral("20M"));
    EXPECT_EQ(f.form->Edit_ref_KORU->text(), QStringLiteral("Q9/AB-001"));
    EXPECT_EQ(f.form->Edit_FFF->text(), QStringLiteral("QQFF-0001"));
    // The zoom window's lists and the last accepted pair stay.
    EXPECT_EQ(f.zoom->ComboBox_Mode_zoom->currentIndex(), zoomMode);
    EXPECT_EQ(f.zoom->ComboBox_Bande_zoom->currentIndex(), zoomBand);
}

TEST(LogSortWindow, DateSortHandOverOfModesAndBandsOutsideTheLists)
{
    struct Case {
        const char* mode;
        const char* band;
        const char* expectMode; // the mode list's text after the sort
        const char* expectBand; // the band list's text, upper-cased
    };
    const Case cases[] = {
        {"ssb", "2m", "SSB", "2M"},      // by name, the band compared in upper case
        {"RTTY", "11M", "RTTY", "40M"},  // a band outside the list leaves the list
        {"XYZ", "40M", "SSTV", "40M"},   // outside the six categories: the OTHER row's mode
    };
    for (const Case& c : cases) {
        // Each case needs a fresh fixture: with a shared one the 11M case would find the 2M left
        // by the case before it, not the starting 40M.
        SortFixture f;
        f.qso("Q1AAA", "01/06/2025", "", c.mode, c.band);
        f.grid->SpeedButton_tri->click();
        EXPECT_EQ(f.form->ComboBox_mode->currentText(), QString::fromLatin1(c.expectMode)) << c.mode;
        EXPECT_EQ(f.form->ComboBox_band->currentText().toUpper(), QString::fromLatin1(c.expectBand)) << c.band;
        // No time logged: the time picker still moves one minute on.
        EXPECT_EQ(f.form->DateTimePicker1->time(), QTime(7, 1)) << c.mode;
        EXPECT_EQ(f.form->DateTimePicker2->date(), QDate(2025, 6, 1)) << c.mode;
    }
}

TEST(LogSortWindow, UnreadableDateStopsTheSortWithTheMessageAndChangesNothing)
{
    SortFixture f;
    f.qso("Q3CCC", "03/06/2025", "10:00");
    // February has no 31st. The bad date stands between a QSO that is out of order and one with a
    // blank to trim, so a sort that stopped halfway would show.
    f.qso("Q1AAA", "31/02/2025", "09:00");
    f.qso("Q2BBB", " 02/06/2025", "08:00");
    const QStringList before = f.column(C::His_Call);
    const QStringList numbers = f.column(C::nr);
    f.t.prog.flags.LogSaved = true;

    f.grid->SpeedButton_tri->click();

    // Fatal on failure, because front() on the next line needs a non-empty list.
    ASSERT_EQ(f.t.dialogs.texts(QStringLiteral("error")).size(), 1);
    EXPECT_TRUE(f.t.dialogs.texts(QStringLiteral("error")).front().contains(QStringLiteral("31/02/2025")));
    EXPECT_EQ(f.column(C::His_Call), before);
    EXPECT_EQ(f.column(C::nr), numbers);
    EXPECT_EQ(f.log.cell(C::date, 3), QStringLiteral(" 02/06/2025")); // not even trimmed
    EXPECT_TRUE(f.t.prog.flags.LogSaved);
    EXPECT_FALSE(f.progressShown());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(f.form->DateTimePicker1->time(), QTime(7, 0)); // nothing handed over
    EXPECT_EQ(f.form->DateTimePicker2->date(), QDate(2025, 1, 1));
}

TEST(LogSortWindow, CallSortMovesWholeRowsAndLeavesTheEntryWindow)
{
    SortFixture f;
    const int fq = f.qso("FQ1X", "01/06/2025", "10:00");
    f.log.setCell(C::freq, fq, QStringLiteral("14.062"));
    f.qso("dq2y", "01/06/2025", "10:01");
    f.qso("DQ2Y", "01/06/2025", "10:02");
    f.qso("", "01/06/2025", "10:03");
    f.qso("DQ2", "01/06/2025", "10:04");
    f.t.prog.flags.LogSaved = true;

    f.grid->SpeedButton_tri_call->click();

    // Capitals sort before small letters, so "dq2y" and "DQ2Y" end up apart, and "DQ2" precedes
    // the longer "DQ2Y". The QSO without a callsign lands between the two groups; the final "" is
    // the trailing row.
    EXPECT_EQ(f.column(C::His_Call), (QStringList{"DQ2", "DQ2Y", "FQ1X", "", "dq2y", ""}));
    // Unlike the date sort, this one lets each QSO keep its number: DQ2 was added fifth and still
    // shows 5 in the first row. mid() drops the trailing row.
    EXPECT_EQ(f.column(C::nr).mid(0, 5), (QStringList{"5", "3", "1", "4", "2"}));
    EXPECT_EQ(f.log.cell(C::freq, 3), QStringLiteral("14.062")); // travels with its row
    EXPECT_TRUE(f.t.prog.flags.LogSaved);
    // The last row is now dq2y at 10:01, so a hand-over like the date sort's would show 10:02
    // here.
    EXPECT_EQ(f.form->DateTimePicker1->time(), QTime(7, 0));
    EXPECT_EQ(f.form->ComboBox_mode->currentText(), QStringLiteral("CW"));
}

} // namespace
