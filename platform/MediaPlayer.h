// Plays one sound file (MP3) at a time, to its end.
#pragma once
#include <QCoreApplication>
#include <QString>
#include <functional>
#include <memory>

class MediaPlayer {
public:
    // Called once when the file has been played to its end (played true) or could not be
    // played (played false, with the reason).
    using Done = std::function<void(bool played, const QString& error)>;

    virtual ~MediaPlayer() = default;
    // Starts playing the file and returns at once; done follows on the GUI thread. A new play
    // stops the one still playing, whose done is then not called.
    virtual void play(const QString& path, Done done) = 0;
    // Stops the file playing, if any; its done is not called.
    virtual void stop() = 0;
};

// A play that fails before it starts, reported from the event loop as a played file is: a stop
// or a new play before then (cancel) drops it.
class QueuedFailure {
public:
    void post(MediaPlayer::Done done, const QString& error)
    {
        m_done = std::make_shared<MediaPlayer::Done>(std::move(done));
        std::weak_ptr<MediaPlayer::Done> pending = m_done;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [pending, error] {
                if (const std::shared_ptr<MediaPlayer::Done> d = pending.lock(); d && *d) {
                    const MediaPlayer::Done call = std::exchange(*d, nullptr);
                    call(false, error);
                }
            },
            Qt::QueuedConnection);
    }
    void cancel() { m_done.reset(); }

private:
    std::shared_ptr<MediaPlayer::Done> m_done;
};
