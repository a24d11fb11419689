// Plays one sound file (MP3) at a time, to its end.
#pragma once
#include <QString>
#include <functional>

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
