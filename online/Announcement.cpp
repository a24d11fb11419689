/*
 * Composes the sound files that speak a spot and joins them into one. AnnouncementPieces works on
 * names alone and does not look at the disk; ConcatSoundFiles then looks up each path through
 * FindFile and appends its bytes. The list of paths is all that links the two steps, so a piece
 * that does not exist comes to light only in the second one, as an entry of the returned list.
 */
#include "online/Announcement.h"
#include "platform/AppPaths.h"
#include "platform/AtomicFile.h"
#include "platform/Text.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace announce {
namespace {

// The match is exact, so "cw" gives no piece. An empty result makes AnnouncementPieces start with
// the pause alone.
QString ModePiece(const QString& mode)
{
    if (mode == u"CW")
        return QStringLiteral("New_CW.mp3");
    if (mode == u"SSB")
        return QStringLiteral("New_SSB.mp3");
    if (mode == u"FM")
        return QStringLiteral("New_FM.mp3");
    if (mode == u"RTTY" || mode == u"DATA")
        return QStringLiteral("RTTY.mp3");
    return QString();
}

bool IsSpelled(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// The existing file for a path, its name matched without regard to case; empty when none.
QString FindFile(const QString& path, QHash<QString, QStringList>& listings)
{
    const QFileInfo info(path);
    if (info.isFile())
        return path;
    // A folder is listed once per join: the caller's hash keeps the names for later pieces that
    // also miss the exact path.
    const QString dir = info.absolutePath();
    auto it = listings.find(dir);
    if (it == listings.end())
        it = listings.insert(dir, QDir(dir).entryList(QDir::Files));
    for (const QString& name : *it)
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return apppaths::Join(dir, name);
    return QString();
}

} // namespace

QString SoundDir(const QString& appDir, int lng)
{
    return apppaths::Join(appDir, lng == 1 ? QStringLiteral("Sounds_F") : QStringLiteral("Sounds_E"));
}

QStringList AnnouncementPieces(const QString& mode, const QString& call, const QString& band, int lng,
                               const QString& appDir)
{
    const QString dir = SoundDir(appDir, lng);
    QStringList names;
    const QString nil = QStringLiteral("Nil.mp3");
    if (const QString m = ModePiece(mode); !m.isEmpty())
        names << m;
    names << nil;

    const QString c = text::UpperAscii(call);
    for (qsizetype i = 0; i < c.size(); ++i) {
        // "f5a/p" gives F, 5, A and portable, each followed by Nil.mp3. The text after "/P" is not
        // read.
        if (c.at(i) == u'/') {
            if (i + 1 < c.size() && c.at(i + 1) == u'P') {
                names << QStringLiteral("portable.mp3") << nil;
                break;
            }
            names << QStringLiteral("stroke.mp3") << nil;
        } else if (IsSpelled(c.at(i))) {
            names << QString(c.at(i)) + QStringLiteral(".mp3") << nil;
        }
    }

    // "20m" gives On_20.mp3 and "70cm" gives On_70c.mp3; a band without a small "m" is used whole.
    const qsizetype m = band.indexOf(u'm');
    const QString b = m < 0 ? band : band.left(m);
    // A band name is a file-name part; one with a path separator names no piece.
    if (!b.isEmpty() && !b.contains(u'/') && !b.contains(u'\\'))
        names << QStringLiteral("On_") + b + QStringLiteral(".mp3");

    QStringList pieces;
    for (const QString& n : names)
        pieces << apppaths::Join(dir, n);
    return pieces;
}

QStringList ConcatSoundFiles(const QStringList& pieces, const QString& target)
{
    QStringList skipped;
    QHash<QString, QStringList> listings;
    AtomicFile out(target);
    out.open();
    for (const QString& piece : pieces) {
        if (piece.isEmpty())
            break;
        const QString found = FindFile(piece, listings);
        QFile in(found);
        if (found.isEmpty() || !in.open(QIODevice::ReadOnly)) {
            skipped << piece;
            continue;
        }
        const QByteArray bytes = in.readAll();
        // The read error is tested before the write, so a piece read only in part adds no bytes to
        // the target.
        if (in.error() != QFileDevice::NoError) {
            skipped << piece;
            continue;
        }
        out.write(bytes);
    }
    out.commit();
    return skipped;
}

} // namespace announce
