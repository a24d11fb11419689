// Atomic rewrites and the error guard.
#include "support/TestSupport.h"
#include "platform/AtomicFile.h"
#include "platform/ErrorGuard.h"
#include "platform/Errors.h"
#include "platform/FileOps.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Checks reading with a size limit, atomic rewrites, the cleanup of leftover temporary files, and
// the guard that turns exceptions into error dialogs. The file tests work in a QTemporaryDir and
// judge a save by what is on disk afterwards; ReadAll answers "<missing>" so that an absent file
// is not mistaken for an empty one. The full-disk test hands its save to SaveOnAFullDisk, whose
// child process keeps the mount, signal and limit changes away from the other tests. The guard and
// dialog tests touch no files and look at what FakeDialogs recorded.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A file that can only be small is refused unread when it is larger; a file that cannot be read
// says why.
TEST(ReadFileBytes, RefusesAFileLargerThanItsKindAndSaysWhyOneCannotBeRead)
{
    QTemporaryDir dir;
    // With tooLarge set, error is the start of the expected message, otherwise its end. 4096 and
    // 4097 bytes both print as 0.0 MB, being far below a tenth of a megabyte.
    const struct {
        const char* name;
        qint64 size;       // -1: a folder; -2: nothing there
        // -1 turns the check off: 4097 bytes are then read whole.
        std::int64_t limit;
        const char* error; // nothing: read whole
        bool tooLarge;
    } cases[] = {
        {"at the limit", 4096, 4096, nullptr, false},
        {"one byte past the limit", 4097, 4096, "f.txt is 0.0 MB, larger than the 0.0 MB such a file can be", true},
        {"a 100 MB file", 100 * 1024 * 1024, 4 * 1024 * 1024,
         "f.txt is 100 MB, larger than the 4 MB such a file can be: it is not read.", true},
        {"no limit", 4097, -1, nullptr, false},
        {"a folder", -1, 4096, ": Is a directory", false},
        {"nothing there", -2, 4096, ": No such file or directory", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("f.txt"));
        // All rows share one path, so what the row before left has to go first. The first call
        // clears a folder, the second a plain file; a folder left over would give "nothing there"
        // the wrong error.
        QDir(path).removeRecursively();
        QFile::remove(path);
        if (c.size == -1) {
            ASSERT_TRUE(QDir().mkpath(path));
        } else if (c.size >= 0) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_TRUE(f.resize(c.size)); // sparse: no time spent on a large one
        }
        try {
            const QByteArray bytes = ReadFileBytes(path, c.limit);
            // Reached only when the read did not throw, so a row that expects an error fails here.
            EXPECT_EQ(c.error, nullptr);
            EXPECT_EQ(bytes.size(), c.size);
        } catch (const FileTooLarge& e) {
            EXPECT_TRUE(c.tooLarge);
            EXPECT_TRUE(e.message().startsWith(QString::fromLatin1(c.error))) << e.message().toStdString();
        } catch (const FileError& e) {
            EXPECT_FALSE(c.tooLarge);
            // Stops here on a null text: it would become an empty QString, which every message
            // ends with, and the next check would pass for nothing.
            ASSERT_NE(c.error, nullptr) << e.message().toStdString();
            EXPECT_TRUE(e.message().endsWith(QString::fromLatin1(c.error))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(path));
        }
    }
}

TEST(AtomicFile, ReplacesWholeOrNotAtAll)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.wrk"));
    WriteFileAtomic(path, "first");
    EXPECT_EQ(ReadAll(path), QByteArray("first"));
    WriteFileAtomic(path, "second version");
    EXPECT_EQ(ReadAll(path), QByteArray("second version"));

    {
        // Written but never committed (a crash before the rename): the old file stays whole.
        AtomicFile f(path);
        f.open();
        // No commit follows, so the closing brace destroys f while "half" is only in the temporary
        // file, and that file has to go with it.
        f.write("half");
    }
    EXPECT_EQ(ReadAll(path), QByteArray("second version"));
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("log.wrk")});
}

TEST(AtomicFile, FailureIsReportedAndLeavesNothing)
{
    QTemporaryDir dir;
    // Neither "missing" nor "folder" exists in the fresh directory, and the save is expected to
    // fail rather than create them.
    const QString path = dir.filePath(QStringLiteral("missing/folder/file.adi"));
    try {
        WriteFileAtomic(path, "x");
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().contains(path));
    }
    EXPECT_FALSE(QFile::exists(path));
}

