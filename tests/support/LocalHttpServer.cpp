/*
 * Answers HTTP requests on a worker thread that runs its own event loop, so the sockets live there
 * and not on the calling thread. The constructor starts run() and waits for it; the destructor
 * ends the loop and joins the thread. The reply table and hit counts are shared between both
 * threads under m_mutex. Each complete request head goes through replyFor(), and the Reply flags
 * then decide how the answer is sent and when the connection closes.
 */
#include "support/LocalHttpServer.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

LocalHttpServer::LocalHttpServer()
{
    start();
    // Blocks until run() has tried to listen and connected its handler, so m_port is settled
    // before other members read it. The semaphore is released even if listening failed; ok() is
    // then false.
    m_started.acquire();
}

LocalHttpServer::~LocalHttpServer()
{
    quit();
    wait();
}

void LocalHttpServer::route(const QString& path, const Reply& reply)
{
    QMutexLocker lock(&m_mutex);
    m_routes.insert(path, reply);
}

QString LocalHttpServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

int LocalHttpServer::hits(const QString& path) const
{
    QMutexLocker lock(&m_mutex);
    return m_hits.value(path);
}

LocalHttpServer::Reply LocalHttpServer::replyFor(const QString& path)
{
    // Runs on the server thread while route() and hits() come from other threads. The reply is
    // returned as a copy, so the lock is not held while it is sent. Paths without a route are
    // counted too.
    QMutexLocker lock(&m_mutex);
    ++m_hits[path];
    const auto it = m_routes.constFind(path);
    if (it != m_routes.constEnd())
        return *it;
    Reply r;
    r.status = 404;
    r.body = "<html><body>Not Found</body></html>";
    return r;
}

void LocalHttpServer::run()
{
    QTcpServer server;
    if (server.listen(QHostAddress::LocalHost, 0))
        m_port = server.serverPort();
    QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            auto request = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                // A request head can arrive in several pieces, so they are collected until the
                // blank line that ends it.
                request->append(socket->readAll());
                if (!request->contains("\r\n\r\n"))
                    return;
                const QList<QByteArray> words = request->left(request->indexOf("\r\n")).split(' ');
                const QString path = words.size() >= 2 ? QString::fromLatin1(words[1]) : QString();
                request->clear();
                const Reply r = replyFor(path);
                if (r.hang)
                    return;
                const QByteArray reason = !r.reason.isEmpty() ? r.reason
                    : r.status < 300                         ? QByteArray("OK")
                    : r.status < 400                         ? QByteArray("Found")
                                                             : QByteArray("Not Found");
                QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + reason + "\r\n";
                // With stall, a 5-byte body is announced as 1005 bytes, so the client keeps
                // waiting for the other 1000.
                if (r.sendLength)
                    head += "Content-Length: " + QByteArray::number(r.body.size() + (r.stall ? 1000 : 0)) + "\r\n";
                head += "Content-Type: " + r.contentType + "\r\n";
                if (!r.location.isEmpty())
                    head += "Location: " + r.location + "\r\n";
                head += r.extraHeaders + "Connection: close\r\n\r\n";
                // One byte goes out per tick, and one further tick closes the connection: 3 bytes
                // at 100 ms are sent at about 100, 200 and 300 ms, with the close at about 400 ms.
                // This branch returns before the stall check below.
                if (r.trickleMs > 0) {
                    socket->write(head);
                    auto* timer = new QTimer(socket);
                    auto sent = std::make_shared<qsizetype>(0);
                    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = r.body] {
                        if (*sent >= body.size()) {
                            timer->stop();
                            socket->disconnectFromHost();
                            return;
                        }
                        socket->write(body.mid((*sent)++, 1));
                    });
                    timer->start(r.trickleMs);
                    return;
                }
                socket->write(head + r.body);
                if (!r.stall)
                    socket->disconnectFromHost();
            });
            // Deleting the socket also deletes the trickle timer, its child, and releases the
            // request buffer its handler holds.
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    m_started.release();
    exec();
}

bool WaitFor(const std::function<bool()>& done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    // Asks once more, so a condition met during the last round still counts after the time is up.
    return done();
}
