// The sound module: the players built on Qt Multimedia, loaded by the program on the first
// sound (Qt Multimedia and the audio libraries it needs are large, and most runs never play).
#include "platform/qt/media/MediaModule.h"
#include "platform/qt/media/QtMediaPlayer.h"
#include "platform/qt/media/QtSoundPlayer.h"

extern "C" Q_DECL_EXPORT SoundPlayer* tarvek_new_sound_player()
{
    return new QtSoundPlayer;
}

extern "C" Q_DECL_EXPORT MediaPlayer* tarvek_new_media_player()
{
    return new QtMediaPlayer;
}
