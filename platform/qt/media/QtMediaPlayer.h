// Sound files played with Qt Multimedia.
#pragma once
#include "platform/MediaPlayer.h"
#include <memory>

class QAudioOutput;
class QMediaPlayer;

class QtMediaPlayer : public MediaPlayer {
public:
    QtMediaPlayer();
    ~QtMediaPlayer() override;
    void play(const QString& path, Done done) override;
    void stop() override;

private:
    void finish(bool played, const QString& error);
    std::unique_ptr<QAudioOutput> m_output;
    // Declared after m_output so that it is destroyed first, while the output it plays into still
    // exists.
    std::unique_ptr<QMediaPlayer> m_player;
    // Empty when no one awaits a result; finish() takes it out before calling it, so a play
    // reports once at most.
    Done m_done;
    QueuedFailure m_failure;
};
