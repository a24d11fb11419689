#include "core/entry/ModeTable.h"
#include "platform/Codec.h"
#include "platform/Text.h"
#include <QFileInfo>

ModeFileContent ReadModeLines(const QStringList& lines)
{
    ModeFileContent out;
    const int n = int(lines.size());
    // Line 1 carries no data; the marker is looked for from line 2 on.
    int i = 1;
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
        if (comma < 0) {
            e.Mode.clear();
            e.Category = text::UpperAscii(line);
        } else {
            e.Mode = text::UpperAscii(line.left(comma));
            e.Category = text::UpperAscii(line.mid(comma + 1));
        }
        out.modeNames.append(e.Mode);
        if (codec::ToCp1252(e.Mode).size() > kModeNameCapacity)
            out.tooLong.append(e.Mode);
        ++pos;
    }
    return out;
}

std::optional<ModeFileContent> ReadModeFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return ReadModeLines(codec::ReadLines1252(path));
}

QString ModeFileMissingText()
{
    return QStringLiteral("   \"") + kModeFileName + QStringLiteral("\" file not found");
}

QString ModeNamesTooLongText(const QStringList& names)
{
    QStringList lines;
    for (const QString& n : names)
        lines << QStringLiteral("The mode name \"%1\" in %2 is longer than %3 characters: the work file keeps "
                                "only \"%4\". Shorten it in the file.")
                     .arg(n, kModeFileName, QString::number(kModeNameCapacity),
                          codec::FromCp1252(codec::ToCp1252(n).left(kModeNameCapacity)));
    return lines.join(u'\n');
}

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
        if (i == cell.size() && mode[i] == '\0')
            return true;
    }
    return false;
}
