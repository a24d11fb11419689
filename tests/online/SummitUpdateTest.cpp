// The summit-list update against a real HTTP server on this computer: every way it can end,
// what it shows, which files it leaves and the entry window's clock.
#include "core/lookups/Summits.h"
#include "online/QtWebFetch.h"
#include "online/SummitUpdate.h"
#include "platform/AppPaths.h"
#include "platform/FileOps.h"
#include "station/EntryClock.h"
#include "support/LocalHttpServer.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The list as a server sends it, with a time behind the dates in the title and in one valid-from.
// The first summit has a quoted name, the second a southern latitude.
const QByteArray kList = "KORU Summits List (Date=06/11/2026 09:15:00)\r\n"
                         "SummitCode,AssociationName,RegionName,SummitName,AltM,AltFt,GridRef1,GridRef2,Longitude,"
                         "Latitude,Points,BonusPoints,ValidFrom,ValidTo,ActivationCount,ActivationDate,ActivationCall\r\n"
                         "F/AM-001,France,Alpes,\"Mont Aiguille\",2087,6847,5.55,44.84,5.55,44.84,10,0,"
                         "01/01/2000 00:00,31/12/2099,3,,\r\n"
                         "VK2/SY-001,Australia,Sydney,Blue Peak,1000,3280,151.2,-33.5,151.2,-33.5,4,0,01/01/2010,"
                         "31/12/2099,0,,\r\n";
// What kList must become. Longitude 5.55 + 180 = 185.55 gives J and 2 with 1.55 degrees over,
// eighteen full steps of 5 minutes (S). Latitude 44.84 + 90 = 134.84 gives N and 4 with 0.84 over,
// twenty full steps of 2.5 minutes (U). Together that is JN24SU. The time is dropped from the
// valid-from but stays in the title.
const QByteArray kNewRef = "KORU Summits List (Date=06/11/2026 09:15:00)\r\n"
                           "SummitCode;SummitName;AltM; LOCATOR;Points;Validfrom;Validto\r\n"
                           "F/AM-001;\"Mont Aiguille\";2087m;JN24SU;10pts;01/01/2000;31/12/2099;\r\n"
                           "VK2/SY-001;Blue Peak;1000m;QF56OM;4pts;01/01/2010;31/12/2099;\r\n";
const QByteArray kOldList = "KORU Summits List (Date=01/01/2020)\r\nold\r\n";
// Name, altitude and locator differ from those in kList, so a replaced file shows. It holds a
// single summit, so the two in kList meet the 90% rule.
const QByteArray kOldRef = "KORU Summits List (Date=01/01/2020)\r\n"
                           "SummitCode;SummitName;AltM; LOCATOR;Points;Validfrom;Validto\r\n"
                           "F/AM-001;Old Name;2000m;JN25TF;10pts;01/01/2000;31/12/2099;\r\n";

// Holds the running state as a plain flag, which a test sets before an update and reads during and
// after it.
class FakeEntryClock : public EntryClockControl {
public:
    bool running = false;
    bool isRunning() const override { return running; }
    void start() override { running = true; }
    void stop() override { running = false; }
};

// Writes the calls of the update into one list, so that a test compares the whole sequence at
// once, order included. Asking for the geometry is not recorded.
class RecordingView : public SummitUpdateView {
public:
    QStringList calls;
    QRect entryGeometry() const override { return QRect(100, 50, 300, 400); }
    void showUpdateWindow(const QString& text) override { calls << QStringLiteral("show:") + text; }
    void closeUpdateWindow() override { calls << QStringLiteral("close"); }
    void showListDate(const QString& label) override { calls << QStringLiteral("date:") + label; }
    void requestSettingsSave() override { calls << QStringLiteral("save"); }
};

// The real download with the system's connection state replaced.
class TestWebFetch : public QtWebFetch {
public:
    using QtWebFetch::QtWebFetch;
    bool online = true;
    bool connected() override { return online; }
};

