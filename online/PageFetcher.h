// Loads one web page as text, safely: https only (plain http only to this computer's own
// loopback address), certificate checks on, no redirect to a less safe address, at most five
// redirects, the body capped, a time limit, no cookie kept. A new load aborts the one still
// running.
#pragma once
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;

class QTimer;

class PageFetcher : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxBodyBytes = 2 * 1024 * 1024;
    static constexpr int kMaxRedirects = 5;
    static constexpr int kDefaultTimeoutMs = 30000;

    explicit PageFetcher(QObject* parent = nullptr);
    ~PageFetcher() override;

    // Whether the address may be loaded: https, or http to 127.0.0.0/8 or ::1.
    static bool IsAllowedAddress(const QUrl& url);

    // Starts loading the address; the result follows as loaded() or failed(). A load still
    // running is aborted without a signal.
    void load(const QUrl& url);
    // Aborts the load running, if any, without a signal.
    void abort();
    bool running() const { return m_reply != nullptr; }

    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    void setMaxBodyBytes(qint64 bytes) { m_maxBytes = bytes; }

signals:
    // The page's text as a browser shows it (HTML turned into text), and its address.
    void loaded(const QString& text, const QUrl& url);
    // Why the page could not be loaded, for the operator.
    void failed(const QString& reason);

private:
    void request(const QUrl& url);
    // Follows a redirect answer, or fails on one that may not be followed; false when the
    // answer is no redirect.
    bool followRedirect();
    void finish();
    void fail(const QString& reason);
    void release();

    QNetworkAccessManager* m_net = nullptr;
    QPointer<QNetworkReply> m_reply;
    QTimer* m_timer = nullptr;
    QByteArray m_body;
    int m_redirects = 0;
    int m_timeoutMs = kDefaultTimeoutMs;
    qint64 m_maxBytes = kMaxBodyBytes;
};

// The text of a page body: HTML (by its content type, or by its look when none is given)
// turned into the text a browser shows; any other text as it is. The character set comes from
// the content type, else from the page itself, else UTF-8.
QString PageBodyText(const QByteArray& body, const QString& contentType);
