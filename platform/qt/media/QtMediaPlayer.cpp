#include "platform/qt/media/QtMediaPlayer.h"
#include "platform/qt/media/GStreamerCheck.h"
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

QtMediaPlayer::QtMediaPlayer() = default;

QtMediaPlayer::~QtMediaPlayer()
{
    stop();
}

void QtMediaPlayer::play(const QString& path, Done done)
{
    stop();
    // A player built without what it needs would take the program down with it.
    if (const QString why = gstcheck::WhyMp3CannotPlay(); !why.isEmpty()) {
        m_failure.post(std::move(done), why);
        return;
    }
    m_output = std::make_unique<QAudioOutput>();
    m_player = std::make_unique<QMediaPlayer>();
    m_player->setAudioOutput(m_output.get());
    m_done = std::move(done);
    QMediaPlayer* p = m_player.get();
    QObject::connect(p, &QMediaPlayer::mediaStatusChanged, p, [this](QMediaPlayer::MediaStatus s) {
        if (s == QMediaPlayer::EndOfMedia)
            finish(true, QString());
        else if (s == QMediaPlayer::InvalidMedia)
            finish(false, m_player->errorString());
    });
    QObject::connect(p, &QMediaPlayer::errorOccurred, p,
                     [this](QMediaPlayer::Error, const QString& text) { finish(false, text); });
    p->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    p->play();
}

void QtMediaPlayer::stop()
{
    m_done = nullptr;
    m_failure.cancel();
    if (m_player) {
        m_player->disconnect();
        m_player->stop();
    }
}

void QtMediaPlayer::finish(bool played, const QString& error)
{
    Done done = std::exchange(m_done, nullptr);
    if (!done)
        return;
    // The player is left alone here (this runs inside its own signal); the next play or the
    // destructor replaces it.
    m_player->disconnect();
    m_player->stop();
    done(played, error);
}
