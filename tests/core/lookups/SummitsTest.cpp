// Summit look-ups in Summits/Summits_REF.csv: matching rules per routine, validity dates,
// a file that changes on disk.
#include "support/TestSupport.h"
#include "core/lookups/Summits.h"
#include "platform/Errors.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString kSummits = QStringLiteral("Summits/Summits_REF.csv");

const QByteArray kFile = "KORU Summits List (Date=06/11/2026)\r\n"
                         "SummitCode;SummitName;AltM; LOCATOR;Points;Validfrom;Validto\r\n"
                         "G/LD-0010;Longer Number;100m;IO84AA;1pts;01/01/2001;31/12/2099;\r\n"
                         "G/LD-002;Near G/LD-001;200m;IO84BB;2pts;01/01/2002;31/12/2099;\r\n"
                         "G/LD-001;Scafell Pike;978m;IO84HL;10pts;01/07/2002;31/12/2099;\r\n"
                         "G/LD-001;Second Line;1m;IO84ZZ;1pts;01/01/1999;01/01/2000;\r\n"
                         "G/LD-003;No Locator;931m;;10pts;01/07/2002;31/05/2026;\r\n"
                         "G/LD-004;Odd End;100m;IO84CC;1pts;02/02/2002;03/03/2033;extra;more\r\n"
                         "G/LD-005\r\n"
                         "G/LD-0010;Longer Twice;100m;IO84DD;1pts;01/01/2001;31/12/2099;\r\n"
                         "G/LD-01;Short Number;100m;IO84EE;1pts;01/01/2001;31/12/2099;\r\n";

struct Case {
    const char* routine; // "SummitLocator" or "Cherche"
    const char* ref;
    const char* locator;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.routine << "(\"" << c.ref << "\")";
}

class SummitLookups : public ::testing::TestWithParam<Case> {};

TEST_P(SummitLookups, AnswerFromTheFirstLineWhoseReferenceEquals)
{
    const Case& c = GetParam();
    TestProgram t;
    t.dir.write(kSummits, kFile);
    const QString ref = QLatin1String(c.ref);
    const QString got = QLatin1String(c.routine) == QLatin1String("SummitLocator") ? SummitLocator(t.prog.summitFile, ref)
                                                                                    : Cherche_REF_validite(t.prog.summitFile, t.prog.summit, ref);
    EXPECT_EQ(got, QLatin1String(c.locator)) << c.routine << " '" << c.ref << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SummitLookups,
    ::testing::Values(
        // A line that only contains the reference (in a longer one or in the name) is skipped;
        // of two lines with the same reference the first wins.
        Case{"SummitLocator", "G/LD-001", "IO84HL"}, Case{"Cherche", "G/LD-001", "IO84HL"},
        Case{"SummitLocator", "G/LD-01", "IO84EE"}, Case{"Cherche", "G/LD-01", "IO84EE"},
        Case{"SummitLocator", "G/LD-0010", "IO84AA"},
        Case{"SummitLocator", "G/LD-003", ""},         // found, no locator
        Case{"SummitLocator", "G/LD-005", ""},         // a line without ";" has no reference
        // The locator routine takes the reference as given; the validity routine upper-cases
        // and trims it.
        Case{"SummitLocator", "g/ld-001", ""}, Case{"SummitLocator", " G/LD-001", ""},
        Case{"SummitLocator", "G/LD-001 ", ""}, Case{"Cherche", "g/ld-001", "IO84HL"},
        Case{"Cherche", "  g/ld-001 ", "IO84HL"}, Case{"Cherche", "G/LD-001\t", "IO84HL"},
        // Not references, or not in the file.
        Case{"SummitLocator", "GLD-001", ""}, Case{"SummitLocator", "G/LD001", ""}, Case{"SummitLocator", "", ""},
        Case{"Cherche", "G/LD-999", ""}, Case{"Cherche", "SummitCode", ""}));

TEST(Summits, ValidityDatesOfTheLastLookup)
{
    TestProgram t;
    t.dir.write(kSummits, kFile);
    SummitValidity& v = t.prog.summit;

    EXPECT_EQ(Cherche_REF_validite(t.prog.summitFile, t.prog.summit, QStringLiteral("G/LD-001")), QStringLiteral("IO84HL"));
    EXPECT_EQ(v.SummitValidFrom, QStringLiteral("01/07/2002"));
    EXPECT_EQ(v.SummitValidTo, QStringLiteral("31/12/2099"));

    // Valid-to is the rest of the line after field 6, cut to ten characters.
    EXPECT_EQ(Cherche_REF_validite(t.prog.summitFile, t.prog.summit, QStringLiteral("G/LD-004")), QStringLiteral("IO84CC"));
    EXPECT_EQ(v.SummitValidFrom, QStringLiteral("02/02/2002"));
    EXPECT_EQ(v.SummitValidTo, QStringLiteral("03/03/2033"));

    // Not a reference: the dates stay.
    EXPECT_EQ(Cherche_REF_validite(t.prog.summitFile, t.prog.summit, QStringLiteral("GLD004")), QString());
    EXPECT_EQ(v.SummitValidTo, QStringLiteral("03/03/2033"));

    // A reference missing from the file empties them.
    EXPECT_EQ(Cherche_REF_validite(t.prog.summitFile, t.prog.summit, QStringLiteral("G/LD-999")), QString());
    EXPECT_EQ(v.SummitValidFrom, QString());
    EXPECT_EQ(v.SummitValidTo, QString());

    // Without a file they stay as the previous look-up left them.
    Cherche_REF_validite(t.prog.summitFile, t.prog.summit, QStringLiteral("G/LD-003"));
    EXPECT_EQ(v.SummitValidTo, QStringLiteral("31/05/2026"));
    QFile::remove(t.dir.path() + kSummits);
    EXPECT_EQ(Cherche_REF_validite(t.prog.summitFile, t.prog.summit, QStringLiteral("G/LD-001")), QString());
    EXPECT_EQ(v.SummitValidFrom, QStringLiteral("01/07/2002"));
    EXPECT_EQ(v.SummitValidTo, QStringLiteral("31/05/2026"));
}

