// Atomic rewrites and the error guard.
#include "support/TestSupport.h"
#include "platform/AtomicFile.h"
#include "platform/ErrorGuard.h"
#include "platform/Errors.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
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
        f.write("half");
    }
    EXPECT_EQ(ReadAll(path), QByteArray("second version"));
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("log.wrk")});
}

TEST(AtomicFile, FailureIsReportedAndLeavesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/folder/file.adi"));
    try {
        WriteFileAtomic(path, "x");
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().contains(path));
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST(ErrorGuard, RunGuardedReportsAndSwallows)
{
    FakeDialogs dialogs;
    EXPECT_FALSE(RunGuarded(&dialogs, [] { throw ConversionError(QStringLiteral("'x' n'est pas une date correcte")); }));
    EXPECT_TRUE(RunGuarded(&dialogs, [] {}));
    EXPECT_EQ(dialogs.texts("error"), QStringList{QStringLiteral("'x' n'est pas une date correcte")});
}

TEST(ErrorGuard, AGuardedHandlerReportsItsErrorAndLaterHandlersStillRun)
{
    FakeDialogs dialogs;
    QObject sender;
    QStringList seen;
    ConnectGuarded(dialogs, &sender, &QObject::objectNameChanged, &sender, [&](const QString& name) {
        seen << name;
        if (name == QLatin1String("bad"))
            throw FileError(QStringLiteral("Erreur d'écriture du fichier test.adi"));
    });
    ConnectGuarded(dialogs, &sender, &QObject::objectNameChanged, &sender, [&] { seen << QStringLiteral("after"); });
    sender.setObjectName(QStringLiteral("bad"));
    sender.setObjectName(QStringLiteral("good"));
    EXPECT_EQ(seen, (QStringList{"bad", "after", "good", "after"}));
    EXPECT_EQ(dialogs.texts("error"), QStringList{QStringLiteral("Erreur d'écriture du fichier test.adi")});
}

TEST(Dialogs, EndingAnswersEveryDialogAsCancelled)
{
    FakeDialogs d;
    d.setEnding(true);
    d.questionAnswers.push_back(BtnOK);
    d.inputAnswers.push_back(QStringLiteral("typed"));
    EXPECT_EQ(d.question(QStringLiteral("?"), MsgKind::Confirmation, BtnOK | BtnCancel, std::nullopt), BtnCancel);
    EXPECT_EQ(d.inputBox(QStringLiteral("c"), QStringLiteral("p"), QStringLiteral("preset")), QStringLiteral("preset"));
    EXPECT_TRUE(d.shown.empty());
}

} // namespace
