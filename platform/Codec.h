// Windows-1252 codec and line splitting for the program's 8-bit text files.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace codec {

// One byte per character; a character Windows-1252 cannot hold becomes '?'.
QByteArray ToCp1252(const QString& s);
QString FromCp1252(const QByteArray& bytes);
// Appends the text's bytes to out, as ToCp1252 gives them.
void AppendCp1252(QByteArray& out, QStringView s);
// FromCp1252 of len bytes at data.
QString FromCp1252(const char* data, qsizetype len);

// Number of bytes a text takes in Windows-1252 (one per character).
int Cp1252Length(QStringView s);

// Splits text into lines at CR LF, LF or CR. A final line end does not add an empty line.
QStringList SplitLines(const QString& text);

// Whether bytes can be the program's 8-bit text: no control character but TAB, line ends, form
// feed and the DOS end-of-file mark. UTF-16 text and binary data hold others (zero bytes).
bool IsEightBitText(const QByteArray& bytes);

// Reads a whole Windows-1252 file into lines; throws FileError when it cannot be read.
QStringList ReadLines1252(const QString& path);

// Whether the bytes are valid UTF-8 (ASCII is).
bool IsUtf8(QByteArrayView bytes);
// UTF-8 bytes as the program's Windows-1252 text: each character the code page cannot hold, and
// each byte that is no part of a valid UTF-8 sequence, becomes '?'.
QString Utf8To1252Text(QByteArrayView bytes);

// UTF-8 text, or Latin-1 when the bytes are not valid UTF-8 (language files, thanks list).
QString DecodeUtf8OrLatin1(const QByteArray& bytes);

// Joins lines, each ended by CR LF, and encodes them as Windows-1252.
QByteArray JoinLinesCrLf1252(const QStringList& lines);

} // namespace codec
