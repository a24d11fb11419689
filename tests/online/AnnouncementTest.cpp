// The pieces of a spoken spot announcement and their joining into one file.
#include "online/Announcement.h"
#include "core/entry/BandPlan.h"
#include "platform/Errors.h"
#include "platform/FileOps.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using announce::AnnouncementPieces;
using announce::ConcatSoundFiles;

namespace {

// Checks two steps that together make a spoken spot announcement. AnnouncementPieces turns mode,
// call, band and language number into an ordered list of sound file paths, and ConcatSoundFiles
// joins such files byte for byte and returns the pieces it had to skip. The expected lists are
// built here as absolute paths under /prog, which need not exist because the list tests compare
// only strings. The later tests use real files: the shipped sounds are passed through both steps,
// and small made-up files show how the joining treats its input.
QStringList Names(const char* dir, std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* n : names)
        out << QStringLiteral("/prog/") + QLatin1String(dir) + u'/' + QLatin1String(n);
    return out;
}

TEST(Announcement, PieceList)
{
    // The mode and each spoken part of the call are followed by Nil.mp3; the band comes last
    // without one. F/F4ABC/P on 20m thus gives the mode, F, stroke, F, 4, A, B, C, portable and
    // On_20. Nil.mp3 stays even when there is no mode piece, so an empty mode and call still give
    // one Nil. Language 1 reads from Sounds_F, while 0, 2 and 3 read from Sounds_E.
    const struct {
        const char* what;
        const char* mode;
        const char* call;
        const char* band;
        int lng;
        QStringList pieces;
    } cases[] = {
        {"prefix, stroke, five characters and /P", "CW", "F/F4ABC/P", "20m", 2,
         Names("Sounds_E", {"New_CW.mp3", "Nil.mp3", "F.mp3", "Nil.mp3", "stroke.mp3", "Nil.mp3", "F.mp3", "Nil.mp3",
                            "4.mp3", "Nil.mp3", "A.mp3", "Nil.mp3", "B.mp3", "Nil.mp3", "C.mp3", "Nil.mp3",
                            "portable.mp3", "Nil.mp3", "On_20.mp3"})},
        {"French", "SSB", "F4A", "2m", 1,
         Names("Sounds_F", {"New_SSB.mp3", "Nil.mp3", "F.mp3", "Nil.mp3", "4.mp3", "Nil.mp3", "A.mp3", "Nil.mp3",
                            "On_2.mp3"})},
        {"Spanish takes English", "FM", "K1", "70cm", 3,
         Names("Sounds_E", {"New_FM.mp3", "Nil.mp3", "K.mp3", "Nil.mp3", "1.mp3", "Nil.mp3", "On_70c.mp3"})},
        {"RTTY", "RTTY", "K1", "", 2, Names("Sounds_E", {"RTTY.mp3", "Nil.mp3", "K.mp3", "Nil.mp3", "1.mp3", "Nil.mp3"})},
        {"DATA speaks RTTY", "DATA", "K", "", 0, Names("Sounds_E", {"RTTY.mp3", "Nil.mp3", "K.mp3", "Nil.mp3"})},
        {"other mode: no mode piece", "PSK", "K", "", 2, Names("Sounds_E", {"Nil.mp3", "K.mp3", "Nil.mp3"})},
        {"mode compared exactly", "cw", "K", "", 2, Names("Sounds_E", {"Nil.mp3", "K.mp3", "Nil.mp3"})},
        {"empty mode", "", "K", "", 2, Names("Sounds_E", {"Nil.mp3", "K.mp3", "Nil.mp3"})},
        {"/M speaks stroke, then M", "CW", "K1/M", "", 2,
         Names("Sounds_E", {"New_CW.mp3", "Nil.mp3", "K.mp3", "Nil.mp3", "1.mp3", "Nil.mp3", "stroke.mp3", "Nil.mp3",
                            "M.mp3", "Nil.mp3"})},
        {"nothing after /P is spoken", "CW", "K1/P/QRP", "", 2,
         Names("Sounds_E", {"New_CW.mp3", "Nil.mp3", "K.mp3", "Nil.mp3", "1.mp3", "Nil.mp3", "portable.mp3", "Nil.mp3"})},
        {"lower case spells as upper case", "CW", "k1/p", "", 2,
         Names("Sounds_E", {"New_CW.mp3", "Nil.mp3", "K.mp3", "Nil.mp3", "1.mp3", "Nil.mp3", "portable.mp3", "Nil.mp3"})},
        {"a stroke at the end", "CW", "K1/", "", 2,
         Names("Sounds_E", {"New_CW.mp3", "Nil.mp3", "K.mp3", "Nil.mp3", "1.mp3", "Nil.mp3", "stroke.mp3", "Nil.mp3"})},
        {"other characters are not spoken", "CW", "K-1 .\\\xC3\xA9*?", "", 2,
         Names("Sounds_E", {"New_CW.mp3", "Nil.mp3", "K.mp3", "Nil.mp3", "1.mp3", "Nil.mp3"})},
        {"empty call", "CW", "", "", 2, Names("Sounds_E", {"New_CW.mp3", "Nil.mp3"})},
        {"band without m", "", "", "20M", 2, Names("Sounds_E", {"Nil.mp3", "On_20M.mp3"})},
        {"centimetre band with a point", "", "", "1.25cm", 2, Names("Sounds_E", {"Nil.mp3", "On_1.25c.mp3"})},
        {"band that is only m", "", "", "m", 2, Names("Sounds_E", {"Nil.mp3"})},
        {"band with a path separator", "", "", "../x", 2, Names("Sounds_E", {"Nil.mp3"})},
    };
    // The band rows fix the naming rule: a final lower-case m is dropped, so 70cm gives On_70c,
    // while 20M keeps its capital. A band that is only m, or that holds a path separator, adds no
    // piece.
    for (const auto& c : cases)
        EXPECT_EQ(AnnouncementPieces(QString::fromUtf8(c.mode), QString::fromUtf8(c.call), QString::fromUtf8(c.band),
                                     c.lng, QStringLiteral("/prog")),
                  c.pieces)
            << c.what;
}

