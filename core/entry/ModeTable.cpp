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
