// Replacing the log's QSOs by moving rows in: with the rows' storage taken over when it has room
// for the first and the trailing row, and copied over otherwise.
#include "core/log/LogTable.h"
#include <gtest/gtest.h>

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

} // namespace
