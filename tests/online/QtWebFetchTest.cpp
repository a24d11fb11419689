// The real download against a server on this computer: redirects, the size cap, statuses,
// and the target file left alone on every failure.
#include "online/QtWebFetch.h"
#include "platform/FileOps.h"
#include "support/LocalHttpServer.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Sends the address exactly as given in the Location header, so a case can point at this server, a
// foreign host or another scheme.
LocalHttpServer::Reply Redirect(const QString& to)
{
    LocalHttpServer::Reply r;
    r.status = 302;
    r.reason = "Found";
    r.extraHeaders = "Location: " + to.toUtf8() + "\r\n";
    return r;
}

TEST(QtWebFetch, DownloadsOrLeavesTheFileAlone)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.ok());
    LocalHttpServer::Reply body;
    body.body = "a,b,c\r\n";
    LocalHttpServer::Reply big;
    // 5000 bytes are more than the cap of 4096 given to the fetch below.
    big.body = QByteArray(5000, 'x');
    server.route(QStringLiteral("/file"), body);
    server.route(QStringLiteral("/big"), big);
    server.route(QStringLiteral("/one"), Redirect(server.url(QStringLiteral("/file"))));
    server.route(QStringLiteral("/away"), Redirect(QStringLiteral("http://summits.example.org/file")));
    server.route(QStringLiteral("/scheme"), Redirect(QStringLiteral("file:///etc/passwd")));
    // /loop0 to /loop5 each point to the next number, so /loop6 lies six redirects away.
    for (int i = 0; i < 6; ++i)
        server.route(QStringLiteral("/loop%1").arg(i), Redirect(server.url(QStringLiteral("/loop%1").arg(i + 1))));
    server.route(QStringLiteral("/loop6"), body);
    // The same chain one step shorter: /five5 lies five redirects away, just inside the limit.
    for (int i = 0; i < 5; ++i)
        server.route(QStringLiteral("/five%1").arg(i), Redirect(server.url(QStringLiteral("/five%1").arg(i + 1))));
    server.route(QStringLiteral("/five5"), body);

    const struct {
        const char* path;
        bool ok;
        const char* error; // a part of the reason given
    } cases[] = {
        {"/file", true, ""},
        {"/one", true, ""},
        {"/five0", true, ""},   // five redirects are followed
        {"/loop0", false, ""},  // the sixth is not
        {"/away", false, "redirect refused"},
        {"/scheme", false, ""},
        {"/big", false, "larger than"},
        {"/nothing", false, "404"},
    };
    QTemporaryDir dir;
    // A silent server is given up after 2000 ms, and a body may hold at most 4096 bytes.
    QtWebFetch web(2000, 4096);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const QString target = dir.filePath(QStringLiteral("list.csv"));
        // Put back for each case, since a successful case before it has replaced the content.
        WriteFileSynced(target, "old");
        const FetchResult r = web.downloadToFile(server.url(QString::fromLatin1(c.path)), target);
        EXPECT_EQ(r.ok, c.ok) << r.error.toStdString();
        // contains() is true for an empty text, so a case with "" asks for no particular reason.
        EXPECT_TRUE(r.error.contains(QString::fromLatin1(c.error))) << r.error.toStdString();
        EXPECT_EQ(ReadFileBytes(target), c.ok ? body.body : QByteArray("old"));
        // A part file left beside the target would show up here, after a success as well as a
        // failure.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("list.csv")});
    }
    // The limit has to act before the sixth redirect is followed, not after its answer has
    // arrived.
    EXPECT_EQ(server.hits(QStringLiteral("/loop6")), 0);
}

TEST(QtWebFetch, RefusesPlainHttpOffThisComputer)
{
    QTemporaryDir dir;
    QtWebFetch web(2000);
    const FetchResult r = web.downloadToFile(QStringLiteral("http://summits.example.org/summitslist.csv"),
                                             dir.filePath(QStringLiteral("list.csv")));
    EXPECT_FALSE(r.ok);
    // There was no target before, and a refused download must not create one, not even an empty
    // one.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("list.csv"))));
}

} // namespace
