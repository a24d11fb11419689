// Loading the spotting page from a real HTTP server on 127.0.0.1: the text, the failures the
// operator is told about, and the addresses that are refused.
#include "online/PageFetcher.h"
#include "online/SpotPage.h"
#include "support/LocalHttpServer.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <optional>

namespace {

// Runs PageFetcher against a local server whose routes each play one kind of answer: a page, a
// redirect, silence or a body that is too big. Load connects to both result signals, starts the
// load and gathers in an Outcome the text or the failure reason, with a count of the signals
// received. That count lets the tests require exactly one result for each load. Separate tables
// check which addresses may be loaded and how a site address becomes the address of its spot page.
struct Outcome {
    std::optional<QString> text;
    std::optional<QString> failure;
    int results = 0;
};

// Loads the address and waits for the result.
Outcome Load(PageFetcher& f, const QUrl& url)
{
    Outcome o;
    // Ties both connections to this call: they end when ctx is destroyed on return, so a later
    // signal from f cannot reach lambdas that refer to the local o.
    QObject ctx;
    QObject::connect(&f, &PageFetcher::loaded, &ctx, [&](const QString& t) { o.text = t, ++o.results; });
    QObject::connect(&f, &PageFetcher::failed, &ctx, [&](const QString& r) { o.failure = r, ++o.results; });
    f.load(url);
    // Gives up after ten seconds; results then stays 0, which the callers' check for exactly one
    // result catches.
    WaitFor([&] { return o.results > 0; }, 10000);
    // A second result would be a fault: give it a moment to show.
    WaitFor([] { return false; }, 50);
    return o;
}

LocalHttpServer::Reply Body(const QByteArray& body, const QByteArray& type = "text/html; charset=utf-8")
{
    LocalHttpServer::Reply r;
    r.body = body;
    r.contentType = type;
    return r;
}

LocalHttpServer::Reply Redirect(const QByteArray& to)
{
    LocalHttpServer::Reply r;
    r.status = 302;
    r.location = to;
    return r;
}

TEST(PageFetcher, LoadsAndFailures)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.ok());
    const QByteArray base = "http://127.0.0.1:" + QByteArray::number(server.port());
    server.route(QStringLiteral("/en/"), Body("<html><body><p>12:41F4ABC on F/AB-123</p><script>x=1</script>"
                                            "<p>caf&eacute;</p></body></html>"));
    server.route(QStringLiteral("/plain"), Body("line <b>1</b>\r\nline 2", "text/plain; charset=iso-8859-1"));
    // The byte E9 is é in Latin-1 but not valid UTF-8 by itself, so the expected text appears only
    // if the charset in the content type is followed.
    server.route(QStringLiteral("/latin1"), Body("<p>caf\xe9</p>", "text/html; charset=iso-8859-1"));
    server.route(QStringLiteral("/hang"), [] { LocalHttpServer::Reply r; r.hang = true; return r; }());
    // One byte over the limit; /cap below has exactly the limit and must load.
    server.route(QStringLiteral("/big"), Body(QByteArray(PageFetcher::kMaxBodyBytes + 1, 'x'), "text/plain"));
    server.route(QStringLiteral("/big-unsized"), [] {
        LocalHttpServer::Reply r = Body(QByteArray(PageFetcher::kMaxBodyBytes + 1000, 'y'), "text/plain");
        // Without an announced length the excess can be noticed only while the body arrives, not
        // from the headers.
        r.sendLength = false;
        return r;
    }());
    server.route(QStringLiteral("/cap"), Body(QByteArray(PageFetcher::kMaxBodyBytes, 'z'), "text/plain"));
    server.route(QStringLiteral("/moved"), Redirect(base + "/en/"));
    server.route(QStringLiteral("/away"), Redirect("http://spots.example.org/en/"));
    server.route(QStringLiteral("/loop"), Redirect(base + "/loop"));
    // /r1 to /r6 each point to the next number, so reaching /r7 takes six redirects, one more than
    // are followed.
    for (int i = 1; i <= 6; ++i)
        server.route(QStringLiteral("/r%1").arg(i), Redirect(base + "/r" + QByteArray::number(i + 1)));
    server.route(QStringLiteral("/r7"), Body("<p>end of the chain</p>"));
    // The same chain one step shorter: /r11 reaches /r16 after five redirects, which must still
    // load.
    for (int i = 11; i <= 15; ++i)
        server.route(QStringLiteral("/r%1").arg(i), Redirect(base + "/r" + QByteArray::number(i + 1)));
    server.route(QStringLiteral("/r16"), Body("<p>five redirects</p>"));

    // A row with a text must load exactly that text, and a row with a failure must fail with a
    // reason containing it; an empty string accepts any reason. With both null, as for /cap, the
    // load must succeed and only its size is checked.
    const struct {
        const char* path;
        const char* text;    // expected page text, or null when the load must fail
        const char* failure; // a part of the failure reason
    } cases[] = {
        {"/en/", "12:41F4ABC on F/AB-123\n\ncafé", nullptr},
        {"/plain", "line <b>1</b>\r\nline 2", nullptr},
        {"/latin1", "café", nullptr},
        {"/cap", nullptr, nullptr}, // exactly the cap loads
        {"/moved", "12:41F4ABC on F/AB-123\n\ncafé", nullptr},
        {"/r11", "five redirects", nullptr},
        {"/missing", nullptr, "404"},
        {"/hang", nullptr, "no answer"},
        {"/big", nullptr, "larger"},
        {"/big-unsized", nullptr, "larger"},
        {"/away", nullptr, "not allowed"},
        {"/loop", nullptr, ""},
        {"/r1", nullptr, ""},
    };
    for (const auto& c : cases) {
        PageFetcher f;
        // Keeps the /hang case short, and far below the ten seconds that Load is willing to wait.
        f.setTimeoutMs(700);
        const Outcome o = Load(f, server.url(QString::fromLatin1(c.path)));
        SCOPED_TRACE(c.path);
        EXPECT_EQ(o.results, 1);
        if (c.text) {
            ASSERT_TRUE(o.text.has_value()) << o.failure.value_or(QString()).toStdString();
            EXPECT_EQ(*o.text, QString::fromUtf8(c.text));
        } else if (c.failure) {
            ASSERT_TRUE(o.failure.has_value());
            EXPECT_TRUE(o.failure->contains(QString::fromLatin1(c.failure))) << o.failure->toStdString();
        } else {
            ASSERT_TRUE(o.text.has_value()) << o.failure.value_or(QString()).toStdString();
            // The body is plain ASCII, so its size in characters equals its size in bytes.
            EXPECT_EQ(o.text->size(), PageFetcher::kMaxBodyBytes);
        }
        EXPECT_FALSE(f.running());
    }
}

