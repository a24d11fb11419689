// What Qt Multimedia's GStreamer backend needs to play the announcements, looked up before the
// first player is built. Qt 6.4's backend builds its player from GStreamer elements and uses
// them without checking that they could be made: on a system without the GStreamer plug-in
// packages, building a QMediaPlayer crashes the program.
#pragma once
#include <QString>

namespace gstcheck {

// Why an MP3 file cannot be played, in words for the operator (the GStreamer elements missing
// and the Debian packages that bring them), or empty when it can be tried: every element a
// player needs to be built and to play an MP3 is there, or GStreamer is not the backend Qt
// Multimedia uses (QT_MEDIA_BACKEND names another one, or the GStreamer library cannot be
// loaded, and then neither can Qt's GStreamer backend). Looked up once per run.
QString WhyMp3CannotPlay();

} // namespace gstcheck
