// What the sound module offers: one factory per player, found by these names.
#pragma once
#include <QtGlobal>

class MediaPlayer;
class SoundPlayer;

inline constexpr char kMediaModuleName[] = "tarvek_media";
inline constexpr char kNewSoundPlayer[] = "tarvek_new_sound_player";
inline constexpr char kNewMediaPlayer[] = "tarvek_new_media_player";
using NewSoundPlayerFn = SoundPlayer* (*)();
using NewMediaPlayerFn = MediaPlayer* (*)();
