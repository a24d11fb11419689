// Start-up's files: the promotion of a delivered names file and the summit list's date.
#include "support/TestSupport.h"
#include "platform/AppPaths.h"
#include "platform/Errors.h"
#include "settings/StartupFiles.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Runs the promotion of a delivered names file and the reading of the summit list's label against
// real files on disk. Each case builds its own TempProgramDir and takes its Folders from it, so
// files left by one case cannot affect the next. The promotion asks its yes/no question through a
// callback, and the tests judge it by the outcome, the number of questions and the bytes left in
// Cfg. The failure cases write the files first and only then put the obstacle in place.
TEST(NamesFilePromotion, Cases)
{
    const QByteArray oldNames = "F4ABC;JEAN\r\n", newNames = "F4ABC;JEAN\r\nG4XYZ;JOHN\r\n";
    struct Case {
        const char* name;
        bool xdt, tmp;
        std::optional<bool> answer; // nothing: no question expected
        PromotionOutcome outcome;
        QByteArray xdtAfter;
        QStringList filesAfter;
    } cases[] = {
        {"both, Yes", true, true, true, PromotionOutcome::Promoted, newNames, {"KORUNames.XDT"}},
        {"both, No", true, true, false, PromotionOutcome::Declined, oldNames, {"KORUNames.XDT"}},
        {"names file only", true, false, std::nullopt, PromotionOutcome::Nothing, oldNames, {"KORUNames.XDT"}},
        {"delivered file only", false, true, std::nullopt, PromotionOutcome::Promoted, newNames, {"KORUNames.XDT"}},
        {"neither", false, false, std::nullopt, PromotionOutcome::Nothing, QByteArray(), {}},
    };
    for (const Case& c : cases) {
        TempProgramDir dir;
        const Folders f(dir.path());
        if (c.xdt)
            dir.write("Cfg/KORUNames.XDT", oldNames);
        if (c.tmp)
            dir.write("Cfg/KORUNames.TMP", newNames);
        int asked = 0;
        const PromotionResult r = PromoteNamesFile(f, [&] {
            // Counts the calls instead of setting a flag, so a question asked twice fails as well.
            ++asked;
            return c.answer.value_or(false);
        });
        EXPECT_EQ(r.outcome, c.outcome) << c.name;
        EXPECT_EQ(asked, c.answer ? 1 : 0) << c.name;
        EXPECT_EQ(dir.read("Cfg/KORUNames.XDT"), c.xdtAfter) << c.name;
        // The pattern KORUNames.* would also catch a backup left behind. After "No" the delivered
        // file has to be gone too, or the same question would be possible again.
        QStringList names = QDir(f.CfgDir).entryList({"KORUNames.*", "*.tmp", "*.TMP"}, QDir::Files);
        EXPECT_EQ(names, c.filesAfter) << c.name;
    }
}

TEST(NamesFilePromotion, AFailedCopyKeepsTheDeliveredFileAndSaysWhy)
{
    struct Case {
        const char* name;
        bool withNames;
        bool readOnlyFolder; // else a folder stands where the copy must go
    } cases[] = {
        {"read-only Cfg folder, names file present", true, true},
        {"read-only Cfg folder, delivered file only", false, true},
        {"backup path taken by a folder", true, false},
        {"names file path taken by a folder", false, false},
    };
    for (const Case& c : cases) {
        if (c.readOnlyFolder && geteuid() == 0)
            continue; // the superuser writes into read-only folders
        TempProgramDir dir;
        const Folders f(dir.path());
        if (c.withNames)
            dir.write("Cfg/KORUNames.XDT", "OLD\r\n");
        dir.write("Cfg/KORUNames.TMP", "NEW\r\n");
        // The inner folder x keeps the obstacle from being empty, so a plain rmdir cannot clear
        // it. It stands at the backup's path when there is a names file to save, else at the
        // target itself.
        if (!c.readOnlyFolder)
            QDir().mkpath(f.CfgDir + (c.withNames ? "KORUNames.BAK/x" : "KORUNames.XDT/x"));
        else
            QFile::setPermissions(f.CfgDir, QFile::ReadOwner | QFile::ExeOwner);
        const PromotionResult r = PromoteNamesFile(f, [] { return true; });
        // Write permission comes back before the checks, because files in a read-only folder
        // cannot be deleted when dir cleans up.
        QFile::setPermissions(f.CfgDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(r.outcome, PromotionOutcome::Failed) << c.name;
        EXPECT_FALSE(r.error.isEmpty()) << c.name;
        EXPECT_EQ(dir.read("Cfg/KORUNames.TMP"), "NEW\r\n") << c.name;
        if (c.withNames) {
            EXPECT_EQ(dir.read("Cfg/KORUNames.XDT"), "OLD\r\n") << c.name;
        }
    }
}

// The label is up to 15 characters after the first opening bracket, or from the line's start
// without one. The closing bracket does not end it: "Date=01/01/2025" is exactly 15 long and stops
// before it, while "(x)" gives "x)".
TEST(SummitListDate, FromTheListsFirstLine)
{
    struct Case {
        const char* name;
        const char* fileName;
        QByteArray bytes;
        // An empty list file gives an empty label; nullopt is kept for a folder without the list.
        std::optional<QString> label;
    } cases[] = {
        {"date in brackets", "summitslist.csv", "KORU Summits List (Date=01/01/2025) extra\r\nx\r\n",
         QStringLiteral("Date=01/01/2025")},
        {"no bracket: the first 15 characters", "summitslist.csv", "ABCDEFGHIJKLMNOPQRS\n",
         QStringLiteral("ABCDEFGHIJKLMNO")},
        {"short after the bracket", "summitslist.csv", "List (x)\r\n", QStringLiteral("x)")},
        {"empty file", "summitslist.csv", "", QString()},
        {"name in another case", "SummitsList.CSV", "(15/03/2025)\n", QStringLiteral("15/03/2025)")},
        {"other file only", "Summits_REF.csv", "(nope)\n", std::nullopt},
    };
    for (const Case& c : cases) {
        TempProgramDir dir;
        const Folders f(dir.path());
        dir.write("Summits/" + QString::fromLatin1(c.fileName), c.bytes);
        EXPECT_EQ(SummitListDate(f), c.label) << c.name;
    }
}

} // namespace
