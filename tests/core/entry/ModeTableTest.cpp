// Reading the mode file: where the mode lines start, how each line splits, and the shipped file.
#include "support/TestSupport.h"
#include "core/entry/BandModeSelector.h"
#include "core/entry/ModeTable.h"
#include <gtest/gtest.h>


namespace {

// Feeds small hand-made mode files to the reader and compares the names, categories, over-long
// names and fault text it returns, then puts the shipped file through the same reader. Each
// ModeFileCase carries raw file bytes and the result expected from them, and the one parameterised
// test writes those bytes to a temporary program directory and reads them back. A damaged file
// still gives content, with a fault and the shipped names, while a missing file gives no content.
// The checks on the shipped file tie mode positions to the grid rows that select them.
struct ModeFileCase {
    const char* name;
    QByteArray file;
    QStringList modes;      // expected mode names in list order
    QStringList categories; // expected categories of the same entries
    QStringList tooLong = {}; // names reported as longer than the work file holds
    bool damaged = false;     // no mode read: the file is reported and the shipped list stands in
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ModeFileCase. Without it a failing case would be printed as a dump of the struct's bytes.
void PrintTo(const ModeFileCase& c, std::ostream* os) { *os << c.name; }


const char* const kHead = "Mode list\r\nModes\r\nMODE,CATEGORY\r\n";

class ModeFileReading : public ::testing::TestWithParam<ModeFileCase> {};

TEST_P(ModeFileReading, GivesTheTableAndTheListItems)
{
    const ModeFileCase& c = GetParam();
    TempProgramDir dir;
    const QString path = dir.write(QStringLiteral("Cfg/Bands_Modes.txt"), c.file);
    const auto content = ReadModeFile(path);
    // Stops the test here, because the lines below dereference the optional.
    ASSERT_TRUE(content.has_value());
    // A damaged case lists no modes of its own, yet the names returned are the shipped ones, so it
    // has to return before the comparisons with c.modes.
    if (c.damaged) {
        EXPECT_TRUE(content->fault.contains(QStringLiteral("has no \"Modes\" line"))) << content->fault.toStdString();
        EXPECT_EQ(content->modeNames, ShippedModeList().modeNames);
        return;
    }
    EXPECT_TRUE(content->fault.isEmpty()) << content->fault.toStdString();
    EXPECT_EQ(content->modeNames, c.modes);
    EXPECT_EQ(content->tooLong, c.tooLong);
    // Goes through all 16 entries, not only the expected ones. With two modes, entries 0 and 1 are
    // compared and 2 to 15 must have both parts empty.
    for (int i = 0; i < 16; ++i) {
        const TModes_Utiles& e = content->table[size_t(i)];
        if (i < c.modes.size()) {
            EXPECT_EQ(e.Mode, c.modes[i]) << i;
            EXPECT_EQ(e.Category, c.categories[i]) << i;
        } else {
            EXPECT_TRUE(e.Mode.isEmpty() && e.Category.isEmpty()) << "entry " << i << " should be empty";
        }
    }
}

// Gives M0 to M16, one line more than the table has room for, so M16 is the one that must be
// dropped.
QByteArray SeventeenModeLines()
{
    QByteArray b = kHead;
    for (int i = 0; i < 17; ++i)
        b += "M" + QByteArray::number(i) + ",DATA\r\n";
    return b;
}

QStringList SixteenNames()
{
    QStringList l;
    for (int i = 0; i < 16; ++i)
        l << QStringLiteral("M%1").arg(i);
    return l;
}

// A line splits at its first comma: "PSK,DATA,31" gives PSK and "DATA,31", while "CW" without a
// comma gives an empty name and the category CW. ABCDEFGHIJ has exactly 10 characters and is not
// reported; DIGITALVOICE has 12 and is, though it keeps position 1. The lambda at the end turns
// the case names into test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModeFileReading,
    ::testing::Values(
        ModeFileCase{"plain", QByteArray(kHead) + "AM,AM\r\nCW,CW\r\n", {"AM", "CW"}, {"AM", "CW"}},
        ModeFileCase{"marker_on_line_1_only_is_not_seen", "Modes\r\nMODE,CATEGORY\r\nAM,AM\r\nCW,CW\r\n", {}, {}, {},
                     true},
        ModeFileCase{"no_marker_after_line_1", "Title\r\nAM,AM\r\nCW,CW\r\n", {}, {}, {}, true},
        ModeFileCase{"marker_anywhere_in_a_later_line", "Title\r\nnotes\r\n[Modes] below\r\nheader\r\nFM,FM\r\n",
                     {"FM"}, {"FM"}},
        ModeFileCase{"marker_is_case_sensitive", "Title\r\nMODES\r\nmodes\r\nModes\r\nheader\r\nAM,AM\r\n", {"AM"},
                     {"AM"}},
        ModeFileCase{"line_without_comma", QByteArray(kHead) + "CW\r\nAM,AM\r\n", {"", "AM"}, {"CW", "AM"}},
        ModeFileCase{"blank_after_comma_is_kept", QByteArray(kHead) + "CW, CW\r\n", {"CW"}, {" CW"}},
        ModeFileCase{"further_commas_stay_in_the_category", QByteArray(kHead) + "PSK,DATA,31\r\n", {"PSK"},
                     {"DATA,31"}},
        ModeFileCase{"both_parts_upper_cased_not_trimmed", QByteArray(kHead) + " rtty ,data\r\n", {" RTTY "},
                     {"DATA"}},
        ModeFileCase{"empty_lines_take_no_position", QByteArray(kHead) + "\r\nAM,AM\r\n\r\n\r\nCW,CW\n\nFM,FM\r\n",
                     {"AM", "CW", "FM"}, {"AM", "CW", "FM"}},
        ModeFileCase{"lf_and_cr_line_ends", "Title\nModes\rheader\nAM,AM\rCW,CW", {"AM", "CW"}, {"AM", "CW"}},
        ModeFileCase{"more_than_16_mode_lines_keeps_the_first_16", SeventeenModeLines(), SixteenNames(),
                     QStringList(16, QStringLiteral("DATA"))},
        ModeFileCase{"name_longer_than_10_is_reported_and_keeps_its_position",
                     QByteArray(kHead) + "AM,AM\r\ndigitalvoice,OTHER\r\nCW,CW\r\nABCDEFGHIJ,DATA\r\n",
                     {"AM", "DIGITALVOICE", "CW", "ABCDEFGHIJ"}, {"AM", "OTHER", "CW", "DATA"}, {"DIGITALVOICE"}},
        ModeFileCase{"windows_1252_text", QByteArray(kHead) + "t\xe9st,OTHER\r\n", {QStringLiteral("T\u00e9ST")},
                     {"OTHER"}}),
    [](const ::testing::TestParamInfo<ModeFileCase>& i) { return std::string(i.param.name); });

// The empty optional is what tells a missing file from a damaged one, which returns content with
// its fault filled in.
TEST(ModeFile, MissingFileGivesNothing)
{
    TempProgramDir dir;
    EXPECT_FALSE(ReadModeFile(dir.path() + QStringLiteral("Cfg/Bands_Modes.txt")).has_value());
    EXPECT_EQ(ModeFileMissingText(), QStringLiteral("   \"Bands_Modes.txt\" file not found"));
}

TEST(ModeFile, AdifModesAreThoseOfTheEnumerationInAnyCase)
{
    // The whole name has to match with only its case ignored: "ssb" passes, but the beginning "C",
    // the longer "WSPRX" and the padded "CW " do not.
    for (const char* mode : {"CW", "ssb", "Ft8", "DIGITALVOICE", "PSK2K", "WSPR", "AM"})
        EXPECT_TRUE(IsAdifMode(QString::fromLatin1(mode))) << mode;
    // Categories, submodes, cut or padded names, and nothing.
    for (const char* mode : {"DATA", "OTHER", "USB", "FT4", "DV", "JT6", "CW ", " CW", "C", "", "WSPRX"})
        EXPECT_FALSE(IsAdifMode(QString::fromLatin1(mode))) << mode;
}

TEST(ModeFile, ShippedFileMeetsTheGridPositions)
{
    // The path is built from the source directory, so the result does not depend on the directory
    // the test is started from.
    const auto content = ReadModeFile(QStringLiteral(TARVEK_SOURCE_DIR "/resources/program/Cfg/Bands_Modes.txt"));
    ASSERT_TRUE(content.has_value());
    EXPECT_TRUE(content->fault.isEmpty()) << content->fault.toStdString();
    // The built-in list that stands in for a damaged file is the shipped one.
    EXPECT_EQ(ShippedModeList().modeNames, content->modeNames);
    // The names were compared as a list just above; this adds the categories, position by
    // position.
    for (size_t i = 0; i < content->table.size(); ++i)
        EXPECT_EQ(ShippedModeList().table[i].Category, content->table[i].Category) << i;
    // With 16 names every position is filled, so the loops below meet no empty entry, which
    // IsAdifMode would reject.
    ASSERT_EQ(content->modeNames.size(), 16);
    // Each grid row selects a fixed position; the mode there must be of that row's category.
    for (int row = 1; row <= 6; ++row) {
        // The two functions must undo each other through the file: row to position, position to
        // category, category back to the same row. Reordering the modes in the shipped file can
        // break this although each line still reads correctly.
        const int pos = bandmode::ModePosOfRow(row);
        EXPECT_EQ(bandmode::CategoryRow(content->table[size_t(pos)].Category), row) << "position " << pos;
    }
    // Positions count from 0, so this is the ninth mode line.
    EXPECT_EQ(content->table[8].Mode, QStringLiteral("SSB"));
    EXPECT_TRUE(content->tooLong.isEmpty()) << content->tooLong.join(u' ').toStdString();
    for (const TModes_Utiles& e : content->table) {
        EXPECT_TRUE(IsAdifMode(e.Mode)) << e.Mode.toStdString();
        // The rows run from 1 to 6, so 0 stands for a category that has no grid row.
        EXPECT_NE(bandmode::CategoryRow(e.Category), 0) << e.Mode.toStdString();
    }
}

} // namespace
