/*
 * Loads the list of modes with their categories and answers questions about mode names.
 * ReadModeFile checks the bytes before decoding them, has ReadModeLines build the table, and swaps
 * in ShippedModeList with a fault text when the file is unusable. The look-ups work on the
 * resulting table, whose names are in upper case, and compare exactly, so callers must pass
 * upper-case text. IsAdifMode is separate: it uses its own fixed list and never the table.
 */
#include "core/entry/ModeTable.h"
#include "platform/Codec.h"
#include "platform/Errors.h"
#include "platform/FileOps.h"
#include "platform/Text.h"
#include <QFileInfo>
#include <algorithm>

ModeFileContent ReadModeLines(const QStringList& lines)
{
    ModeFileContent out;
    const int n = int(lines.size());
    // Line 1 carries no data; the marker is looked for from line 2 on.
    int i = 1;
    // Without a marker i ends at n, the loop below does not run and the content stays empty, which
    // ReadModeFile reports as a fault.
    while (i < n && !lines[i].contains(QStringLiteral("Modes"), Qt::CaseSensitive))
        ++i;
    i += 2; // the marker line and the column header after it
    int pos = 0;
    for (; i < n && pos < int(out.table.size()); ++i) {
        const QString& line = lines[i];
        if (line.isEmpty())
            continue;
        const qsizetype comma = line.indexOf(u',');
        TModes_Utiles& e = out.table[size_t(pos)];
        // A line without a comma still takes a position: its name is empty and the whole line
        // becomes the category.
        if (comma < 0) {
            e.Mode.clear();
            e.Category = text::UpperAscii(line);
        } else {
            e.Mode = text::UpperAscii(line.left(comma));
            e.Category = text::UpperAscii(line.mid(comma + 1));
        }
        out.modeNames.append(e.Mode);
        // Measured after encoding, because the limit is in bytes of the work file. The name is
        // only listed, not cut or skipped, so the positions after it do not shift.
        if (codec::ToCp1252(e.Mode).size() > kModeNameCapacity)
            out.tooLong.append(e.Mode);
        ++pos;
    }
    return out;
}

ModeFileContent ShippedModeList()
{
    // The mode lines of the shipped file (resources/make/make_band_mode_files.py), in its order:
    // the grid rows select AM at 0, CW at 1, FM at 2, DATA at 7, SSB at 8 and OTHER at 9.
    static const QStringList kLines = {
        QStringLiteral("AM,AM"),     QStringLiteral("CW,CW"),        QStringLiteral("FM,FM"),
        QStringLiteral("RTTY,DATA"), QStringLiteral("PSK,DATA"),     QStringLiteral("MFSK,DATA"),
        QStringLiteral("JT65,DATA"), QStringLiteral("FT8,DATA"),     QStringLiteral("SSB,SSB"),
        QStringLiteral("SSTV,OTHER"), QStringLiteral("OLIVIA,DATA"), QStringLiteral("HELL,DATA"),
        QStringLiteral("MSK144,DATA"), QStringLiteral("JT9,DATA"),   QStringLiteral("ATV,OTHER"),
        QStringLiteral("FAX,OTHER")};
    return ReadModeLines(QStringList{QString(), QStringLiteral("[Modes]"), QStringLiteral("MODE,CATEGORY")} + kLines);
}

std::optional<ModeFileContent> ReadModeFile(const QString& path)
{
    // A folder of that name counts as missing too.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QString fault;
    ModeFileContent content;
    try {
        const QByteArray bytes = ReadFileBytes(path, kSmallFileLimit);
        if (bytes.isEmpty()) {
            fault = QStringLiteral("%1 is empty.").arg(kModeFileName);
        } else if (!codec::IsEightBitText(bytes)) {
            fault = QStringLiteral("%1 is not a text file of the program (it holds control characters: UTF-16 "
                                   "text or other data).")
                        .arg(kModeFileName);
        } else {
            const QStringList lines = codec::SplitLines(codec::FromCp1252(bytes));
            content = ReadModeLines(lines);
            if (content.modeNames.isEmpty()) {
                const bool marker = std::any_of(lines.begin() + std::min<qsizetype>(1, lines.size()), lines.end(),
                                                [](const QString& l) { return l.contains(QStringLiteral("Modes")); });
                fault = marker ? QStringLiteral("%1 lists no mode after its \"Modes\" line and column header.")
                                     .arg(kModeFileName)
                               : QStringLiteral("%1 has no \"Modes\" line after its first line.").arg(kModeFileName);
            }
        }
    } catch (const FileTooLarge& e) {
        // Only the size limit becomes a fault text; other read errors pass on to the caller.
        fault = e.message();
    }
    if (fault.isEmpty())
        return content;
    // Nothing read from the damaged file is kept, so the table and the list of names always come
    // from the same source. Names that are too long do not lead here.
    ModeFileContent shipped = ShippedModeList();
    shipped.fault = fault + QStringLiteral(" The mode list the program ships is used; the file is left as it is.");
    return shipped;
}