// Gives a test its own server, program folders, entry clock and view. The old list and the old
// summit file are in place at the start, so an update that must change nothing is checked against
// kOldList and kOldRef.
class SummitUpdate : public ::testing::Test {
protected:
    // GoogleTest calls this before a test, and loops below call it again for each case to put back
    // files that an earlier case replaced. It does not reset the dialogs, the view, the clock or
    // Date_MAJ, so a loop has to set those it checks.
    void SetUp() override
    {
        ASSERT_TRUE(server.ok());
        t.prog.msg.Msg_confirmer_MAJ = QStringLiteral("Update the summit list?");
        t.prog.msg.Message_MAJ_reussie = QStringLiteral("Done");
        t.dir.write(QStringLiteral("Summits/summitslist.csv"), kOldList);
        t.dir.write(QStringLiteral("Summits/Summits_REF.csv"), kOldRef);
    }
    // Writes the settings file anew. The loops change the address between runs of the same
    // program, so the update has to read it on each run.
    void setAddress(const QString& address)
    {
        t.dir.write(QStringLiteral("Cfg/Installation.ini"), "[Web]\nDatabaseSite=https://db.example.org/\n"
                                                           "SummitListAddress=" + address.toUtf8() + "\n");
    }
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const auto& shown : t.dialogs.shown)
            texts << shown.text;
        return texts;
    }
    // Folders are left out, which the test with a folder named Summits_REF.csv relies on.
    QStringList summitsFolder() const
    {
        return QDir(t.prog.folders.SummitsDir).entryList(QDir::Files, QDir::Name);
    }

    LocalHttpServer server;
    TestProgram t;
    // A silent server is given up after 300 ms, which the timeout message gives as 0.3 s.
    TestWebFetch web{300};
    FakeEntryClock clock;
    RecordingView view;
};

