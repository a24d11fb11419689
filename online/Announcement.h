// The spoken spot announcement: the sound pieces for a spot, in speaking order, and their
// joining into one file.
#pragma once
#include <QString>
#include <QStringList>

namespace announce {

// The folder of the pieces: Sounds_F for French (language 1), Sounds_E for every other.
QString SoundDir(const QString& appDir, int lng);

// The pieces for a spot: the mode piece (CW, SSB, FM, RTTY or DATA; none for another mode),
// a pause, each character of the callsign followed by a pause, and the band piece "On_"
// + the band up to its first "m" (none for an empty band). In the callsign, letters count
// without regard to case; "/" before "P" speaks "portable" and ends the spelling, any other
// "/" speaks "stroke"; a character other than A-Z, 0-9 and "/" is not spoken.
QStringList AnnouncementPieces(const QString& mode, const QString& call, const QString& band, int lng,
                               const QString& appDir);

// Writes the pieces one after another, byte for byte, into target, which is replaced whole.
// A piece is found without regard to the case of its file name; an empty entry ends the
// list. A piece that is missing or cannot be read is left out; the pieces left out are
// returned. Throws FileError when target cannot be written.
QStringList ConcatSoundFiles(const QStringList& pieces, const QString& target);

} // namespace announce
