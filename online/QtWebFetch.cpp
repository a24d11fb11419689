/*
 * Runs one GET at a time in a local event loop and streams the body into an AtomicFile, which is
 * committed only once every check has passed. Signal handlers and two timers share the locals of
 * downloadToFile. Whichever of them finds a problem records the reason and aborts the reply, which
 * ends the loop. cancel() reaches the running transfer through a callback that exists only while
 * downloadToFile is active.
 */
#include "online/QtWebFetch.h"
#include <QAbstractNetworkCache>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include "platform/AtomicFile.h"
#include "platform/Errors.h"
#include <QTimer>
#include <QUrl>
#include <memory>

QtWebFetch::QtWebFetch(int stallTimeoutMs, qint64 maxBytes, int overallTimeoutMs)
    : m_stallMs(stallTimeoutMs), m_maxBytes(maxBytes), m_overallMs(overallTimeoutMs),
      m_manager(new QNetworkAccessManager)
{
    // No disk or memory cache: every download goes to the network.
    m_manager->setCache(nullptr);
}

QtWebFetch::~QtWebFetch()
{
    delete m_manager;
}

bool QtWebFetch::connected()
{
    // Many systems (containers, desktops without a network manager) have no backend, or one
    // that cannot tell: that must not stop a download that would work.
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
        return true;
    const QNetworkInformation* info = QNetworkInformation::instance();
    // Only a definite Disconnected counts as offline; Unknown, Local and Site pass as connected.
    return !info || info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

void QtWebFetch::cancel()
{
    // Empty when no transfer runs, so a late or repeated cancel does nothing.
    if (m_cancelRunning)
        m_cancelRunning();
}

void QtWebFetch::purgeCache(const QString& address)
{
    if (QAbstractNetworkCache* cache = m_manager->cache())
        cache->remove(QUrl(address));
}

FetchResult QtWebFetch::downloadToFile(const QString& address, const QString& path)
{
    FetchResult result;
    if (!IsFetchableAddress(address)) {
        result.error = QStringLiteral("refused address (only https, or http to this computer): %1").arg(address);
        return result;
    }
    AtomicFile file(path);
    try {
        file.open();
    } catch (const FileError& e) {
        result.error = e.message();
        return result;
    }
    // Writes a piece of the body; the error text, or empty.
    auto writeChunk = [&file](const QByteArray& chunk) -> QString {
        // Write errors become text here, because an exception must not leave a slot and pass
        // through Qt's event loop.
        try {
            file.write(chunk);
        } catch (const FileError& e) {
            return e.message();
        }
        return {};
    };

    QNetworkRequest request{QUrl(address)};
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Never to a less safe scheme; each redirect is also checked below, so plain http never
    // leaves this computer.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);

    // Declared before the loop and the timers, so it is destroyed after them. The connections have
    // the loop as context and are gone by then.
    std::unique_ptr<QNetworkReply> reply(m_manager->get(request));
    QEventLoop loop;
    QTimer stall;
    stall.setSingleShot(true);
    stall.setInterval(m_stallMs);
    QString failure;
    qint64 received = 0;
    // Follows the scheme of the current hop: once a redirect reaches https, a later one to http is
    // refused, even to this computer.
    bool secure = QUrl(address).scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;

    const auto fail = [&](const QString& why) {
        // The first reason wins. abort() makes the reply report an error of its own, which must
        // not replace the real cause.
        if (failure.isEmpty())
            failure = why;
        reply->abort();
    };
    QObject::connect(&stall, &QTimer::timeout, &loop, [&] {
        fail(QStringLiteral("no data received for %1 s").arg(m_stallMs / 1000.0));
    });
    // A server that sends a few bytes now and then never stalls: the whole transfer has its
    // limit too.
    QTimer overall;
    overall.setSingleShot(true);
    QObject::connect(&overall, &QTimer::timeout, &loop, [&] {
        fail(QStringLiteral("the download did not end within %1 s").arg(m_overallMs / 1000.0));
    });
    bool cancelled = false;
    m_cancelRunning = [&] {
        cancelled = true;
        fail(QStringLiteral("cancelled"));
    };
    // The callback refers to locals of this call, so it must be cleared on every way out,
    // exceptions included.
    struct EndCancel {
        std::function<void()>& f;
        ~EndCancel() { f = nullptr; }
    } endCancel{m_cancelRunning};
    QObject::connect(reply.get(), &QNetworkReply::redirected, &loop, [&](const QUrl& target) {
        const bool targetSecure = target.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
        if (!IsFetchableAddress(target.toString()) || (secure && !targetSecure)) {
            fail(QStringLiteral("redirect refused: %1").arg(target.toString()));
            return;
        }
        secure = targetSecure;
        stall.start();
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        stall.start();
        const QByteArray chunk = reply->readAll();
        // Counted before writing, so the piece that crosses the limit never reaches the file. With
        // a limit of 100, 90 bytes received and a piece of 20 give 110: refused, with 90 written.
        // Exactly 100 passes.
        received += chunk.size();
        if (received > m_maxBytes) {
            fail(QStringLiteral("the file is larger than %1 bytes").arg(m_maxBytes));
            return;
        }
        const QString written = writeChunk(chunk);
        if (!written.isEmpty())
            fail(written);
    });
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] { stall.start(); });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    stall.start();
    // No handler restarts this timer, unlike the stall timer.
    overall.start(m_overallMs);
    // A finished reply does not emit finished again, so entering the loop then would wait for a
    // quit that never comes.
    if (!reply->isFinished())
        loop.exec();
    stall.stop();
    overall.stop();

    // Takes bytes still buffered when the loop ended, under the same limit.
    if (failure.isEmpty() && reply->bytesAvailable() > 0) {
        const QByteArray rest = reply->readAll();
        received += rest.size();
        if (received > m_maxBytes)
            failure = QStringLiteral("the file is larger than %1 bytes").arg(m_maxBytes);
        else
            failure = writeChunk(rest);
    }
    // Gives 0 when no HTTP response arrived, as after a failed host lookup.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (failure.isEmpty() && reply->error() != QNetworkReply::NoError && status == 0)
        failure = reply->errorString();
    // Comes before the general error test, so a 404 reads "HTTP 404 Not Found" rather than Qt's
    // longer text.
    if (failure.isEmpty() && status != 200) {
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        failure = QStringLiteral("HTTP %1 %2").arg(status).arg(reason).trimmed();
    }
    // Catches a transfer that broke off after a 200 status.
    if (failure.isEmpty() && reply->error() != QNetworkReply::NoError)
        failure = reply->errorString();
    if (!failure.isEmpty()) {
        result.error = failure; // the temporary file goes with 'file'
        result.cancelled = cancelled;
        return result;
    }
    try {
        file.commit();
    } catch (const FileError& e) {
        result.error = e.message();
        return result;
    }
    result.ok = true;
    return result;
}
