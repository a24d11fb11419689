/*
 * Serves HTTP on the thread that creates the object, without a thread of its own, so requests are
 * answered only while that thread runs its event loop, for example inside WaitFor(). The
 * constructor listens on a free port and gives each connection a buffer; once a request head is
 * complete, answer() counts it, looks up the response and writes it. Routes and counts need no
 * lock as long as they are used from that same thread.
 */
#include "support/LocalPageServer.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QThread>

LocalPageServer::LocalPageServer()
{
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = nextPendingConnection()) {
            auto* request = new QByteArray;
            // The buffer is a plain allocation shared by both handlers of the connection, and it
            // is freed here when the connection ends.
            connect(s, &QTcpSocket::disconnected, s, [s, request] {
                delete request;
                s->deleteLater();
            });
            connect(s, &QTcpSocket::readyRead, s, [this, s, request] {
                request->append(s->readAll());
                const qsizetype end = request->indexOf("\r\n\r\n");
                if (end < 0 || request->isEmpty())
                    return;
                const QList<QByteArray> line = request->left(request->indexOf("\r\n")).split(' ');
                // Removes just the answered head, since a connection left open can carry further
                // requests in the same buffer.
                request->remove(0, end + 4);
                answer(s, line.size() > 1 ? QString::fromLatin1(line.at(1)) : QString());
            });
        }
    });
}

QUrl LocalPageServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path));
}

void LocalPageServer::answer(QTcpSocket* s, const QString& path)
{
    // Counted before the hang check, so a request that never gets an answer still shows in
    // requests().
    ++m_count[path];
    Response r;
    if (auto it = m_routes.constFind(path); it != m_routes.constEnd())
        r = *it;
    else
        r.status = 404, r.body = "not here";
    if (r.hang)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + (r.status < 300 ? " OK" : r.status < 400 ? " Found" : " Not Found") + "\r\n";
    head += "Content-Type: " + r.contentType + "\r\n";
    if (!r.location.isEmpty())
        head += "Location: " + r.location + "\r\n";
    // With its length the answer leaves the connection open for the next request; without it
    // the body ends when the connection closes.
    if (r.sendLength)
        head += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n\r\n";
    else
        head += "Connection: close\r\n\r\n";
    s->write(head + r.body);
    // disconnectFromHost() sends the pending bytes before it closes, so the body arrives whole.
    if (!r.sendLength)
        s->disconnectFromHost();
}

bool WaitFor(const std::function<bool()>& done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return done();
}