TEST_F(SummitUpdate, EveryOutcome)
{
    using O = SummitUpdateOutcome;
    LocalHttpServer::Reply html;
    html.body = "<!DOCTYPE html>\n<html><body>Maintenance</body></html>\n";
    LocalHttpServer::Reply empty;
    LocalHttpServer::Reply serverError;
    serverError.status = 500;
    serverError.reason = "Internal Server Error";
    serverError.body = kList; // a body with a failing status is no list
    LocalHttpServer::Reply stalled;
    // 60 bytes are the title line of 46 and the first 14 of the heading. Then the server sends no
    // more, and the time limit has to end the download.
    stalled.body = kList.left(60);
    stalled.stall = true;
    LocalHttpServer::Reply good;
    good.body = kList;
    LocalHttpServer::Reply lfBom; // LF line ends and a byte-order mark: the same summit file
    // replace() changes the array it is called on, so it works on a copy of kList.
    lfBom.body = "\xEF\xBB\xBF" + QByteArray(kList).replace("\r\n", "\n");
    server.route(QStringLiteral("/html.csv"), html);
    server.route(QStringLiteral("/empty.csv"), empty);
    server.route(QStringLiteral("/500.csv"), serverError);
    server.route(QStringLiteral("/stall.csv"), stalled);
    server.route(QStringLiteral("/summitslist.csv"), good);
    server.route(QStringLiteral("/lf.csv"), lfBom);

    const QString failed = kUpdateFailedText + QStringLiteral("\n"); // and the reason
    const QString noNet = kNoInternetText;
    const QString success = QString(13, u' ') + QStringLiteral("Done") + QString(13, u' ');
    const QString ask = QStringLiteral("Update the summit list?");
    // The two lists are complete and in order. The loading window opens only after a yes and
    // closes on failure as on success, the date label changes only on success and before the
    // window closes, and the settings are saved at the end even when offline or declined.
    const struct Case {
        const char* name;
        const char* path;
        bool online;
        DlgButton answer;
        bool clockRunning; // real-time mode: the clock runs; deferred mode: it stands
        O outcome;
        QStringList dialogs;
        QStringList viewCalls;
    } cases[] = {
        {"offline", "/summitslist.csv", false, BtnYes, true, O::Offline, {noNet}, {"save"}},
        {"declined", "/summitslist.csv", true, BtnNo, true, O::Declined, {ask}, {"save"}},
        {"declined, deferred time", "/summitslist.csv", true, BtnNo, false, O::Declined, {ask}, {"save"}},
        {"404", "/missing.csv", true, BtnYes, true, O::Failed, {ask, failed + "HTTP 404 Not Found"}, {"show: LOADING.... pse WAIT", "close", "save"}},
        {"500", "/500.csv", true, BtnYes, false, O::Failed, {ask, failed + "HTTP 500 Internal Server Error"}, {"show: LOADING.... pse WAIT", "close", "save"}},
        {"timeout", "/stall.csv", true, BtnYes, true, O::Failed, {ask, failed + "no data received for 0.3 s"}, {"show: LOADING.... pse WAIT", "close", "save"}},
        {"html page with 200", "/html.csv", true, BtnYes, true, O::Failed,
         {ask, failed + "the address gave a web page, not the summit list"},
         {"show: LOADING.... pse WAIT", "close", "save"}},
        {"empty body", "/empty.csv", true, BtnYes, true, O::Failed, {ask, failed + "the download is empty"},
         {"show: LOADING.... pse WAIT", "close", "save"}},
        {"success", "/summitslist.csv", true, BtnYes, true, O::Updated, {ask, success},
         {"show: LOADING.... pse WAIT", "date:Date=06/11/2026", "close", "save"}},
        {"success, deferred time", "/summitslist.csv", true, BtnYes, false, O::Updated, {ask, success},
         {"show: LOADING.... pse WAIT", "date:Date=06/11/2026", "close", "save"}},
        {"success, LF and byte-order mark", "/lf.csv", true, BtnYes, true, O::Updated, {ask, success},
         {"show: LOADING.... pse WAIT", "date:Date=06/11/2026", "close", "save"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        setAddress(server.url(QString::fromLatin1(c.path)));
        t.dialogs.shown.clear();
        t.dialogs.questionAnswers = {c.answer};
        view.calls.clear();
        web.online = c.online;
        clock.running = c.clockRunning;
        // Cleared so that the time found afterwards must come from this run.
        t.prog.Date_MAJ = {};
        t.clock.utc = QDateTime(QDate(2026, 11, 7), QTime(8, 30), Qt::UTC);
        // The clock stands while the question and every later box are shown.
        bool clockRanDuringBoxes = false;
        // The hook runs while a box is up, so it sees a running clock that the check after the
        // update could not tell from a restarted one. The offline message is left out, as the
        // clock may still run then.
        t.dialogs.onShow = [&](const FakeDialogs::Shown& s) {
            if (s.text != noNet)
                clockRanDuringBoxes |= clock.running;
        };

        const SummitUpdateResult r = MAJ_REF_KORU(t.prog, web, &clock, view);

        EXPECT_EQ(r.outcome, c.outcome) << r.error.toStdString();
        EXPECT_EQ(shownTexts(), c.dialogs);
        EXPECT_EQ(view.calls, c.viewCalls);
        EXPECT_FALSE(clockRanDuringBoxes);
        // The clock is given back as it was found: one that ran goes on, and one that stood must
        // not be started.
        EXPECT_EQ(clock.running, c.clockRunning);
        // The time is set for each outcome in this table, offline, declined and failed included.
        EXPECT_EQ(t.prog.Date_MAJ, t.clock.nowLocal());
        const bool updated = c.outcome == O::Updated;
        EXPECT_EQ(t.dir.read(QStringLiteral("Summits/Summits_REF.csv")), updated ? kNewRef : kOldRef);
        // The stored list is what the server sent, or the old one.
        const QByteArray servedList = QString::fromLatin1(c.path) == QLatin1String("/lf.csv") ? lfBom.body : kList;
        // The list is stored byte for byte: for /lf.csv the byte-order mark and the LF ends
        // remain, although the summit file made from it is the same.
        EXPECT_EQ(t.dir.read(QStringLiteral("Summits/summitslist.csv")), updated ? servedList : kOldList);
        // No temporary file stays behind.
        EXPECT_EQ(summitsFolder(), (QStringList{QStringLiteral("Summits_REF.csv"), QStringLiteral("summitslist.csv")}));
    }
}

// A list of n summits as the server sends it, and a summit file of n summits.
QByteArray ListOf(int n)
{
    QByteArray list = kList.left(kList.indexOf("F/AM-001"));
    // A single arg() fills both places of %1, so summit 7 is F/AM-007 with the name Mont 007.
    for (int i = 1; i <= n; ++i)
        list += QStringLiteral("F/AM-%1,France,Alpes,\"Mont %1\",2087,6847,5.55,44.84,5.55,44.84,10,0,01/01/2000,"
                               "31/12/2099,3,,\r\n")
                    .arg(i, 3, 10, QLatin1Char('0'))
                    .toLatin1();
    return list;
}

// The name Old sets these lines apart from the Mont names of ListOf(), so a file that was replaced
// can be recognised.
QByteArray SummitFileOf(int n)
{
    QByteArray ref = kOldRef.left(kOldRef.indexOf("F/AM-001"));
    for (int i = 1; i <= n; ++i)
        ref += QStringLiteral("F/AM-%1;Old;2000m;JN25TF;10pts;01/01/2000;31/12/2099;\r\n")
                   .arg(i, 3, 10, QLatin1Char('0'))
                   .toLatin1();
    return ref;
}

// A list is taken only when it is whole: its last line ends, and it holds at least 90% of the
// summits of the summit file in use (any number when there is none).
TEST_F(SummitUpdate, AListThatIsNotWholeKeepsTheOldFiles)
{
    // For ten summits the limit is nine, so 9 pass and 8 do not. ListOf(10).chopped(30) leaves
    // nine whole lines and a tenth that breaks off after its points; nine are enough for the
    // count, so only the missing line end gives the cut away. ListOf(3) is the reverse: each line
    // is whole, and only the count tells.
    const struct {
        const char* what;
        int before;       // summits of the summit file in use; -1: no summit file
        QByteArray body;
        // When false, the client has no announced number of bytes to hold the body against, so the
        // content itself must show that something is lacking.
        bool sendLength;
        const char* reason; // empty: the list is taken
    } cases[] = {
        {"9 of 10 summits", 10, ListOf(9), true, ""},
        {"8 of 10 summits", 10, ListOf(8), true, "fewer than 90% of the 10"},
        {"cut inside a line, no length announced", 10, ListOf(10).chopped(30), false, "cut short"},
        {"cut at a line end, no length announced", 10, ListOf(3), false, "fewer than 90% of the 10"},
        {"whole, no length announced", 10, ListOf(10), false, ""},
        {"no summit file yet: any number", -1, ListOf(1), true, ""},
        {"no summit file yet, cut inside a line", -1, ListOf(2).chopped(5), false, "cut short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Without a summit file the expected content stays empty, so a refused list must not leave
        // a filled one behind.
        const QByteArray oldRef = c.before < 0 ? QByteArray() : SummitFileOf(c.before);
        if (c.before < 0)
            QFile::remove(t.dir.path() + QStringLiteral("Summits/Summits_REF.csv"));
        else
            t.dir.write(QStringLiteral("Summits/Summits_REF.csv"), oldRef);
        LocalHttpServer::Reply reply;
        reply.body = c.body;
        reply.sendLength = c.sendLength;
        server.route(QStringLiteral("/summitslist.csv"), reply);
        setAddress(server.url(QStringLiteral("/summitslist.csv")));
        t.dialogs.shown.clear();
        t.dialogs.questionAnswers = {BtnYes};

        const SummitUpdateResult r = MAJ_REF_KORU(t.prog, web, &clock, view);

        const bool taken = QByteArray(c.reason).isEmpty();
        EXPECT_EQ(r.outcome, taken ? SummitUpdateOutcome::Updated : SummitUpdateOutcome::Failed) << r.error.toStdString();
        EXPECT_EQ(t.dir.read(QStringLiteral("Summits/summitslist.csv")), taken ? c.body : kOldList);
        if (taken) {
            // A name from ListOf() shows that the summit file was made from this download.
            EXPECT_TRUE(t.dir.read(QStringLiteral("Summits/Summits_REF.csv")).contains(";\"Mont 001\";"));
            continue;
        }
        EXPECT_EQ(t.dir.read(QStringLiteral("Summits/Summits_REF.csv")), oldRef);
        // Only messages are fetched, without the question, so exactly one must be there.
        const QStringList messages = t.dialogs.texts(QStringLiteral("message"));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(kUpdateFailedText)) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QString::fromLatin1(c.reason))) << messages[0].toStdString();
    }
}