// A save on a full disk, in a child process: on a small tmpfs mounted in a mount namespace of
// its own where the system allows it, else under a file-size limit. The child writes the error
// message, then the old file's content, to the pipe.
struct FullDiskOutcome {
    // Tells the caller which system error to expect: ENOSPC on the tmpfs, EFBIG under the size
    // limit.
    bool onTmpfs = false;
    QString message;
    QByteArray oldAfter;
    QStringList files;
};

// The child's answer has three parts separated by NUL: a letter for the method used ("T" tmpfs,
// "L" limit) followed by the message, the old file's content, and the file names joined by '|'.
// The folder must already exist, since it serves as the mount point.
FullDiskOutcome SaveOnAFullDisk(const QString& folder)
{
    const QByteArray got = InChildProcess([&] {
        // A mount namespace alone needs privileges; the second try adds a user namespace, in which
        // an ordinary user may hold them. From here on each step runs only if the one before it
        // worked.
        bool tmpfs = ::unshare(CLONE_NEWNS) == 0 || ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0;
        // Makes the mounts private first, so that the tmpfs cannot spread to the namespace the
        // child came from.
        tmpfs = tmpfs && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        tmpfs = tmpfs && ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=16k") == 0;
        const QString path = folder + QStringLiteral("/log.csv");
        {
            // Created after the mount, which would otherwise hide it, and closed by the end of the
            // block, before the limit is set and the save starts.
            QFile old(path);
            old.open(QIODevice::WriteOnly);
            old.write("old version\r\n");
        }
        if (!tmpfs) {
            // Going over the limit raises SIGXFSZ, which ends the process by default. Once
            // ignored, the write fails with EFBIG instead and the save can report it.
            std::signal(SIGXFSZ, SIG_IGN);
            // 4096 bytes lie between the 13 of the old file and the 262144 of the new one. The
            // limit does not apply to the pipe that carries the answer.
            rlimit lim{4096, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &lim);
        }
        QByteArray out = tmpfs ? "T" : "L";
        try {
            WriteFileAtomic(path, QByteArray(256 * 1024, 'x'));
            out += "<no error>";
        } catch (const FileError& e) {
            out += e.message().toUtf8();
        }
        // Read and listed inside the child, because a tmpfs mounted here is not visible from the
        // parent's namespace.
        out += '\0' + ReadAll(path) + '\0' + QDir(folder).entryList(QDir::Files).join(u'|').toUtf8();
        return out;
    });
    // An answer without exactly three parts, or with an empty first one, yields a default outcome,
    // whose empty message fails the caller's checks.
    const QList<QByteArray> parts = got.split('\0');
    FullDiskOutcome o;
    if (parts.size() != 3 || parts[0].isEmpty())
        return o;
    o.onTmpfs = parts[0].startsWith('T');
    // Skips the method letter: "Tabc" gives "abc".
    o.message = QString::fromUtf8(parts[0].mid(1));
    o.oldAfter = parts[1];
    o.files = QString::fromUtf8(parts[2]).split(u'|');
    return o;
}

TEST(AtomicFile, FullDiskKeepsTheOldFileAndNamesTheReason)
{
    QTemporaryDir dir;
    const FullDiskOutcome o = SaveOnAFullDisk(dir.path());
    const QString reason = QString::fromLocal8Bit(std::strerror(o.onTmpfs ? ENOSPC : EFBIG));
    EXPECT_TRUE(o.message.endsWith(QStringLiteral(" : ") + reason)) << o.message.toStdString();
    EXPECT_TRUE(o.message.contains(QStringLiteral("log.csv"))) << o.message.toStdString();
    EXPECT_EQ(o.oldAfter, QByteArray("old version\r\n"));
    // A temporary file left by the failed save would show up as a second name.
    EXPECT_EQ(o.files, QStringList{QStringLiteral("log.csv")});
}