QString ModeFileMissingText()
{
    return QStringLiteral("   \"") + kModeFileName + QStringLiteral("\" file not found");
}

QString ModeNamesTooLongText(const QStringList& names)
{
    QStringList lines;
    // Passing all four texts in one arg call keeps a "%" sequence inside a mode name from being
    // replaced in turn. The last text is cut in encoded bytes: "DIGITALVOICE" is shown as
    // "DIGITALVOI".
    for (const QString& n : names)
        lines << QStringLiteral("The mode name \"%1\" in %2 is longer than %3 characters: the work file keeps "
                                "only \"%4\". Shorten it in the file.")
                     .arg(n, kModeFileName, QString::number(kModeNameCapacity),
                          codec::FromCp1252(codec::ToCp1252(n).left(kModeNameCapacity)));
    return lines.join(u'\n');
}

// The pointer leads into the caller's table and is valid only as long as that table is. An empty
// modeText matches the first entry with an empty name, which may be an unused one.
const TModes_Utiles* ModeEntryOf(const ModeTableArray& table, const QString& modeText)
{
    for (const TModes_Utiles& e : table)
        if (e.Mode == modeText)
            return &e;
    return nullptr;
}

QString ModeCategoryOf(const ModeTableArray& table, const QString& modeText)
{
    const TModes_Utiles* e = ModeEntryOf(table, modeText);
    return e ? e->Category : QString();
}

bool IsKnownMode(const ModeTableArray& table, const QString& cell)
{
    static const QStringList kCategories = {QStringLiteral("AM"), QStringLiteral("CW"),    QStringLiteral("DATA"),
                                            QStringLiteral("FM"), QStringLiteral("OTHER"), QStringLiteral("SSB")};
    const QString up = text::UpperAscii(cell);
    // The test for empty text is needed because unused table entries have empty names and would
    // match a blank cell.
    return kCategories.contains(up) || (!up.isEmpty() && ModeEntryOf(table, up));
}

bool IsAdifMode(QStringView cell)
{
    // The MODE enumeration of ADIF 3.1.4.
    static const char* const kModes[] = {
        "AM",   "ARDOP",  "ATV",    "CHIP", "CLO",    "CONTESTI", "CW",   "DIGITALVOICE", "DOMINO", "DYNAMIC",
        "FAX",  "FM",     "FSK441", "FT8",  "HELL",   "ISCAT",    "JT4",  "JT6M",         "JT9",    "JT44",
        "JT65", "MFSK",   "MSK144", "MT63", "OLIVIA", "OPERA",    "PAC",  "PAX",          "PKT",    "PSK",
        "PSK2K", "Q15",   "QRA64",  "ROS",  "RTTY",   "RTTYM",    "SSB",  "SSTV",         "T10",    "THOR",
        "THRB", "TOR",    "V4",     "VOI",  "WINMOR", "WSPR",
    };
    for (const char* mode : kModes) {
        qsizetype i = 0;
        while (i < cell.size() && mode[i] != '\0' && text::UpperAsciiChar(cell[i].unicode()) == char16_t(mode[i]))
            ++i;
        // Both texts must end together: "JT44" does not match "JT4" but goes on to its own entry,
        // and an empty cell matches nothing.
        if (i == cell.size() && mode[i] == '\0')
            return true;
    }
    return false;
}
