// The default texts of the error marks, used when no language file provides them: every mark
// stays apart from the others and from the fixed marks, and only the blocking ones block.
#include "support/TestSupport.h"
#include "core/checks/CellChecks.h"
#include "core/files/Export.h"
#include "core/log/LogRow.h"
#include "core/MessageTexts.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

namespace C = TLogColumn;

struct MarkText {
    const char* key;
    QString text;
    bool blocks; // stops the CSV and WWFF export
};

std::vector<MarkText> DefaultMarkTexts()
{
    MessageTexts m;
    m.setDefaults();
    return {{"er_ma_date", m.er_ma_date, false},      {"er_mon_koru", m.er_mon_koru, true},
            {"er_son_koru", m.er_son_koru, true},     {"er_mon_locator", m.er_mon_locator, true},
            {"er_son_locator", m.er_son_locator, true}, {"er_date", m.er_date, true},
            {"er_mode", m.er_mode, true},             {"er_24H", m.er_24H, false},
            {"er_meme_KORU", m.er_meme_KORU, false}};
}

// Each mark as column 20 holds it.
QString MarkOf(const MarkText& t)
{
    return ErrorMark(t.key == std::string("er_24H") ? t.text + QStringLiteral("(Chaser)") : t.text);
}

TEST(DefaultMarkTexts, KeepEveryMarkApart)
{
    const std::vector<MarkText> texts = DefaultMarkTexts();
    const QStringList fixed = {QStringLiteral(" - DUPE"), QStringLiteral(" - banned"), QStringLiteral("(Chaser)")};
    for (const MarkText& t : texts) {
        SCOPED_TRACE(t.key);
        EXPECT_FALSE(t.text.isEmpty());
        EXPECT_FALSE(t.text.contains(u'-')) << t.text.toStdString();
        for (const QString& f : fixed) {
            EXPECT_FALSE(f.contains(t.text)) << f.toStdString();
            EXPECT_FALSE(t.text.contains(f)) << f.toStdString();
        }
        for (const MarkText& other : texts) {
            if (&other == &t)
                continue;
            EXPECT_FALSE(other.text.contains(t.text)) << "inside " << other.key;
            // Nor inside the other mark as written, "(Chaser)" included.
            EXPECT_FALSE(MarkOf(other).contains(t.text)) << "inside the mark of " << other.key;
        }
        // The error count sees one mark per text.
        LogTable log;
        log.setCell(C::error, log.trailingRow(), MarkOf(t) + QStringLiteral(" - DUPE"));
        EXPECT_EQ(CountLogErrors(log), 1);
    }
    MessageTexts m;
    m.setDefaults();
    EXPECT_TRUE(m.Msg_Err_corriger.contains(QStringLiteral("CSV"))) << m.Msg_Err_corriger.toStdString();
    EXPECT_TRUE(m.Msg_Err_corriger.contains(QStringLiteral("error mark"))) << m.Msg_Err_corriger.toStdString();
}

// Without a language file: two chases of one summit on one day carry the non-blocking chaser
// mark and the CSV files are written; a summit missing from the summit file blocks them with
// the default message.
TEST(DefaultMarkTexts, OnlyBlockingMarksStopTheExport)
{
    const struct {
        const char* name;
        const char* thirdRef; // a third chase, or none
        ExportOutcome outcome;
    } cases[] = {{"two chases of one summit on one day", nullptr, ExportOutcome::Complete},
                 {"a summit the summit file lacks", "F/ZZ-999", ExportOutcome::Blocked}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        ASSERT_FALSE(QFile::exists(t.dir.path() + QStringLiteral("Lng/F_EN.ini")));
        t.dir.copyFixture(QStringLiteral("summits_checks.csv"), QStringLiteral("Summits/Summits_REF.csv"));
        ExportInputs in;
        in.station.Operator = "F4XYZ";
        in.station.StationCall = "F4XYZ";
        for (const char* call : {"G4ABC", "G4ABC"})
            t.addQso({{C::His_Call, call}, {C::His_KORU_REF, "G/LD-001"}, {C::date, "05/03/2025"},
                      {C::time, "14:07"}, {C::band, "20M"}, {C::mode, "SSB"}});
        if (c.thirdRef)
            t.addQso({{C::His_Call, "G4XYZ"}, {C::His_KORU_REF, c.thirdRef}, {C::date, "05/03/2025"},
                      {C::time, "14:09"}, {C::band, "20M"}, {C::mode, "SSB"}});

        EXPECT_EQ(ExportLog(t.prog, in), c.outcome);
        EXPECT_EQ(t.prog.log.cell(C::error, 2), ErrorMark(t.prog.msg.er_24H + QStringLiteral("(Chaser)")));
        const bool written = c.outcome == ExportOutcome::Complete;
        EXPECT_EQ(QFile::exists(t.dir.path() + QStringLiteral("Files/Chaser/noname.csv")), written);
        EXPECT_TRUE(QFile::exists(t.dir.path() + QStringLiteral("Files/Chaser/noname.adi")));
        if (!written) {
            EXPECT_EQ(t.dialogs.texts("message"), QStringList{t.prog.msg.Msg_Err_corriger});
        }
    }
}

} // namespace