// A server that sends a byte now and then never stalls: the overall limit ends the download,
// and so does the operator's cancel; the old files stay either way, and only the failure is
// told.
TEST_F(SummitUpdate, ATricklingDownloadEndsAtTheOverallLimitOrWhenCancelled)
{
    LocalHttpServer::Reply trickle;
    trickle.body = kList;
    // 20 ms between bytes is far below the 300 ms of silence that would end the download.
    trickle.trickleMs = 20;
    server.route(QStringLiteral("/summitslist.csv"), trickle);
    const struct {
        const char* what;
        bool cancel;
        SummitUpdateOutcome outcome;
        QStringList dialogs;
    } cases[] = {
        {"overall limit", false, SummitUpdateOutcome::Failed,
         {QStringLiteral("Update the summit list?"), kUpdateFailedText + QStringLiteral("\nthe download did not end within 1 s")}},
        {"cancelled", true, SummitUpdateOutcome::Cancelled, {QStringLiteral("Update the summit list?")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        setAddress(server.url(QStringLiteral("/summitslist.csv")));
        // The last argument limits the whole download to 1000 ms. At one byte per 20 ms about 50
        // bytes arrive in that time, far fewer than kList holds, so the limit comes before the end
        // of the list.
        TestWebFetch slow(300, QtWebFetch::kDefaultMaxBytes, 1000); // no stall: a byte every 20 ms
        t.dialogs.shown.clear();
        t.dialogs.questionAnswers = {BtnYes};
        view.calls.clear();
        t.prog.Date_MAJ = {};
        // Set before the update starts, because the call returns only when the download has ended.
        // The timer needs an event loop running during the download, and its 400 ms lie well ahead
        // of the overall limit of 1000 ms.
        if (c.cancel)
            QTimer::singleShot(400, [&] { slow.cancel(); });

        const SummitUpdateResult r = MAJ_REF_KORU(t.prog, slow, &clock, view);

        EXPECT_EQ(r.outcome, c.outcome) << r.error.toStdString();
        EXPECT_EQ(shownTexts(), c.dialogs);
        EXPECT_EQ(view.calls, (QStringList{QStringLiteral("show: LOADING.... pse WAIT"), QStringLiteral("close"),
                                           QStringLiteral("save")}));
        // Date_MAJ was cleared before the run, so a valid time was set by this run, after a cancel
        // too.
        EXPECT_TRUE(t.prog.Date_MAJ.isValid());
        EXPECT_EQ(t.dir.read(QStringLiteral("Summits/Summits_REF.csv")), kOldRef);
        EXPECT_EQ(t.dir.read(QStringLiteral("Summits/summitslist.csv")), kOldList);
        EXPECT_EQ(summitsFolder(), (QStringList{QStringLiteral("Summits_REF.csv"), QStringLiteral("summitslist.csv")}));
    }
}

// A program ended after the download and before the conversion leaves the downloaded file
// behind: the start's clean-up of the program's temporary files removes it.
TEST_F(SummitUpdate, ADownloadLeftByAnEndedProgramIsClearedAtTheNextStart)
{
    // Does the real download, then notes where it went and what it held. This must happen before
    // the return, because the file is gone from that name once the update has ended.
    struct KeepingFetch : TestWebFetch {
        using TestWebFetch::TestWebFetch;
        QString path;
        QByteArray bytes;
        FetchResult downloadToFile(const QString& address, const QString& target) override
        {
            const FetchResult r = TestWebFetch::downloadToFile(address, target);
            path = target;
            bytes = ReadFileBytes(target);
            return r;
        }
    } keeping{300};
    LocalHttpServer::Reply good;
    good.body = kList;
    server.route(QStringLiteral("/summitslist.csv"), good);
    setAddress(server.url(QStringLiteral("/summitslist.csv")));
    t.dialogs.questionAnswers = {BtnYes};
    ASSERT_EQ(MAJ_REF_KORU(t.prog, keeping, &clock, view).outcome, SummitUpdateOutcome::Updated);
    ASSERT_EQ(keeping.bytes, kList);
    ASSERT_TRUE(QFileInfo(keeping.path).absolutePath() == QDir(t.prog.folders.SummitsDir).absolutePath());

    // What the ended program left: the download under its name.
    WriteFileSynced(keeping.path, keeping.bytes);
    // The clean-up must pick the left download out of the summit folder and pass over the two
    // files beside it, hence a count of 1.
    EXPECT_EQ(RemoveSaveLeftovers(t.prog.folders), 1);
    EXPECT_EQ(summitsFolder(), (QStringList{QStringLiteral("Summits_REF.csv"), QStringLiteral("summitslist.csv")}));
    EXPECT_EQ(t.dir.read(QStringLiteral("Summits/summitslist.csv")), kList);
}

TEST_F(SummitUpdate, NewSummitFileIsSeenByTheLookUpAtOnce)
{
    LocalHttpServer::Reply good;
    good.body = kList;
    server.route(QStringLiteral("/summitslist.csv"), good);
    setAddress(server.url(QStringLiteral("/summitslist.csv")));
    // This look-up has to come before the update: it makes the program read the old file, so an
    // answer kept from it would still be JN25TF afterwards and fail the check below.
    EXPECT_EQ(SummitLocator(t.prog.summitFile, QStringLiteral("F/AM-001")), QStringLiteral("JN25TF"));
    t.dialogs.questionAnswers = {BtnYes};
    ASSERT_EQ(MAJ_REF_KORU(t.prog, web, &clock, view).outcome, SummitUpdateOutcome::Updated);
    EXPECT_EQ(SummitLocator(t.prog.summitFile, QStringLiteral("F/AM-001")), QStringLiteral("JN24SU"));
    // VK2/SY-001 is not in the old file, so finding it shows that added summits are seen as well
    // as changed ones.
    EXPECT_EQ(SummitLocator(t.prog.summitFile, QStringLiteral("VK2/SY-001")), QStringLiteral("QF56OM"));
}

TEST_F(SummitUpdate, SummitFileThatCannotBeWrittenKeepsTheOldList)
{
    LocalHttpServer::Reply good;
    good.body = kList;
    server.route(QStringLiteral("/summitslist.csv"), good);
    setAddress(server.url(QStringLiteral("/summitslist.csv")));
    // A folder where the summit file should be: nothing can replace it.
    ASSERT_TRUE(QDir(t.prog.folders.SummitsDir).remove(QStringLiteral("Summits_REF.csv")));
    ASSERT_TRUE(QDir(t.prog.folders.SummitsDir).mkdir(QStringLiteral("Summits_REF.csv")));
    t.dialogs.questionAnswers = {BtnYes};
    // The list itself is good and the download succeeds; it is the later step of writing the
    // summit file that fails.
    EXPECT_EQ(MAJ_REF_KORU(t.prog, web, &clock, view).outcome, SummitUpdateOutcome::Failed);
    // The list keeps its old date, so the label at the next start does not claim a new list.
    EXPECT_EQ(t.dir.read(QStringLiteral("Summits/summitslist.csv")), kOldList);
    // The folder does not count as a file, so the list is the only name left; a temporary file of
    // the failed write would show up here.
    EXPECT_EQ(summitsFolder(), QStringList{QStringLiteral("summitslist.csv")});
}

TEST_F(SummitUpdate, AddressNotSetOrUnsafeChangesNothing)
{
    // Four settings without a usable address: an empty file, a section lacking the key, plain http
    // to another computer, and ftp, which is refused even for this computer.
    for (const char* ini : {"", "[Web]\nDatabaseSite=https://db.example.org/\n",
                            "[Web]\nSummitListAddress=http://summits.example.org/summitslist.csv\n",
                            "[Web]\nSummitListAddress=ftp://127.0.0.1/summitslist.csv\n"}) {
        SCOPED_TRACE(ini);
        t.dir.write(QStringLiteral("Cfg/Installation.ini"), ini);
        t.dialogs.shown.clear();
        view.calls.clear();
        // Set to running so that the check below can tell an untouched clock from one that was
        // stopped.
        clock.running = true;
        const SummitUpdateResult r = MAJ_REF_KORU(t.prog, web, &clock, view);
        EXPECT_EQ(r.outcome, SummitUpdateOutcome::NotConfigured);
        EXPECT_EQ(t.dialogs.texts(QStringLiteral("message")), QStringList{kAddressNotSetText});
        // Unlike the offline and declined endings, this one does not ask for the settings to be
        // saved and sets no update time.
        EXPECT_TRUE(view.calls.isEmpty());
        EXPECT_FALSE(t.prog.Date_MAJ.isValid());
        EXPECT_TRUE(clock.running);
        EXPECT_EQ(t.dir.read(QStringLiteral("Summits/Summits_REF.csv")), kOldRef);
        EXPECT_EQ(t.dir.read(QStringLiteral("Summits/summitslist.csv")), kOldList);
    }
}

} // namespace
