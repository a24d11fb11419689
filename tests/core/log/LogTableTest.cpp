// Replacing the log's QSOs by moving rows in: with the rows' storage taken over when it has room
// for the first and the trailing row, and copied over otherwise.
#include "core/log/LogTable.h"
#include <gtest/gtest.h>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace {

namespace C = TLogColumn;

TEST(LogTable, ReplacingQsosByMovingKeepsTheFirstRowAndEndsWithAnEmptyRow)
{
    for (const size_t spare : {size_t(0), size_t(2), size_t(50)}) {
        SCOPED_TRACE(spare);
        LogTable log;
        LogTable::Row first;
        first[C::His_Call] = QStringLiteral("first row");
        log.setRowCount(3);
        log.setRow(0, first);
        log.setCell(C::His_Call, 1, QStringLiteral("OLD1"));

        std::vector<LogTable::Row> rows;
        rows.reserve(3 + spare);
        for (const char* call : {"DL1AB", "F4XYZ", "G3ABC"}) {
            LogTable::Row r;
            r[C::His_Call] = QString::fromLatin1(call);
            rows.push_back(r);
        }
        log.replaceQsos(std::move(rows));

        ASSERT_EQ(log.rowCount(), 5);
        EXPECT_EQ(log.cell(C::His_Call, 0), QStringLiteral("first row"));
        EXPECT_EQ(log.cell(C::His_Call, 1), QStringLiteral("DL1AB"));
        EXPECT_EQ(log.cell(C::His_Call, 3), QStringLiteral("G3ABC"));
        EXPECT_EQ(log.row(4), LogTable::Row{});
        EXPECT_TRUE(rows.empty());
    }
}