TEST(AtomicFile, TemporaryNamesCarryTheMarkerAndOnlyThoseAreCleanedUp)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.csv"));
    {
        AtomicFile f(path);
        f.open();
        const QStringList names = QDir(dir.path()).entryList(QDir::Files);
        // Nothing was committed to log.csv, so the single file is the temporary one. An assertion,
        // because names[0] must exist below.
        ASSERT_EQ(names.size(), 1);
        EXPECT_TRUE(names[0].startsWith(QStringLiteral("log.csv.tarvek-tmp."))) << names[0].toStdString();
        EXPECT_TRUE(IsOwnTempFileName(names[0]));
    }
    struct NameCase {
        const char* name;
        // Says both what IsOwnTempFileName must answer and whether the cleanup must delete the
        // file.
        bool own;
    } cases[] = {
        {"log.csv.tarvek-tmp.KBhVMZ", true},
        {"KORUNames.BAK.tarvek-tmp.a1b2c3", true},
        {".hidden.tarvek-tmp.000000", true},
        {"log.csv.KBhVMZ", false},              // a name like another program's temporary copy
        {"KORUNames.BAK.LNaRRY", false},
        {".tarvek-tmp.KBhVMZ", false},          // nothing before the marker
        {"log.csv.tarvek-tmp.KBhVM", false},    // five letters
        {"log.csv.tarvek-tmp.KBhVMZ7", false},  // seven
        {"log.csv.tarvek-tmp.KB-VMZ", false},
        {"log.csv.tarvek-tmp.KBhVMZ.bak", false},
        {"log.csv", false},
        {"TARVEK.ini.tmp", false},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(IsOwnTempFileName(QString::fromLatin1(c.name)), c.own) << c.name;
        QFile f(dir.filePath(QString::fromLatin1(c.name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // A folder with a temporary name is not a leftover of a save.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("sub.tarvek-tmp.abcdef"))));
    // Three rows have own set. The folder's name fits the pattern too, but it is neither counted
    // nor removed.
    EXPECT_EQ(RemoveOwnTempFiles(dir.path()), 3);
    // Asks for each path by name, since a listing with QDir::Files alone leaves out names that
    // start with a dot.
    for (const NameCase& c : cases)
        EXPECT_EQ(QFile::exists(dir.filePath(QString::fromLatin1(c.name))), !c.own) << c.name;
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("sub.tarvek-tmp.abcdef"))).isDir());
}

TEST(AtomicFile, KeepsTheModeOfTheFileItReplaces)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TARVEK.ini"));
    WriteFileAtomic(path, "one");
    // Read and write for the owner, read for the group: 0640.
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, mode));
    WriteFileAtomic(path, "two");
    // Qt also reports the current user's rights (the 0x0700 bits), which were never set here. The
    // mask keeps owner, group and others: 0x6640 becomes 0x6040, the value of mode.
    EXPECT_EQ(QFile::permissions(path) & QFileDevice::Permissions(0x7077), mode);
    EXPECT_EQ(ReadAll(path), QByteArray("two"));
}

TEST(ErrorGuard, RunGuardedReportsAndSwallows)
{
    FakeDialogs dialogs;
    EXPECT_FALSE(RunGuarded(&dialogs, [] { throw ConversionError(QStringLiteral("'x' n'est pas une date correcte")); }));
    EXPECT_TRUE(RunGuarded(&dialogs, [] {}));
    // A single entry also proves that the call that did not throw showed nothing.
    EXPECT_EQ(dialogs.texts("error"), QStringList{QStringLiteral("'x' n'est pas une date correcte")});
}

TEST(ErrorGuard, AGuardedHandlerReportsItsErrorAndLaterHandlersStillRun)
{
    FakeDialogs dialogs;
    QObject sender;
    QStringList seen;
    // Both handlers hang on the same signal, and Qt calls them in the order they were connected.
    // An exception that left the first would stop the emission before the second ran, hence
    // "after" following "bad" in the expected list.
    ConnectGuarded(dialogs, &sender, &QObject::objectNameChanged, &sender, [&](const QString& name) {
        seen << name;
        if (name == QLatin1String("bad"))
            throw FileError(QStringLiteral("Erreur d'écriture du fichier test.adi"));
    });
    ConnectGuarded(dialogs, &sender, &QObject::objectNameChanged, &sender, [&] { seen << QStringLiteral("after"); });
    // The signal fires only when the name really changes, so the two names must differ.
    sender.setObjectName(QStringLiteral("bad"));
    sender.setObjectName(QStringLiteral("good"));
    EXPECT_EQ(seen, (QStringList{"bad", "after", "good", "after"}));
    EXPECT_EQ(dialogs.texts("error"), QStringList{QStringLiteral("Erreur d'écriture du fichier test.adi")});
}

TEST(Dialogs, EndingAnswersEveryDialogAsCancelled)
{
    FakeDialogs d;
    d.setEnding(true);
    // The queued answers differ from the expected results, so a dialog that used them while ending
    // would be noticed.
    d.questionAnswers.push_back(BtnOK);
    d.inputAnswers.push_back(QStringLiteral("typed"));
    EXPECT_EQ(d.question(QStringLiteral("?"), MsgKind::Confirmation, BtnOK | BtnCancel, std::nullopt), BtnCancel);
    EXPECT_EQ(d.inputBox(QStringLiteral("c"), QStringLiteral("p"), QStringLiteral("preset")), QStringLiteral("preset"));
    // Neither call may count as a dialog shown to the user.
    EXPECT_TRUE(d.shown.empty());
}

} // namespace
