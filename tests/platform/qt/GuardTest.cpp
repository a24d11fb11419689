// The single-instance lock and the guarded application object.
#include "support/TestSupport.h"
#include "platform/Errors.h"
#include "platform/qt/GuardedApplication.h"
#include "platform/qt/SingleInstance.h"
#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Lets several SingleInstance objects compete for one lock in a temporary folder, then throws from
// an event handler to see the application object survive it. A lock lasts as long as the object
// that holds it. The error test needs the process to run under a GuardedApplication, and lends it
// fake dialogs that record what would be shown.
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
    // The file names this application and this computer, so only the process number, 2147483632,
    // tells that the holder is gone.
    f.write(QByteArray::number(0x7ffffff0) + "\n" + QCoreApplication::applicationName().toUtf8() + "\n" +
            QSysInfo::machineHostName().toUtf8() + "\n" + QSysInfo::machineUniqueId() + "\n");
    // Closing writes out the buffered lines before the lock file is read.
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
    // Qt owns the posted event and delivers it from processEvents, so the throw happens inside the
    // event loop.
    QCoreApplication::postEvent(&t, new QEvent(QEvent::User));
    bool later = false;
    QTimer::singleShot(0, [&] { later = true; });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The dialogs are local to this test; the application would otherwise keep a pointer to a
    // destroyed object.
    app->setDialogs(nullptr);
    EXPECT_EQ(dialogs.texts("error"), QStringList{QStringLiteral("Erreur d'écriture du fichier test.adi")});
    EXPECT_TRUE(later);
}

} // namespace