TEST(Summits, FileChangedOnDiskBetweenTwoLookups)
{
    TestProgram t;
    const QString path = t.dir.path() + kSummits;
    auto writeWith = [&](const char* locator) {
        t.dir.write(kSummits, QByteArray("T\r\nH\r\nG/LD-001;Scafell Pike;978m;") + locator + ";10pts;01/07/2002;31/12/2099;\r\n");
    };
    auto age = [&] {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    };

    writeWith("IO84HL");
    EXPECT_EQ(SummitLocator(t.prog.summitFile, QStringLiteral("G/LD-001")), QStringLiteral("IO84HL"));
    // Rewritten at once in place, same size.
    writeWith("IO84XX");
    EXPECT_EQ(SummitLocator(t.prog.summitFile, QStringLiteral("G/LD-001")), QStringLiteral("IO84XX"));
    // An old file read once, then rewritten in place with the same size.
    age();
    EXPECT_EQ(SummitLocator(t.prog.summitFile, QStringLiteral("G/LD-001")), QStringLiteral("IO84XX"));
    writeWith("IO84YY");
    EXPECT_EQ(SummitLocator(t.prog.summitFile, QStringLiteral("G/LD-001")), QStringLiteral("IO84YY"));
    // Replaced by another file.
    const QString other = t.dir.write(QStringLiteral("Summits/new.csv"), "T\r\nH\r\nG/LD-001;X;1m;JN18EU;1pts;01/01/2000;31/12/2099;\r\n");
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(other, path));
    EXPECT_EQ(SummitLocator(t.prog.summitFile, QStringLiteral("G/LD-001")), QStringLiteral("JN18EU"));
    // Gone.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(SummitLocator(t.prog.summitFile, QStringLiteral("G/LD-001")), QString());
}

TEST(Summits, LinesEndingInLFOrCRAreReadToo)
{
    for (const char* eol : {"\n", "\r"}) {
        TestProgram t;
        t.dir.write(kSummits, QByteArray("T") + eol + "H" + eol + "G/LD-001;A;1m;IO84HL;1pts;01/01/2000;31/12/2099;" +
                                  eol + "G/LD-002;B;1m;IO84BB;1pts;01/01/2000;31/12/2099;");
        EXPECT_EQ(SummitLocator(t.prog.summitFile, QStringLiteral("G/LD-001")), QStringLiteral("IO84HL"));
        EXPECT_EQ(Cherche_REF_validite(t.prog.summitFile, t.prog.summit, QStringLiteral("G/LD-002")), QStringLiteral("IO84BB"));
        EXPECT_EQ(t.prog.summit.SummitValidTo, QStringLiteral("31/12/2099"));
    }
}

TEST(Summits, MissingSummitsFolderIsAFileError)
{
    TestProgram t;
    ASSERT_TRUE(QDir(t.dir.path() + QStringLiteral("Summits")).removeRecursively());
    EXPECT_THROW(SummitLocator(t.prog.summitFile, QStringLiteral("G/LD-001")), FileError);
    // Not a reference: nothing is looked at.
    EXPECT_EQ(SummitLocator(t.prog.summitFile, QStringLiteral("G-LD-001")), QString());
}

TEST(Summits, ExpiryCountsTheValidToDayAsValid)
{
    const QString line = QStringLiteral("G/LD-003;No Locator;931m;;10pts;01/07/2002;31/05/2026;");
    EXPECT_FALSE(SummitExpired(line, QDate(2026, 5, 30)));
    EXPECT_FALSE(SummitExpired(line, QDate(2026, 5, 31)));
    EXPECT_TRUE(SummitExpired(line, QDate(2026, 6, 1)));
    EXPECT_THROW(SummitExpired(QStringLiteral("G/LD-003;N;1m;;1pts;01/07/2002;soon;"), QDate(2026, 6, 1)),
                 ConversionError);
    EXPECT_EQ(SummitDisplayText(line), QStringLiteral("G/LD-003 - No Locator - 931m -  - 10pts - 01/07/2002 - 31/05/2026 - "));
}

} // namespace
