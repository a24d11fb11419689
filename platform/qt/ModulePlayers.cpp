/*
 * Makes the real players through factory functions looked up in the sound module, and wraps them
 * in players that load on first use. Both wrappers hold the same MediaModule by reference, so it
 * must outlive them.
 */
#include "platform/qt/ModulePlayers.h"
#include "platform/qt/ProgramModule.h"
#include "platform/qt/media/MediaModule.h"
#include <QApplication>

MediaModule::MediaModule(std::function<void(const QString&)> report, const QString& folder)
    : m_module(std::make_unique<ProgramModule>(QString::fromLatin1(kMediaModuleName), folder)),
      m_report(std::move(report))
{
}

MediaModule::~MediaModule() = default;

template <class P>
std::unique_ptr<P> MediaModule::make(const char* symbol, bool report)
{
    using Factory = P* (*)();
    if (auto f = reinterpret_cast<Factory>(m_module->resolve(symbol)))
        return std::unique_ptr<P>(f());
    // Kept after a later success too, so it has a meaning only when nullptr was just returned.
    m_error = m_module->error();
    if (report && !m_reported && m_report) {
        m_reported = true;
        m_report(m_error);
    }
    return nullptr;
}

std::unique_ptr<SoundPlayer> MediaModule::newSoundPlayer()
{
    return make<SoundPlayer>(kNewSoundPlayer, true);
}

std::unique_ptr<MediaPlayer> MediaModule::newMediaPlayer()
{
    // Its failure reaches the operator through the player's done.
    return make<MediaPlayer>(kNewMediaPlayer, false);
}

ModuleSoundPlayer::~ModuleSoundPlayer() = default;

void ModuleSoundPlayer::play(const QString& wavPath)
{
    // m_failed makes one failed load final: later sounds beep without another look at the module.
    if (!m_player && !m_failed) {
        m_player = m_module.newSoundPlayer();
        m_failed = !m_player;
    }
    if (m_player)
        m_player->play(wavPath);
    else
        QApplication::beep();
}

ModuleMediaPlayer::~ModuleMediaPlayer() = default;

void ModuleMediaPlayer::play(const QString& path, Done done)
{
    // Also cancels a failure still queued from an earlier play, before a new one can be posted.
    stop();
    // No failure is remembered here, so each play tries the module again.
    if (!m_player)
        m_player = m_module.newMediaPlayer();
    if (m_player) {
        m_player->play(path, std::move(done));
        return;
    }
    m_failure.post(std::move(done), m_module.error());
}

void ModuleMediaPlayer::stop()
{
    m_failure.cancel();
    if (m_player)
        m_player->stop();
}
