// Downloads over HTTPS with QNetworkAccessManager, and the connection test with
// QNetworkInformation.
#pragma once
#include "platform/WebFetch.h"
#include <QtGlobal>
#include <functional>

class QNetworkAccessManager;

class QtWebFetch : public WebFetch {
public:
    static constexpr int kDefaultStallMs = 60'000;        // no data for this long ends a transfer
    static constexpr int kDefaultOverallMs = 5 * 60'000;  // a transfer never takes longer than this
    static constexpr qint64 kDefaultMaxBytes = 100LL << 20; // a larger body is refused
    static constexpr int kMaxRedirects = 5;

    explicit QtWebFetch(int stallTimeoutMs = kDefaultStallMs, qint64 maxBytes = kDefaultMaxBytes,
                        int overallTimeoutMs = kDefaultOverallMs);
    ~QtWebFetch() override;

    bool connected() override;
    void purgeCache(const QString& address) override;
    // Runs the transfer to its end in a local event loop: windows repaint, sockets and timers
    // run, and input reaches the windows that are not blocked (the caller shows a modal window
    // whose button may cancel). A transfer ends after the stall time without data, or the
    // overall time, whichever comes first.
    FetchResult downloadToFile(const QString& address, const QString& path) override;
    void cancel() override;

private:
    int m_stallMs;
    qint64 m_maxBytes;
    int m_overallMs;
    std::function<void()> m_cancelRunning; // ends the transfer running
    QNetworkAccessManager* m_manager = nullptr;
};
