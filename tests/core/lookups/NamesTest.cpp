// The operator names file: look-up keys and lines, stores with their backup, failures.
#include "support/TestSupport.h"
#include "core/lookups/Names.h"
#include "platform/Errors.h"
#include "platform/AtomicFile.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace {

// Runs name look-ups, stores, removals and the damage check on real files, with a TestProgram of
// its own for every case so that nothing read or written for one can answer for another. The usual
// path is to write exact bytes to the names file, call the function under test, then compare the
// file, its backup and a later look-up with what is expected. Two tables drive the plain look-ups
// and stores; the remaining tests cover removal, sequences of calls, changes on disk and failures.
// A zero from RemoveOwnTempFiles stands for a folder without leftovers.
const QString kNames = QStringLiteral("Cfg/KORUNames.XDT");
const QString kBackup = QStringLiteral("Cfg/KORUNames.BAK");

// The second header line is a single word: an empty callsign must not find it.
const QByteArray kFile = "TARVEK names\r\n"
                         "HEADER\r\n"
                         "F5ABC\tJean\r\n"
                         "DL1XYZ Hans Peter\r\n"
                         "G4ABC\t  Bob  \r\n"
                         "  ON4AA \t Marc\r\n"
                         "QRP\tSuffix\r\n"
                         "F5ABC\tSecond\r\n"
                         "EA1AA\tJose Maria\r\n";

// An empty name means that the look-up must find nothing.
struct LookupCase {
    const char* call;
    const char* name;
};

// GoogleTest finds this by the namespace of its argument, so it has to stay beside LookupCase.
// Without it a failing case would be shown as raw bytes, here pointer values.
void PrintTo(const LookupCase& c, std::ostream* os)
{
    *os << '"' << c.call << '"';
}

class NamesLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(NamesLookup, FindsTheFirstLineOfTheKey)
{
    TestProgram t;
    t.dir.write(kNames, kFile);
    // Qt treats a null and an empty string as equal, so a case with "" accepts either.
    EXPECT_EQ(LookupOperatorName(t.prog.namesFile, QLatin1String(GetParam().call)), QLatin1String(GetParam().name))
        << GetParam().call;
}

// The expected names rest on the lines of kFile: "F5ABC/QRP" gives "Suffix" because the file has a
// line with the key QRP, not because of F5ABC. "F5AB" is the beginning of a stored key and would
// catch a match by prefix. "/P" has nothing left once the suffix is gone, so it ends like the
// empty callsign.
INSTANTIATE_TEST_SUITE_P(
    Cases, NamesLookup,
    ::testing::Values(LookupCase{"F5ABC", "Jean"},       // the first of two lines wins
                      LookupCase{"F5ABC/P", "Jean"},     // "/P" goes
                      LookupCase{"F5ABC/M", "Jean"},     // "/M" goes
                      LookupCase{"F5ABC/MM", "Jean"},    // "/MM" goes with "/M"
                      LookupCase{"F/F5ABC", "Jean"},     // a prefix before "/" is dropped
                      LookupCase{"F5ABC/QRP", "Suffix"}, // any other suffix is looked up alone
                      LookupCase{"DL1XYZ", "Hans Peter"}, // no TAB: everything after the first blank
                      LookupCase{"G4ABC", "Bob"},        // after the TAB, trimmed
                      LookupCase{"ON4AA", "Marc"},       // key trimmed
                      LookupCase{"EA1AA", "Jose Maria"},
                      LookupCase{"f5abc", ""},           // keys compare case-sensitively
                      LookupCase{"F5AB", ""},
                      LookupCase{"UNKNOWN", ""},
                      LookupCase{"", ""},                // an empty callsign finds nothing
                      LookupCase{"/P", ""}));

TEST(Names, MissingFileFindsNothingAndStoresNothing)
{
    TestProgram t;
    EXPECT_EQ(LookupOperatorName(t.prog.namesFile, QStringLiteral("F5ABC")), QString());
    // No exception may come out of this call: a missing file makes a store do nothing, whereas a
    // damaged one makes it throw a FileError.
    StoreOperatorName(t.prog.namesFile, QStringLiteral("F5ABC"), QStringLiteral("Jean"));
    // The relative path is joined without a separator, so these checks rely on path() ending in
    // one.
    EXPECT_FALSE(QFile::exists(t.dir.path() + kNames));
    EXPECT_EQ(RemoveOwnTempFiles(t.dir.path() + QStringLiteral("Cfg")), 0);
    EXPECT_FALSE(QFile::exists(t.dir.path() + kBackup));
}

