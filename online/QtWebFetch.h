// Downloads over HTTPS with QNetworkAccessManager, and the connection test with
// QNetworkInformation.
#pragma once
#include "platform/WebFetch.h"
#include <QtGlobal>

class QNetworkAccessManager;

class QtWebFetch : public WebFetch {
public:
    static constexpr int kDefaultStallMs = 60'000;        // no data for this long ends a transfer
    static constexpr qint64 kDefaultMaxBytes = 100LL << 20; // a larger body is refused
    static constexpr int kMaxRedirects = 5;

    explicit QtWebFetch(int stallTimeoutMs = kDefaultStallMs, qint64 maxBytes = kDefaultMaxBytes);
    ~QtWebFetch() override;

    bool connected() override;
    void purgeCache(const QString& address) override;
    // Runs the transfer to its end in a local event loop that leaves out user input: windows
    // repaint and sockets and timers run, but no key or click reaches the program meanwhile.
    FetchResult downloadToFile(const QString& address, const QString& path) override;

private:
    int m_stallMs;
    qint64 m_maxBytes;
    QNetworkAccessManager* m_manager = nullptr;
};