// A batch tells the view once what it changed: the range of the cells it wrote while the rows
// kept their places (the duplicate marks of a long log, a sort rewriting rows in place), with
// the rows it wrote while there are few enough to list, or a reset when rows were added,
// removed or replaced; nothing when it wrote nothing new.
TEST(LogTable, ABatchReportsTheCellsItWroteOrOneReset)
{
    struct Case {
        const char* name;
        std::function<void(LogTable&)> work;
        int resets;
        std::vector<int> range; // first, last, first column, last column; empty: none
        std::optional<std::vector<int>> rows; // the rows listed with the range; none: not listed
    };
    const QString dupe = QStringLiteral(" - DUPE");
    const std::vector<Case> cases = {
        {"marks in two rows", [&](LogTable& l) { l.setCell(C::error, 7, dupe); l.setCell(C::error, 3, dupe); }, 0, {3, 7, C::error, C::error}, std::vector<int>{3, 7}},
        {"a row and a cell", [&](LogTable& l) { l.setRow(5, LogTable::Row{QStringLiteral("5")}); l.setCell(C::band, 9, QStringLiteral("40M")); },
         0, {5, 9, 0, kLogColumns - 1}, std::vector<int>{5, 9}},
        {"two cells of a row, then a row above it", [&](LogTable& l) { l.setCell(C::band, 6, QStringLiteral("40M")); l.setCell(C::error, 6, dupe); l.setCell(C::error, 2, dupe); },
         0, {2, 6, C::band, C::error}, std::vector<int>{2, 6}},
        {"the header row", [&](LogTable& l) { l.setCell(C::mode, 0, QStringLiteral("Mode")); }, 0, {0, 0, C::mode, C::mode}, std::vector<int>{0}},
        {"marks in more rows than are listed", [&](LogTable& l) { for (int r = 1; r <= 5000; ++r) l.setCell(C::error, r, dupe); },
         0, {1, 5000, C::error, C::error}, std::nullopt},
        {"the texts the cells hold already", [&](LogTable& l) { l.setCell(C::His_Call, 2, QStringLiteral("CALL2")); }, 0, {}, {}},
        {"a row appended after a mark", [&](LogTable& l) { l.setCell(C::error, 2, dupe); l.appendRow(); }, 1, {}, {}},
        {"a row removed", [&](LogTable& l) { l.removeRow(4); }, 1, {}, {}},
        {"the log replaced", [&](LogTable& l) { l.replaceQsos(std::vector<LogTable::Row>(3)); }, 1, {}, {}},
        {"nested batches", [&](LogTable& l) { LogTable::Batch inner(l); l.setCell(C::error, 8, dupe); }, 0, {8, 8, C::error, C::error}, std::vector<int>{8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogTable log;
        log.setRowCount(5002);
        for (int r = 1; r <= 10; ++r)
            log.setCell(C::His_Call, r, QStringLiteral("CALL%1").arg(r));
        int resets = 0, single = 0;
        std::vector<std::vector<int>> ranges;
        std::vector<std::optional<std::vector<int>>> listed;
        QObject::connect(&log, &LogTable::reset, [&] { ++resets; });
        QObject::connect(&log, &LogTable::cellChanged, [&] { ++single; });
        QObject::connect(&log, &LogTable::rowChanged, [&] { ++single; });
        QObject::connect(&log, &LogTable::cellsChanged, [&](int first, int last, int firstCol, int lastCol) {
            ranges.push_back({first, last, firstCol, lastCol});
            const std::vector<int>* rows = log.rowsOfChange();
            listed.push_back(rows ? std::optional<std::vector<int>>(*rows) : std::nullopt);
        });
        {
            LogTable::Batch batch(log);
            c.work(log);
        }
        EXPECT_EQ(resets, c.resets);
        EXPECT_EQ(single, 0);
        EXPECT_EQ(ranges, c.range.empty() ? std::vector<std::vector<int>>{} : std::vector<std::vector<int>>{c.range});
        if (!c.range.empty()) {
            ASSERT_EQ(listed.size(), 1u);
            EXPECT_EQ(listed.front(), c.rows);
        }
        EXPECT_EQ(log.rowsOfChange(), nullptr);
    }
}

// A copy of the rows read on another thread while the log is rewritten, rows removed and the
// whole log replaced: it reads the texts it was taken with, never a text given to a cell since.
TEST(LogTable, ACopyOfTheRowsReadsItsOwnTextsWhileTheLogChanges)
{
    constexpr int kRows = 3000;
    LogTable log;
    std::vector<LogTable::Row> rows(kRows);
    for (int i = 0; i < kRows; ++i) {
        rows[size_t(i)][C::His_Call] = QStringLiteral("Q%1").arg(i + 1);
        rows[size_t(i)][C::mode] = QStringLiteral("CW");
    }
    log.replaceQsos(rows);
    std::shared_ptr<const LogTable::Snapshot> copy = log.snapshot();

    std::atomic<bool> changing{true};
    std::atomic<int> wrong{0};
    std::thread reader([&] {
        do {
            for (int r = 1; r <= kRows; ++r)
                if (copy->cell(C::His_Call, r) != QStringLiteral("Q%1").arg(r) ||
                    copy->cell(C::mode, r) != QLatin1String("CW"))
                    ++wrong;
        } while (changing.load());
    });
    for (int round = 0; round < 3; ++round) {
        for (int r = 1; r <= kRows - round * 10; ++r)
            log.setCell(C::His_Call, r, QStringLiteral("N%1-%2").arg(r).arg(round));
        for (int i = 0; i < 10; ++i)
            log.removeRow(1);
    }
    changing = false;
    reader.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(copy->rowCount(), kRows + 2);

    // Once the copy is let go, the texts no cell holds go, and the log goes on as before.
    copy.reset();
    log.setCell(C::His_Call, 1, QStringLiteral("Q1"));
    log.replaceQsos(rows);
    EXPECT_EQ(log.cell(C::His_Call, kRows), QStringLiteral("Q%1").arg(kRows));
}

// The copies asked for after one change are one copy; any change after it gives a new one.
TEST(LogTable, CopiesOfAnUnchangedLogAreOneCopy)
{
    LogTable log;
    log.setCell(C::His_Call, 1, QStringLiteral("Q1A"));
    const auto first = log.snapshot();
    EXPECT_EQ(log.snapshot(), first);
    const std::vector<std::function<void()>> changes = {
        [&] { log.setCell(C::His_Call, 1, QStringLiteral("Q2B")); },
        [&] { log.appendRow(); },
        [&] { log.removeRow(1); },
        [&] { log.setRowCount(5); },
    };
    auto before = first;
    for (const auto& change : changes) {
        change();
        const auto after = log.snapshot();
        EXPECT_NE(after, before);
        EXPECT_EQ(after->rowCount(), log.rowCount());
        EXPECT_EQ(after->cell(C::His_Call, 1), log.cell(C::His_Call, 1));
        before = after;
    }
}

TEST(CellTexts, TextsLetGoWhilePinnedStayFindableAndGoAfterwards)
{
    CellTexts texts;
    const CellTexts::Id a = texts.hold(QStringLiteral("A"));
    const CellTexts::Id b = texts.hold(QStringLiteral("B"));
    texts.pin();
    texts.drop(a);
    texts.drop(b);
    EXPECT_EQ(texts.text(a), QStringLiteral("A"));
    // Held again by its text: the same id.
    EXPECT_EQ(texts.hold(QStringLiteral("A")), a);
    // A new text never takes the id of one let go meanwhile.
    const CellTexts::Id c = texts.hold(QStringLiteral("C"));
    EXPECT_NE(c, b);
    texts.drop(a);
    texts.drop(a == c ? b : c); // let go again, and another one
    texts.unpin();
    // The next drop lets everything unheld go: only the texts still held are left.
    const CellTexts::Id d = texts.hold(QStringLiteral("D"));
    texts.drop(texts.hold(QStringLiteral("E")));
    EXPECT_EQ(texts.size(), std::size_t(1));
    EXPECT_EQ(texts.text(d), QStringLiteral("D"));
    EXPECT_EQ(texts.hold(QStringLiteral("A")), texts.hold(QStringLiteral("A")));
}

} // namespace
