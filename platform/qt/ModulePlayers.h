// The sound and media players as the program holds them from its start: the real players live
// in the sound module, loaded on the first sound. Without the module a sound becomes the
// system's beep (the operator is told once why) and a media file fails with the reason.
#pragma once
#include "platform/MediaPlayer.h"
#include "platform/SoundPlayer.h"
#include <functional>
#include <memory>

class ProgramModule;

class MediaModule {
public:
    // report: shows why the module is missing (called once, on the first failed sound).
    // folder: where the module lies, the program folder when empty.
    explicit MediaModule(std::function<void(const QString&)> report, const QString& folder = QString());
    ~MediaModule();

    // The players made by the module, or nullptr (the reason in error()).
    std::unique_ptr<SoundPlayer> newSoundPlayer();
    std::unique_ptr<MediaPlayer> newMediaPlayer();
    QString error() const { return m_error; }

private:
    template <class P>
    std::unique_ptr<P> make(const char* symbol, bool report);
    std::unique_ptr<ProgramModule> m_module;
    std::function<void(const QString&)> m_report;
    QString m_error;
    bool m_reported = false;
};

class ModuleSoundPlayer : public SoundPlayer {
public:
    explicit ModuleSoundPlayer(MediaModule& module) : m_module(module) {}
    ~ModuleSoundPlayer() override;
    void play(const QString& wavPath) override;

private:
    MediaModule& m_module;
    std::unique_ptr<SoundPlayer> m_player;
    bool m_failed = false;
};

class ModuleMediaPlayer : public MediaPlayer {
public:
    explicit ModuleMediaPlayer(MediaModule& module) : m_module(module) {}
    ~ModuleMediaPlayer() override;
    void play(const QString& path, Done done) override;
    void stop() override;

private:
    MediaModule& m_module;
    std::unique_ptr<MediaPlayer> m_player;
    QueuedFailure m_failure;
};
