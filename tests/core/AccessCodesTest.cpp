// The installation's access codes and web address, the protected-mode level and the log name.
#include "support/TestSupport.h"
#include "core/AccessCodes.h"
#include "core/log/LogName.h"
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// A fixed salt gives the same hash on each run, and lets the test below expect the stored text to
// go on with 00112233.
const QByteArray kSalt = QByteArray::fromHex("00112233445566778899aabbccddeeff");

// Uses 10000 iterations, the lowest count the program accepts, which keeps the many derivations in
// these tests short. The code is read as UTF-8, which matters for the one with an umlaut.
QString Hash(const char* code)
{
    return HashAccessCode(QString::fromUtf8(code), kSalt, 10000);
}

TEST(AccessCodes, StoredHashMatchesOnlyItsCode)
{
    const QString stored = Hash("ABCD1234");
    // A stored code has four parts split by colons: scheme, iterations, salt in hex and derived
    // key. The cases below swap single parts: section(u':', 3) keeps the key alone, section(u':',
    // 2) the salt and the key.
    EXPECT_TRUE(stored.startsWith(QLatin1String("pbkdf2-sha256:10000:00112233")));
    EXPECT_FALSE(stored.contains(QLatin1String("ABCD1234")));
    // Case, a trailing blank and a missing last character each make the answer wrong. An empty
    // answer fails even against the correct hash of an empty code, and a key cut by its last two
    // characters fails for the right answer.
    const struct {
        QString stored;
        const char* answer;
        bool match;
    } cases[] = {
        {stored, "ABCD1234", true},
        {stored, "abcd1234", false},
        {stored, "ABCD1234 ", false},
        {stored, "ABCD123", false},
        {stored, "", false},
        {QString(), "", false}, // a code that is not set never matches
        {QString(), "ABCD1234", false},
        {Hash(""), "", false},
        {QStringLiteral("ABCD1234"), "ABCD1234", false}, // a code in the clear is not accepted
        {QStringLiteral("pbkdf2-sha256:0:0011:") + stored.section(u':', 3), "ABCD1234", false},
        {QStringLiteral("pbkdf2-sha256:10000:zz:") + stored.section(u':', 3), "ABCD1234", false},
        // Iteration counts outside 10,000..1,000,000 make the code malformed, even with the
        // key those iterations give (above the bound nothing is derived: no freeze).
        {HashAccessCode(QStringLiteral("ABCD1234"), kSalt, 9999), "ABCD1234", false},
        {QStringLiteral("pbkdf2-sha256:1000001:") + stored.section(u':', 2), "ABCD1234", false},
        {QStringLiteral("pbkdf2-sha256:5000000:") + stored.section(u':', 2), "ABCD1234", false},
        {QStringLiteral("pbkdf2-sha256:-10000:") + stored.section(u':', 2), "ABCD1234", false},
        {stored.left(stored.size() - 2), "ABCD1234", false},
        {QStringLiteral("md5:1000:") + stored.section(u':', 2), "ABCD1234", false},
        {Hash("Q1ÄBC"), "Q1ÄBC", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccessCodeMatches(c.stored, QString::fromUtf8(c.answer)), c.match)
            << c.stored.toStdString() << " / " << c.answer;
}

TEST(AccessCodes, ProtectedModeLevels)
{
    InstallationSettings s;
    s.Level2 = Hash("ABCD1234");
    s.Level1 = Hash("Q1ABC");
    s.BandPlan = Hash("PLAN");
    // The two results are independent: the band plan code sets bandPlan but leaves the level at 0,
    // and the level codes leave bandPlan false.
    const struct {
        const char* answer;
        int level;
        bool bandPlan;
    } cases[] = {
        {"ABCD1234", 2, false}, {"Q1ABC", 1, false}, {"PLAN", 0, true}, {"", 0, false}, {"q1abc", 0, false},
        {"WRONG", 0, false},
    };
    for (const auto& c : cases) {
        const ProtectedModeAnswer r = CheckProtectedModeAnswer(s, QString::fromLatin1(c.answer));
        EXPECT_EQ(r.level, c.level) << c.answer;
        EXPECT_EQ(r.bandPlan, c.bandPlan) << c.answer;
    }
    // Without any code set, every answer is the general level.
    EXPECT_EQ(CheckProtectedModeAnswer(InstallationSettings{}, QString()).level, 0);
}

TEST(AccessCodes, InstallationFile)
{
    TempProgramDir dir;
    // Mixes what a hand-edited file may hold: both line endings, both comment signs, blanks around
    // the equals sign, and the same key in a foreign section ahead of the right one.
    dir.write(QStringLiteral("Cfg/Installation.ini"),
              "; installation settings\r\n"
              "[AccessCodes]\r\n"
              "Level1 = pbkdf2-sha256:1:aa:bb\r\n"
              "Level2=x\n"
              "# a comment\n"
              "BandPlan=y\n"
              "[Other]\n"
              "DatabaseSite=https://wrong.example/\n"
              "[Web]\n"
              "DatabaseSite=https://db.example.org/koru?a=b\n");
    const InstallationSettings s = ReadInstallationSettings(dir.path() + QStringLiteral("Cfg/"));
    EXPECT_EQ(s.Level1, QStringLiteral("pbkdf2-sha256:1:aa:bb"));
    EXPECT_EQ(s.Level2, QStringLiteral("x"));
    EXPECT_EQ(s.BandPlan, QStringLiteral("y"));
    // The value runs from the first equals sign to the end of the line, so the later one in a=b
    // stays part of it, and the key under [Other] is not taken.
    EXPECT_EQ(s.DatabaseSite, QStringLiteral("https://db.example.org/koru?a=b"));

    // The Lng folder has no such file here; a missing file gives empty settings and no failure.
    const InstallationSettings none = ReadInstallationSettings(dir.path() + QStringLiteral("Lng/"));
    EXPECT_TRUE(none.Level1.isEmpty() && none.Level2.isEmpty() && none.BandPlan.isEmpty() && none.DatabaseSite.isEmpty());
}

TEST(AccessCodes, OnlyHttpAndHttpsAddressesAreOpened)
{
    // An empty second text means refused. The scheme is compared without regard to case and comes
    // back in lower case, while an address without a scheme or without a host is refused.
    const struct {
        const char* address;
        const char* opened;
    } cases[] = {
        {"https://db.example.org/", "https://db.example.org/"},
        {"http://db.example.org/x", "http://db.example.org/x"},
        {"HTTPS://db.example.org", "https://db.example.org"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"ftp://db.example.org/", ""},
        {"/usr/bin/xterm", ""},
        {"db.example.org", ""},
        {"https://", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        InstallationSettings s;
        // Set directly, past the file reader, so it is DatabaseSiteAddress itself that has to
        // refuse the address.
        s.DatabaseSite = QString::fromLatin1(c.address);
        EXPECT_EQ(DatabaseSiteAddress(s), QString::fromLatin1(c.opened)) << c.address;
    }
    // The spotting page's address keeps the same ones only, as the file is read.
    TempProgramDir dir;
    for (const auto& c : cases) {
        // Each pass replaces the whole file, so no address from the pass before can be read again.
        dir.write(QStringLiteral("Cfg/Installation.ini"), QByteArray("[Web]\nSpotPageAddress=") + c.address + "\n");
        EXPECT_EQ(ReadInstallationSettings(dir.path() + QStringLiteral("Cfg/")).SpotPageAddress,
                  QString::fromLatin1(c.opened))
            << c.address;
    }
}

TEST(AccessCodes, StoredProtectedLevelOutsideItsRangeReadsAsGeneral)
{
    const struct {
        int stored, level;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}, {99, 0}};
    // A value out of range does not go to the nearest level: 3 gives 0 and not 2, so a damaged
    // setting cannot raise the level.
    for (const auto& c : cases)
        EXPECT_EQ(ClampModeFnt(c.stored), c.level) << c.stored;
}

// The script an installation uses to set a code writes what the program accepts.
TEST(AccessCodes, SetAccessCodeScriptWritesAHashTheProgramAccepts)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 not installed";
    TempProgramDir dir;
    dir.write(QStringLiteral("Cfg/Installation.ini"), "[Web]\nDatabaseSite=https://db.example.org/\n");
    // The code goes in through standard input and not as an argument. Closing the write channel
    // gives the script its end of input.
    auto run = [&](const QString& which, const QByteArray& code) {
        QProcess p;
        p.start(python, {QStringLiteral(TARVEK_SOURCE_DIR "/scripts/set-access-code"), dir.path(), which});
        p.write(code);
        p.closeWriteChannel();
        // EXPECT and not ASSERT, because the lambda returns a value and a fatal assertion can
        // stand only in a function returning void.
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return p.exitCode();
    };
    run(QStringLiteral("level2"), "ABCD1234\n");
    run(QStringLiteral("level1"), "Q1ABC\n");
    run(QStringLiteral("level2"), "WXYZ9876\n"); // replaces the earlier level-2 code

    const QByteArray file = dir.read(QStringLiteral("Cfg/Installation.ini"));
    // The codes must not be in the file in the clear, neither the one that replaced another nor
    // the one set once.
    EXPECT_FALSE(file.contains("WXYZ9876"));
    EXPECT_FALSE(file.contains("Q1ABC"));
    const InstallationSettings s = ReadInstallationSettings(dir.path() + QStringLiteral("Cfg/"));
    // Setting codes must leave the other sections of the file as they were.
    EXPECT_EQ(s.DatabaseSite, QStringLiteral("https://db.example.org/"));
    EXPECT_EQ(CheckProtectedModeAnswer(s, QStringLiteral("WXYZ9876")).level, 2);
    // The second level2 run replaced the first code, so the old one now falls back to the general
    // level.
    EXPECT_EQ(CheckProtectedModeAnswer(s, QStringLiteral("ABCD1234")).level, 0);
    EXPECT_EQ(CheckProtectedModeAnswer(s, QStringLiteral("Q1ABC")).level, 1);
    // The refusals below rely on this: a refused run must leave the band plan code unset, which
    // shows only if it was unset before.
    EXPECT_TRUE(s.BandPlan.isEmpty());

    // An empty code and iteration counts the program would not accept are refused; the
    // bounds themselves are taken.
    const struct {
        QStringList extra;
        QByteArray code;
        bool accepted;
    } refusals[] = {
        {{}, "\n", false},
        {{QStringLiteral("--iterations"), QStringLiteral("9999")}, "PLAN\n", false},
        {{QStringLiteral("--iterations"), QStringLiteral("1000001")}, "PLAN\n", false},
        {{QStringLiteral("--iterations"), QStringLiteral("5000000")}, "PLAN\n", false},
        {{QStringLiteral("--iterations"), QStringLiteral("abc")}, "PLAN\n", false},
        {{QStringLiteral("--iterations"), QStringLiteral("10000")}, "PLAN\n", true},
    };
    // The accepted case has to stay last. All cases share one file, and once the PLAN code is
    // stored it would match after a later refused run too.
    for (const auto& c : refusals) {
        QProcess p;
        p.start(python, QStringList{QStringLiteral(TARVEK_SOURCE_DIR "/scripts/set-access-code"), dir.path(),
                                    QStringLiteral("bandplan")} + c.extra);
        p.write(c.code);
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode() == 0, c.accepted) << c.extra.join(u' ').toStdString();
        // The exit code alone is not enough: a refused run must also have left nothing in the file
        // that PLAN would match.
        EXPECT_EQ(CheckProtectedModeAnswer(ReadInstallationSettings(dir.path() + QStringLiteral("Cfg/")),
                                           QStringLiteral("PLAN"))
                      .bandPlan,
                  c.accepted)
            << c.extra.join(u' ').toStdString();
    }
}

TEST(LogName, PlainFileNameOfTheAnswer)
{
    // The name is what follows the last slash, backslash or colon, up to its first dot and without
    // outer blanks: C:\logs\summit.2025.adi gives summit and a/b:c\d.e gives d. Both slashes count
    // on every platform, and an empty result means that no usable name was left.
    const struct {
        const char* answer;
        const char* name;
    } cases[] = {
        {"C:\\logs\\summit.2025.adi", "summit"},
        {"summit", "summit"},
        {"../../etc/passwd", "passwd"},
        {"/tmp/x/evil", "evil"},
        {"D:evil.csv", "evil"},
        {"a/b:c\\d.e", "d"},
        {"  my log  ", "my log"},
        {"..", ""},
        {".adi", ""},
        {"logs/", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlainLogName(QString::fromLatin1(c.answer)), QString::fromLatin1(c.name)) << c.answer;
}

} // namespace
