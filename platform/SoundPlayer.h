// Asynchronous playing of wave files.
#pragma once
#include <QString>

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts playing the wave file and returns at once; a new sound cuts off one still
    // playing. A missing file gives the system's default beep.
    virtual void play(const QString& wavPath) = 0;
};