// Both byte arrays hold the whole file, line ends included, so a case also fixes what must not
// change.
struct StoreCase {
    const char* what;
    QByteArray before;
    const char *call, *name;
    QByteArray after;
};

void PrintTo(const StoreCase& c, std::ostream* os)
{
    *os << c.what;
}

class NamesStore : public ::testing::TestWithParam<StoreCase> {};

TEST_P(NamesStore, RewritesTheFile)
{
    const StoreCase& c = GetParam();
    TestProgram t;
    t.dir.write(kNames, c.before);
    // The name is decoded from UTF-8 while the file is compared byte by byte: "josé" goes in with
    // a two-byte é and must come out as the single byte E9, still in lower case.
    StoreOperatorName(t.prog.namesFile, QLatin1String(c.call), QString::fromUtf8(c.name));
    EXPECT_EQ(t.dir.read(kNames), c.after) << c.what;
    // The backup is the old file byte for byte. Line ends and empty lines that the store
    // normalises in the new file stay as they were here.
    EXPECT_EQ(t.dir.read(kBackup), c.before) << c.what;
    EXPECT_EQ(RemoveOwnTempFiles(t.dir.path() + QStringLiteral("Cfg")), 0) << c.what;
}

// In the case with empty lines, the first two are the headers and stay; the third and the last one
// go, and G4ABC is appended after F5ABC. "ONLY" counts as the first header, so an empty second one
// is written before the new line. Lines of other callsigns are copied unchanged: "G4ABC Bob" keeps
// its blank and its lower-case letters.
INSTANTIATE_TEST_SUITE_P(
    Cases, NamesStore,
    ::testing::Values(
        StoreCase{"a new callsign is appended, the name upper-cased",
                  "H1\r\nH2\r\nF5ABC\tJEAN\r\n", "DL1XYZ", "hans", "H1\r\nH2\r\nF5ABC\tJEAN\r\nDL1XYZ\tHANS\r\n"},
        StoreCase{"a stored callsign is replaced in place",
                  "H1\r\nH2\r\nF5ABC\tJEAN\r\nG4ABC Bob\r\n", "F5ABC", "Pierre",
                  "H1\r\nH2\r\nF5ABC\tPIERRE\r\nG4ABC Bob\r\n"},
        StoreCase{"every line of the callsign is replaced, blank-separated ones too",
                  "H1\r\nH2\r\nF5ABC\tJEAN\r\nF5ABC Jacques\r\n", "F5ABC", "Paul",
                  "H1\r\nH2\r\nF5ABC\tPAUL\r\nF5ABC\tPAUL\r\n"},
        StoreCase{"a longer form of a stored callsign leaves that line",
                  "H1\r\nH2\r\nF5ABC\tJEAN\r\n", "F5ABCD", "Luc", "H1\r\nH2\r\nF5ABC\tJEAN\r\nF5ABCD\tLUC\r\n"},
        StoreCase{"empty lines after the headers go, headers stay as they are",
                  "\r\n\r\n\r\nF5ABC\tJEAN\r\n\r\n", "G4ABC", "bob", "\r\n\r\nF5ABC\tJEAN\r\nG4ABC\tBOB\r\n"},
        StoreCase{"the callsign is stored as passed; only ASCII letters are upper-cased",
                  "H1\r\nH2\r\n", "f5xyz", "josé", "H1\r\nH2\r\nf5xyz\tJOS\xe9\r\n"},
        StoreCase{"missing header lines are written empty", "ONLY", "F5ABC", "Jean", "ONLY\r\n\r\nF5ABC\tJEAN\r\n"},
        StoreCase{"lines with LF or CR ends are read and written with CR LF",
                  "H1\nH2\rF5ABC\tJEAN\n", "F5ABC", "Yves", "H1\r\nH2\r\nF5ABC\tYVES\r\n"}));

