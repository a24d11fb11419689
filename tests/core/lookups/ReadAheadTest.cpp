// The summit file and the names file read ahead at start-up on worker threads: the first
// look-up takes what was read and answers as a read made at that moment would, whatever
// happened to the file in between.
#include "support/TestSupport.h"
#include "core/lookups/Names.h"
#include "core/lookups/Summits.h"
#include "platform/Errors.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kSummits = QStringLiteral("Summits/Summits_REF.csv");
const QString kNames = QStringLiteral("Cfg/KORUNames.XDT");

QByteArray SummitFile(const char* locator)
{
    return QByteArray("T\r\nH\r\nG/LD-001;Scafell Pike;978m;") + locator + ";10pts;01/07/2002;31/12/2099;\r\n";
}

QByteArray NamesFile(const char* name)
{
    return QByteArray("H1\r\nH2\r\nF5ABC\t") + name + "\r\n";
}

// Writes both files, dated an hour back as the operator's files are.
void WriteOld(TestProgram& t, const QByteArray& summits, const QByteArray& names)
{
    for (const auto& [rel, bytes] : {std::pair{kSummits, summits}, std::pair{kNames, names}}) {
        const QString path = t.dir.write(rel, bytes);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
}

struct Case {
    const char* name;
    // What happens to the files once the reads ahead have ended, before the first look-up.
    std::function<void(TestProgram&)> meanwhile;
    const char* locator; // the answers of the first look-ups
    const char* name_;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class ReadAhead : public ::testing::TestWithParam<Case> {};

TEST_P(ReadAhead, FirstLookupAnswersAsAReadAtThatMoment)
{
    const Case& c = GetParam();
    TestProgram t;
    WriteOld(t, SummitFile("IO84HL"), NamesFile("JEAN"));
    t.prog.readLookupFilesAhead();
    EXPECT_TRUE(t.prog.summitFile.readingAhead());
    EXPECT_TRUE(t.prog.namesFile.readingAhead());
    QThread::msleep(200); // the reads have ended
    c.meanwhile(t);
    EXPECT_EQ(SummitLocator(t.prog.summitFile, QStringLiteral("G/LD-001")), QLatin1String(c.locator));
    EXPECT_EQ(LookupOperatorName(t.prog.namesFile, QStringLiteral("F5ABC")), QLatin1String(c.name_));
    EXPECT_FALSE(t.prog.summitFile.readingAhead());
    EXPECT_FALSE(t.prog.namesFile.readingAhead());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadAhead,
    ::testing::Values(
        Case{"unchanged", [](TestProgram&) {}, "IO84HL", "JEAN"},
        // Same sizes, written in place: only the files' stamps tell.
        Case{"rewritten", [](TestProgram& t) { t.dir.write(kSummits, SummitFile("IO84XX")); t.dir.write(kNames, NamesFile("LUCA")); },
             "IO84XX", "LUCA"},
        Case{"removed",
             [](TestProgram& t) {
                 QFile::remove(t.dir.path() + kSummits);
                 QFile::remove(t.dir.path() + kNames);
             },
             "", ""}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(ReadAhead, FilesMissingAtTheStartAreReadOnceThere)
{
    TestProgram t;
    t.prog.readLookupFilesAhead();
    QThread::msleep(200);
    WriteOld(t, SummitFile("IO84HL"), NamesFile("JEAN"));
    EXPECT_EQ(SummitLocator(t.prog.summitFile, QStringLiteral("G/LD-001")), QStringLiteral("IO84HL"));
    EXPECT_EQ(LookupOperatorName(t.prog.namesFile, QStringLiteral("F5ABC")), QStringLiteral("JEAN"));
}

TEST(ReadAhead, MissingSummitsFolderIsStillAFileErrorAtTheLookup)
{
    TestProgram t;
    ASSERT_TRUE(QDir(t.dir.path() + QStringLiteral("Summits")).removeRecursively());
    t.prog.readLookupFilesAhead();
    EXPECT_THROW(SummitLocator(t.prog.summitFile, QStringLiteral("G/LD-001")), FileError);
}

} // namespace
