// Atomic rewrites, the single-instance lock and the error guard.
#include "support/TestSupport.h"
#include "platform/AtomicFile.h"
#include "platform/ErrorGuard.h"
#include "platform/Errors.h"
#include "platform/qt/SingleInstance.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>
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

TEST(SingleInstance, OneHolderAtATime)
{
    QTemporaryDir dir;
    auto first = std::make_unique<SingleInstance>(QStringLiteral("TARVEK.exe"), dir.path());
    ASSERT_TRUE(first->tryAcquire());
    SingleInstance second(QStringLiteral("TARVEK.exe"), dir.path());
    EXPECT_FALSE(second.tryAcquire());
    first.reset();
    SingleInstance third(QStringLiteral("TARVEK.exe"), dir.path());
    EXPECT_TRUE(third.tryAcquire());
}

TEST(SingleInstance, LockOfAProcessThatIsGoneIsTakenOver)
{
    QTemporaryDir dir;
    SingleInstance probe(QStringLiteral("TARVEK.exe"), dir.path());
    // A lock file left by a crashed instance: its process no longer exists.
    QFile f(probe.lockPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::number(0x7ffffff0) + "\n" + QCoreApplication::applicationName().toUtf8() + "\n" +
            QSysInfo::machineHostName().toUtf8() + "\n" + QSysInfo::machineUniqueId() + "\n");
    f.close();
    EXPECT_TRUE(probe.tryAcquire());
}

class Thrower : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw FileError(QStringLiteral("Erreur d'écriture du fichier test.adi"));
        return QObject::event(e);
    }
};

TEST(ErrorGuard, AnErrorReachingTheEventLoopIsShownAndTheProgramGoesOn)
{
    auto* app = dynamic_cast<GuardedApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    FakeDialogs dialogs;
    app->setDialogs(&dialogs);
    Thrower t;
    QCoreApplication::postEvent(&t, new QEvent(QEvent::User));
    bool later = false;
    QTimer::singleShot(0, [&] { later = true; });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    app->setDialogs(nullptr);
    EXPECT_EQ(dialogs.texts("error"), QStringList{QStringLiteral("Erreur d'écriture du fichier test.adi")});
    EXPECT_TRUE(later);
}

TEST(ErrorGuard, RunGuardedReportsAndSwallows)
{
    FakeDialogs dialogs;
    EXPECT_FALSE(RunGuarded(&dialogs, [] { throw ConversionError(QStringLiteral("'x' n'est pas une date correcte")); }));
    EXPECT_TRUE(RunGuarded(&dialogs, [] {}));
    EXPECT_EQ(dialogs.texts("error"), QStringList{QStringLiteral("'x' n'est pas une date correcte")});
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