TEST(PageFetcher, AddressesAllowed)
{
    // Plain http is accepted only for a literal loopback address, which takes in all of 127.x.x.x
    // and ::1; other hosts need https. An address with a user name and password or without a host
    // is refused even with https.
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://spots.example.org/en/", true},
        {"HTTPS://spots.example.org/en/", true},
        {"http://127.0.0.1:8080/en/", true},
        {"http://127.1.2.3/en/", true},
        {"http://[::1]:8080/en/", true},
        {"http://spots.example.org/en/", false},
        {"http://localhost/en/", false}, // a name, not the loopback address itself
        {"http://128.0.0.1/en/", false},
        {"ftp://spots.example.org/en/", false},
        {"file:///etc/passwd", false},
        {"https://user:pw@spots.example.org/en/", false},
        {"https:///en/", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageFetcher::IsAllowedAddress(QUrl(QString::fromLatin1(c.url))), c.allowed) << c.url;

    // A refused address is told at once, and nothing is asked of any server.
    PageFetcher f;
    const Outcome o = Load(f, QUrl(QStringLiteral("http://spots.example.org/en/")));
    ASSERT_TRUE(o.failure.has_value());
    EXPECT_EQ(o.results, 1);
}

TEST(PageFetcher, ANewLoadAbortsTheOneRunning)
{
    LocalHttpServer server;
    server.route(QStringLiteral("/hang"), [] { LocalHttpServer::Reply r; r.hang = true; return r; }());
    server.route(QStringLiteral("/en/"), Body("<p>fresh</p>"));
    PageFetcher f;
    f.setTimeoutMs(400);
    f.load(server.url(QStringLiteral("/hang")));
    // Waits until the server has seen the request, so that the second load really replaces one
    // under way.
    ASSERT_TRUE(WaitFor([&] { return server.hits(QStringLiteral("/hang")) == 1; }));
    // Load connects its signals before it starts the new load, so a failure told for the aborted
    // one would be counted here.
    const Outcome o = Load(f, server.url(QStringLiteral("/en/")));
    // Past the first load's time limit: its abort must not be told either.
    WaitFor([] { return false; }, 600);
    EXPECT_EQ(o.results, 1);
    EXPECT_EQ(o.text.value_or(QString()), QStringLiteral("fresh"));
}

TEST(SpotPageUrl, TheSitesEnglishPage)
{
    // Only scheme, host and port are kept: blanks around the address, its path, query and fragment
    // go, and /en/ is put in their place. Text without a scheme, such as spots, gives an empty
    // URL.
    const struct {
        const char* site;
        const char* url;
    } cases[] = {
        {"https://spots.example.org", "https://spots.example.org/en/"},
        {"https://spots.example.org/", "https://spots.example.org/en/"},
        {" https://spots.example.org/fr/?x=1#top ", "https://spots.example.org/en/"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/en/"},
        {"", ""},
        {"spots", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(spots::SpotPageUrl(QString::fromLatin1(c.site)).toString(), QString::fromLatin1(c.url)) << c.site;
}

} // namespace
