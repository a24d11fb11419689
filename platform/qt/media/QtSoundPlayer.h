// Wave files played with Qt Multimedia.
#pragma once
#include "platform/SoundPlayer.h"
#include <memory>

class QSoundEffect;

class QtSoundPlayer : public SoundPlayer {
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;
    void play(const QString& wavPath) override;

private:
    std::unique_ptr<QSoundEffect> m_effect;
};
