// A small HTTP server on 127.0.0.1 for the download and page tests, answering from a table of
// paths on its own thread (so it also serves while the test thread waits, or another process
// asks).
#pragma once
#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QSemaphore>
#include <QString>
#include <QThread>
#include <functional>

class LocalHttpServer : public QThread {
public:
    struct Reply {
        int status = 200;
        QByteArray reason;       // empty: the usual phrase of the status
        QByteArray body;
        QByteArray contentType = "text/plain";
        QByteArray location;     // sent as Location when set
        QByteArray extraHeaders; // each line ended by "\r\n"
        // Sends the head and the body, then holds the connection open without the rest of the
        // body it announced.
        bool stall = false;
        // Reads the request and never answers.
        bool hang = false;
        // Without Content-Length the body ends when the connection closes.
        bool sendLength = true;
        // When set, the body is sent one byte every trickleMs milliseconds: a server that never
        // stalls and never ends.
        int trickleMs = 0;
    };

    LocalHttpServer();
    ~LocalHttpServer() override;

    // What a path answers; paths without a reply answer 404.
    void route(const QString& path, const Reply& reply);
    // The address of a path on this server ("http://127.0.0.1:<port>/path").
    QString url(const QString& path) const;
    // How many requests came for the path.
    int hits(const QString& path) const;
    bool ok() const { return m_port != 0; }
    quint16 port() const { return m_port; }

protected:
    void run() override;

private:
    Reply replyFor(const QString& path);
    mutable QMutex m_mutex;
    QHash<QString, Reply> m_routes;
    QHash<QString, int> m_hits;
    quint16 m_port = 0;
    QSemaphore m_started;
};

// Runs the event loop until done() holds or the time is up; returns done().
bool WaitFor(const std::function<bool()>& done, int ms = 5000);