// Forgetting removes every line a look-up of one of the keys finds (the headers aside), replaced
// in one step with the old file as the backup; a file without such a line is not touched.
TEST(Names, ForgetRemovesEveryLineALookUpOfTheKeysFinds)
{
    // A rewrite also drops empty lines, as the second row shows, but the fourth row keeps its
    // trailing one because no line matches and the file is left alone. In the header row the
    // look-up still answers "H1", since headers are searched but not removed.
    const struct {
        const char* what;
        QByteArray before;
        QStringList keys;
        QByteArray after; // empty: the file is not rewritten
        QString found = {}; // what a look-up of the first key finds afterwards
    } cases[] = {
        {"the line of the key", "H1\r\nH2\r\nF5ABC\tJEAN\r\nG4ABC\tBOB\r\n", {"F5ABC"}, "H1\r\nH2\r\nG4ABC\tBOB\r\n"},
        {"every line of the key, however written, and the lines of a second key",
         "H1\r\nH2\r\nF5ABC\tJEAN\r\n  F5ABC Jacques\r\n\r\nF5ABCD\tLUC\r\nEA8\tX\r\n", {"F5ABC", "EA8"},
         "H1\r\nH2\r\nF5ABCD\tLUC\r\n"},
        {"header lines stay, and a look-up reads them", "F5ABC\tH1\r\nF5ABC H2\r\nF5ABC\tJEAN\r\n", {"F5ABC"},
         "F5ABC\tH1\r\nF5ABC H2\r\n", "H1"},
        {"no line of the key", "H1\r\nH2\r\nF5ABCD\tLUC\r\n\r\n", {"F5ABC"}, "", ""},
        {"an empty key finds nothing", "H1\r\nH2\r\nNAMELESS\r\n", {""}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestProgram t;
        t.dir.write(kNames, c.before);
        ForgetOperatorName(t.prog.namesFile, c.keys);
        // An empty "after" stands for "unchanged", so a row cannot express a file that ends up
        // empty.
        EXPECT_EQ(t.dir.read(kNames), c.after.isEmpty() ? c.before : c.after);
        // The backup appears only together with a rewrite; a call that removes nothing must not
        // create one.
        EXPECT_EQ(QFile::exists(t.dir.path() + kBackup), !c.after.isEmpty());
        if (!c.after.isEmpty()) {
            EXPECT_EQ(t.dir.read(kBackup), c.before);
        }
        // Only the first key is looked up again, so every row needs at least one key, even if it
        // is the empty one.
        EXPECT_EQ(LookupOperatorName(t.prog.namesFile, c.keys.front()), c.found);
        EXPECT_EQ(RemoveOwnTempFiles(t.dir.path() + QStringLiteral("Cfg")), 0);
    }

    // Without a names file nothing is created.
    TestProgram t;
    ForgetOperatorName(t.prog.namesFile, {QStringLiteral("F5ABC")});
    EXPECT_FALSE(QFile::exists(t.dir.path() + kNames));
}

TEST(Names, ThreeStoresLeaveTheFileAndOneBackupOfTheStateBeforeTheThird)
{
    TestProgram t;
    t.dir.write(kNames, "H1\r\nH2\r\n");
    StoreOperatorName(t.prog.namesFile, QStringLiteral("F5ABC"), QStringLiteral("Jean"));
    StoreOperatorName(t.prog.namesFile, QStringLiteral("G4ABC"), QStringLiteral("Bob"));
    // Taken between the second and third store, because this state, with JEAN and BOB, is what the
    // third store must leave in the backup.
    const QByteArray beforeThird = t.dir.read(kNames);
    StoreOperatorName(t.prog.namesFile, QStringLiteral("F5ABC"), QStringLiteral("Paul"));

    // PAUL takes the place of JEAN on the same line; the order of the callsigns does not follow
    // the order of the stores.
    EXPECT_EQ(t.dir.read(kNames), QByteArray("H1\r\nH2\r\nF5ABC\tPAUL\r\nG4ABC\tBOB\r\n"));
    EXPECT_EQ(t.dir.read(kBackup), beforeThird);
    // The names file and one backup, no temporary file left beside them.
    QStringList files = QDir(t.dir.path() + QStringLiteral("Cfg"))
                            .entryList({QStringLiteral("KORUNames*"), QStringLiteral("*.XDT*"),
                                        QStringLiteral("*.BAK*"), QStringLiteral("*.tmp")},
                                       QDir::Files | QDir::Hidden);
    // Sorted so that the comparison does not depend on the order in which the folder is listed.
    files.sort();
    EXPECT_EQ(files, (QStringList{QStringLiteral("KORUNames.BAK"), QStringLiteral("KORUNames.XDT")}));
}

TEST(Names, LookupsFollowStoresAndChangesOnDisk)
{
    TestProgram t;
    // The names written in this test all have four letters, so the file stays at 20 bytes
    // throughout and its size alone can reveal none of the changes.
    t.dir.write(kNames, "H1\r\nH2\r\nF5ABC\tJEAN\r\n");
    EXPECT_EQ(LookupOperatorName(t.prog.namesFile, QStringLiteral("F5ABC")), QStringLiteral("JEAN"));
    StoreOperatorName(t.prog.namesFile, QStringLiteral("F5ABC"), QStringLiteral("Paul"));
    EXPECT_EQ(LookupOperatorName(t.prog.namesFile, QStringLiteral("F5ABC")), QStringLiteral("PAUL"));

    // Changed by another program: same size, written in place at once.
    t.dir.write(kNames, "H1\r\nH2\r\nF5ABC\tLUCA\r\n");
    EXPECT_EQ(LookupOperatorName(t.prog.namesFile, QStringLiteral("F5ABC")), QStringLiteral("LUCA"));

    // Changed in place long after it was read, with the same size again.
    const QString path = t.dir.path() + kNames;
    {
        // The inner block closes the file before the next look-up. ReadWrite is used because
        // setFileTime needs an open file and this mode keeps the content, while WriteOnly would
        // truncate it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(LookupOperatorName(t.prog.namesFile, QStringLiteral("F5ABC")), QStringLiteral("LUCA"));
    // Asked twice on purpose: the first look-up meets the altered time, the second a file that has
    // not changed since. The rewrite that follows must be noticed from that settled state.
    EXPECT_EQ(LookupOperatorName(t.prog.namesFile, QStringLiteral("F5ABC")), QStringLiteral("LUCA"));
    t.dir.write(kNames, "H1\r\nH2\r\nF5ABC\tMARC\r\n");
    EXPECT_EQ(LookupOperatorName(t.prog.namesFile, QStringLiteral("F5ABC")), QStringLiteral("MARC"));

    QFile::remove(path);
    // A name found earlier must not outlive the file.
    EXPECT_EQ(LookupOperatorName(t.prog.namesFile, QStringLiteral("F5ABC")), QString());
}

// A store that cannot complete is reported and leaves the names file as it was.
TEST(Names, FailedStoreReportsTheErrorAndKeepsTheFile)
{
    const QByteArray before = "H1\r\nH2\r\nF5ABC\tJEAN\r\n";
    for (const QString& blocker : {kBackup}) {
        TestProgram t;
        t.dir.write(kNames, before);
        // A folder where a file must be written fails the write whatever the user's rights.
        ASSERT_TRUE(QDir().mkpath(t.dir.path() + blocker));
        // The folder stands at the backup's path, so the store has to fail before it replaces the
        // names file.
        EXPECT_THROW(StoreOperatorName(t.prog.namesFile, QStringLiteral("F5ABC"), QStringLiteral("Paul")), FileError)
            << blocker.toStdString();
        EXPECT_EQ(t.dir.read(kNames), before) << blocker.toStdString();
        // The failed store must not leave PAUL behind for later look-ups either.
        EXPECT_EQ(LookupOperatorName(t.prog.namesFile, QStringLiteral("F5ABC")), QStringLiteral("JEAN"));
        EXPECT_EQ(RemoveOwnTempFiles(t.dir.path() + QStringLiteral("Cfg")), 0); // no new version left behind
    }
}

// A names file that is not one is said for what it is, and no store ever writes it over.
TEST(Names, DamagedFileIsSaidAndNeverWrittenOver)
{
    // Puts a zero byte after every character, which is little-endian UTF-16 without a byte order
    // mark: "H1" becomes 48 00 31 00.
    QByteArray utf16;
    for (char c : QByteArray("H1\r\nH2\r\nF5ABC\tJEAN\r\n"))
        utf16 += QByteArray(1, c) + '\0';
    // The fault is compared as the beginning of the message, so a row may leave out how the text
    // goes on.
    const struct {
        const char* name;
        std::optional<QByteArray> bytes; // nothing: a folder in its place
        const char* fault;               // nothing: sound
    } cases[] = {
        {"a folder", std::nullopt, "KORUNames.XDT is a folder: names are neither found nor stored."},
        {"garbage", NoiseBytes(2000), "KORUNames.XDT is not a text file of the program"},
        {"UTF-16", utf16, "KORUNames.XDT is not a text file of the program"},
        {"sound", QByteArray("H1\r\nH2\r\nF5ABC\tJEAN\r\n"), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        if (c.bytes)
            t.dir.write(kNames, *c.bytes);
        else
            ASSERT_TRUE(QDir().mkpath(t.dir.path() + kNames));
        // Asked before the store, because the store must fail with this very message.
        const QString fault = NamesFileFault(t.prog.folders);
        if (!c.fault) {
            EXPECT_EQ(fault, QString());
            continue;
        }
        EXPECT_TRUE(fault.startsWith(QString::fromLatin1(c.fault))) << fault.toStdString();
        // Written as try and catch instead of EXPECT_THROW because the message of the exception is
        // compared too.
        try {
            StoreOperatorName(t.prog.namesFile, QStringLiteral("G4XYZ"), QStringLiteral("John"));
            // This failure does not end the test, so the checks below still tell whether the file
            // was overwritten.
            ADD_FAILURE() << "stored";
        } catch (const FileError& e) {
            EXPECT_EQ(e.message(), fault);
        }
        if (c.bytes) {
            EXPECT_EQ(t.dir.read(kNames), *c.bytes);
        } else {
            EXPECT_TRUE(QFileInfo(t.dir.path() + kNames).isDir());
        }
        // The refusal has to come before the backup is made, otherwise damaged bytes could replace
        // a good backup.
        EXPECT_FALSE(QFileInfo::exists(t.dir.path() + kBackup));
    }
    TestProgram none;
    // A missing names file is not a fault.
    EXPECT_EQ(NamesFileFault(none.prog.folders), QString());
}

TEST(Names, StoreIntoAReadOnlyFolderReportsTheErrorAndKeepsTheFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root: folder permissions do not stop writes (the failure itself is covered "
                        "by FailedStoreReportsTheErrorAndKeepsTheFile)";
    TestProgram t;
    const QByteArray before = "H1\r\nH2\r\nF5ABC\tJEAN\r\n";
    t.dir.write(kNames, before);
    const QString cfg = t.dir.path() + QStringLiteral("Cfg");
    // Read and execute rights still let the names file be opened, but without write permission no
    // entry can be created, renamed or deleted in the folder.
    QFile::setPermissions(cfg, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_THROW(StoreOperatorName(t.prog.namesFile, QStringLiteral("F5ABC"), QStringLiteral("Paul")), FileError);
    // EXPECT_THROW does not leave the test when it fails, so the rights come back in either case.
    // Without them, files in the folder could not be deleted.
    QFile::setPermissions(cfg, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(t.dir.read(kNames), before);
    EXPECT_EQ(RemoveOwnTempFiles(t.dir.path() + QStringLiteral("Cfg")), 0);
}

TEST(Names, ShippedFileHasItsTwoHeaderLinesAndTakesStores)
{
    TestProgram t;
    // Read from the source tree, so the test needs that tree at run time. The store works on a
    // copy in the test folder and leaves the shipped file alone.
    QFile shipped(QStringLiteral(TARVEK_SOURCE_DIR "/resources/program/Cfg/KORUNames.XDT"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray bytes = shipped.readAll();
    // Exactly two CR LF pairs, the second at the very end, mean two complete lines and nothing
    // after them. That is why the stored line can be expected directly behind the shipped bytes.
    EXPECT_EQ(bytes.count("\r\n"), 2);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    t.dir.write(kNames, bytes);
    StoreOperatorName(t.prog.namesFile, QStringLiteral("F5ABC"), QStringLiteral("Jean"));
    EXPECT_EQ(t.dir.read(kNames), bytes + "F5ABC\tJEAN\r\n");
    EXPECT_EQ(LookupOperatorName(t.prog.namesFile, QStringLiteral("F5ABC")), QStringLiteral("JEAN"));
}

} // namespace