TEST(Announcement, CallOfAnyLength)
{
    const QString call = QStringLiteral("AB1CDE2FGH3IJK4LMN5O");
    ASSERT_EQ(call.size(), 20);
    // The program folder ends with a slash here and has none in the table above; both must give
    // paths with a single slash.
    const QStringList pieces = AnnouncementPieces(QStringLiteral("CW"), call, QStringLiteral("40m"), 2,
                                                  QStringLiteral("/prog/"));
    // Two pieces for the mode and its Nil, two for each of the 20 characters and one for the band
    // make 43.
    ASSERT_EQ(pieces.size(), 2 + 2 * 20 + 1);
    // Character i stands at index 2 + 2i with its Nil right after it: the last one, i = 19, takes
    // 40 and 41, which leaves 42 for the band.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(pieces[2 + 2 * i], QStringLiteral("/prog/Sounds_E/") + call.at(i) + QStringLiteral(".mp3"));
        EXPECT_EQ(pieces[3 + 2 * i], QStringLiteral("/prog/Sounds_E/Nil.mp3"));
    }
    EXPECT_EQ(pieces.last(), QStringLiteral("/prog/Sounds_E/On_40.mp3"));
}

// Every piece the program can ask for is shipped, in both languages, for every band of the
// factory band plan.
TEST(Announcement, ShippedPiecesCoverEveryRequest)
{
    const QString appDir = QStringLiteral(TARVEK_SOURCE_DIR "/resources/program");
    const QStringList bands =
        bandplan::BandNames(bandplan::ReadFile(appDir + QStringLiteral("/Cfg/Bandplan_org.db")));
    // With no bands the loops below would run zero times and the test would pass without looking
    // at a single file.
    ASSERT_FALSE(bands.isEmpty());
    QTemporaryDir tmp;
    for (int lng : {1, 2}) {
        for (const char* mode : {"CW", "SSB", "FM", "RTTY", "DATA"})
            for (const QString& band : bands) {
                // One call asks for every letter, every digit and both special pieces: the stroke
                // before M is spoken as stroke, and the closing /P as portable.
                const QStringList pieces = AnnouncementPieces(QLatin1String(mode),
                    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/M/P"), band, lng, appDir);
                // The returned list names the pieces that could not be read, so an empty list
                // means that each requested file is there.
                EXPECT_EQ(ConcatSoundFiles(pieces, tmp.filePath(QStringLiteral("Annonce.mp3"))), QStringList())
                    << lng << ' ' << mode << ' ' << band.toStdString();
            }
    }
}

TEST(Announcement, ConcatIsByteExact)
{
    QTemporaryDir tmp;
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        WriteFileSynced(tmp.filePath(name), bytes);
        return tmp.filePath(name);
    };
    // The length is given because the data holds a zero byte, at which a plain C string would end.
    const QByteArray a("ID3\x00\x01\xFF\xFB", 7);
    const QByteArray b(5000, '\xAA');
    // Carriage return, line feed, 0x1A and zero are the bytes that a copy in text mode could
    // change or stop at.
    const QByteArray c("\r\n\x1A\x00tail", 8);
    const QString pa = write(QStringLiteral("A.mp3"), a);
    const QString pb = write(QStringLiteral("On_20.mp3"), b);
    const QString pc = write(QStringLiteral("Nil.mp3"), c);
    write(QStringLiteral("empty.mp3"), QByteArray());
    const QString target = tmp.filePath(QStringLiteral("Annonce.mp3"));
    // The longest join below is 5023 bytes, so a target that was overwritten but not cut would
    // still show old bytes at its end.
    write(QStringLiteral("Annonce.mp3"), QByteArray(20000, 'x')); // an older, longer announcement

    // A missing file or a folder is left out and reported in skipped, and the joining goes on. An
    // empty entry is different: it ends the list, so pc after it is neither joined nor reported.
    const struct {
        const char* what;
        QStringList pieces;
        QByteArray joined;
        QStringList skipped;
    } cases[] = {
        {"in order, repeats included", {pa, pc, pb, pc}, a + c + b + c, {}},
        {"names matched without regard to case",
         {tmp.filePath(QStringLiteral("a.MP3")), tmp.filePath(QStringLiteral("on_20.mp3"))}, a + b, {}},
        {"a missing piece is left out", {pa, tmp.filePath(QStringLiteral("Z.mp3")), pc}, a + c,
         {tmp.filePath(QStringLiteral("Z.mp3"))}},
        {"a folder is no piece", {pa, tmp.path(), pc}, a + c, {tmp.path()}},
        {"an empty piece file adds nothing", {pa, tmp.filePath(QStringLiteral("empty.mp3")), pc}, a + c, {}},
        {"an empty entry ends the list", {pa, QString(), pc}, a, {}},
        {"no pieces", {}, QByteArray(), {}},
    };
    // All cases write the same target, so each must replace what the one before left; the last,
    // with no pieces, must leave an empty file.
    for (const auto& t : cases) {
        EXPECT_EQ(ConcatSoundFiles(t.pieces, target), t.skipped) << t.what;
        EXPECT_EQ(ReadFileBytes(target), t.joined) << t.what;
    }
    // A target that cannot be written throws, unlike a piece that cannot be read, which is only
    // reported.
    EXPECT_THROW(ConcatSoundFiles({pa}, tmp.filePath(QStringLiteral("missing/Annonce.mp3"))), FileError);
}

} // namespace
