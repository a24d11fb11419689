// A small HTTP server on 127.0.0.1 for tests: it answers each path with the response the test
// set for it and counts the requests.
#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTcpServer>
#include <QUrl>
#include <functional>

class LocalPageServer : public QTcpServer {
public:
    struct Response {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/html; charset=utf-8";
        QByteArray location;     // sent as Location when set
        bool hang = false;       // read the request and never answer
        bool sendLength = true;  // without Content-Length the body ends when the connection closes
    };

    LocalPageServer();
    // The server's address with the path.
    QUrl url(const QString& path = QStringLiteral("/")) const;
    void set(const QString& path, const Response& r) { m_routes.insert(path, r); }
    int requests(const QString& path) const { return m_count.value(path); }

private:
    void answer(QTcpSocket* s, const QString& path);
    QHash<QString, Response> m_routes;
    QHash<QString, int> m_count;
};

// Runs the event loop until done() holds or the time is up; returns done().
bool WaitFor(const std::function<bool()>& done, int ms = 5000);
