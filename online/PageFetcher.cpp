/*
 * Loads a page with at most one current reply and reports the outcome by signal. load() checks the
 * address, starts the timer and calls request(), whose handlers gather the body in m_body.
 * finish() then follows a redirect with a new request() or passes the body to PageBodyText. A load
 * is let go through release() before loaded() or failed() is emitted, so running() is already
 * false in a slot, which may start the next load.
 */
#include "online/PageFetcher.h"
#include "online/HtmlText.h"
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>

namespace {

bool IsLoopbackHost(const QString& host)
{
    QHostAddress a;
    if (!a.setAddress(host))
        return false;
    if (a == QHostAddress(QHostAddress::LocalHostIPv6))
        return true;
    return a.protocol() == QHostAddress::IPv4Protocol && a.isInSubnet(QHostAddress(QStringLiteral("127.0.0.0")), 8);
}

QString ReasonOf(QNetworkReply* reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // An HTTP error reads like "HTTP 404 Not Found"; trimming removes the blank left when the
    // server sends no phrase. Other failures use Qt's own text.
    if (status.isValid() && status.toInt() >= 400) {
        const QString phrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        return QStringLiteral("HTTP %1 %2").arg(status.toInt()).arg(phrase).trimmed();
    }
    return reply->errorString();
}

QString CharsetOf(const QString& contentType)
{
    for (const QString& part : contentType.split(u';')) {
        const QString p = part.trimmed();
        if (p.startsWith(QLatin1String("charset="), Qt::CaseInsensitive)) {
            // The 8 is the length of "charset="; a quoted value such as "utf-8" loses its first
            // and last character.
            QString cs = p.mid(8).trimmed();
            if (cs.size() >= 2 && (cs.startsWith(u'"') || cs.startsWith(u'\'')))
                cs = cs.mid(1, cs.size() - 2);
            return cs;
        }
    }
    return QString();
}

} // namespace

QString PageBodyText(const QByteArray& body, const QString& contentType)
{
    QStringDecoder decoder;
    const QString charset = CharsetOf(contentType);
    if (!charset.isEmpty())
        decoder = QStringDecoder(charset.toLatin1().constData());
    // Each further source is tried only while the decoder is invalid, so a charset name Qt does
    // not know is handled as if none had been given.
    if (!decoder.isValid())
        decoder = QStringDecoder::decoderForHtml(body);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(body);

    const QString type = contentType.section(u';', 0, 0).trimmed().toLower();
    bool isHtml = type == QLatin1String("text/html") || type == QLatin1String("application/xhtml+xml");
    // The look of the text counts only when no type was sent: HTML sent as text/plain stays as it
    // is.
    if (type.isEmpty()) {
        const QString head = text.left(512).trimmed().toLower();
        isHtml = head.startsWith(QLatin1String("<!doctype html")) || head.startsWith(QLatin1String("<html"));
    }
    return isHtml ? html::HtmlToText(text) : text;
}

PageFetcher::PageFetcher(QObject* parent) : QObject(parent)
{
    m_net = new QNetworkAccessManager(this);
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] {
        fail(tr("no answer within %1 s").arg(m_timeoutMs / 1000.0));
    });
}

PageFetcher::~PageFetcher()
{
    abort();
}

bool PageFetcher::IsAllowedAddress(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && IsLoopbackHost(url.host());
}

void PageFetcher::load(const QUrl& url)
{
    // Comes before the address check, so a refused address also ends the load that was running.
    abort();
    if (!IsAllowedAddress(url)) {
        emit failed(tr("address not allowed (https only): %1").arg(url.toDisplayString()));
        return;
    }
    // The redirect count and the timer start here and not in request(), so one limit of each
    // covers the whole chain of redirects.
    m_redirects = 0;
    m_timer->start(m_timeoutMs);
    request(url);
}

void PageFetcher::request(const QUrl& url)
{
    QNetworkRequest req(url);
    // Redirects are followed here, each one checked.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    req.setTransferTimeout(0); // the whole load is timed by m_timer

    m_body.clear();
    QNetworkReply* reply = m_net->get(req);
    m_reply = reply;
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        // A reply that is no longer the current one must not touch m_body or end the newer load.
        if (reply != m_reply)
            return;
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // A declared length over the cap ends the load early. The header may be absent, so
        // readyRead counts the received bytes as well.
        if (length.isValid() && length.toLongLong() > m_maxBytes)
            fail(tr("page larger than %1 bytes").arg(m_maxBytes));
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (reply != m_reply)
            return;
        m_body += reply->readAll();
        if (m_body.size() > m_maxBytes)
            fail(tr("page larger than %1 bytes").arg(m_maxBytes));
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        if (reply == m_reply)
            finish();
    });
}

bool PageFetcher::followRedirect()
{
    QNetworkReply* reply = m_reply;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (status < 300 || status > 399 || !target.isValid())
        return false;
    const QUrl from = reply->url();
    const QUrl to = from.resolved(target.toUrl());
    // Counted before the test, so the fifth redirect is followed and the sixth fails.
    if (++m_redirects > kMaxRedirects) {
        fail(tr("more than %1 redirects").arg(kMaxRedirects));
        return true;
    }
    const auto isHttps = [](const QUrl& u) { return u.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0; };
    // An http loopback target passes IsAllowedAddress, yet is refused when the redirect comes from
    // an https page.
    if (!IsAllowedAddress(to) || (isHttps(from) && !isHttps(to))) {
        fail(tr("redirect to an address not allowed: %1").arg(to.toDisplayString()));
        return true;
    }
    // The old reply is dropped without stopping the timer, which abort() would do.
    release();
    request(to);
    return true;
}

void PageFetcher::abort()
{
    m_timer->stop();
    release();
}

void PageFetcher::release()
{
    QNetworkReply* reply = m_reply;
    // Cleared and disconnected before abort(), because aborting a reply emits finished() and would
    // otherwise lead back into finish(). deleteLater() is needed since this can run inside one of
    // the reply's own signals.
    m_reply = nullptr;
    m_body.clear();
    if (!reply)
        return;
    reply->disconnect(this);
    if (reply->isRunning())
        reply->abort();
    reply->deleteLater();
}

void PageFetcher::finish()
{
    QNetworkReply* reply = m_reply;
    // Comes before the timer is stopped, because a followed redirect goes on under the same time
    // limit. True also means that a refused redirect has already been reported.
    if (followRedirect())
        return;
    m_timer->stop();
    if (reply->error() != QNetworkReply::NoError) {
        fail(ReasonOf(reply));
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A 3xx answer without a target is not taken by followRedirect() and ends here.
    if (status < 200 || status > 299) {
        fail(status >= 300 && status < 400 ? tr("redirect not followed (HTTP %1)").arg(status)
                                           : tr("unexpected answer (HTTP %1)").arg(status));
        return;
    }
    // Takes in bytes not yet collected by readyRead, hence the second test of the cap.
    m_body += reply->readAll();
    if (m_body.size() > m_maxBytes) {
        fail(tr("page larger than %1 bytes").arg(m_maxBytes));
        return;
    }
    // Copied first, as release() empties m_body and gives up the reply.
    const QByteArray body = m_body;
    const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    const QUrl url = reply->url();
    release();
    emit loaded(PageBodyText(body, type), url);
}

void PageFetcher::fail(const QString& reason)
{
    // Stopped first, so the time limit cannot report a second failure for the same load.
    m_timer->stop();
    release();
    emit failed(reason);
}
