#include "core/lookups/Names.h"
#include "platform/AppPaths.h"
#include "platform/AtomicFile.h"
#include "platform/Codec.h"
#include "platform/Errors.h"
#include "platform/FileOps.h"
#include "platform/Text.h"
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace {

const QChar kTab(u'\t');
const QChar kBlank(u' ');

// Key and rest of a trimmed line as the look-up reads them.
void SplitLookupLine(const QString& line, QString& key, QString& rest)
{
    const qsizetype tab = line.indexOf(kTab);
    if (tab >= 0) {
        key = text::Trim(line.left(tab));
        rest = line.mid(tab + 1);
        return;
    }
    const qsizetype blank = line.indexOf(kBlank);
    if (blank >= 0) {
        key = text::Trim(line.left(blank));
        rest = line.mid(blank + 1);
    } else {
        key.clear();
        rest = line;
    }
}

// Key of an untrimmed line as the store reads it.
QString StoreKey(const QString& line)
{
    qsizetype cut = line.indexOf(kTab);
    if (cut < 0)
        cut = line.indexOf(kBlank);
    return cut >= 0 ? text::Trim(line.left(cut)) : QString();
}

} // namespace

void NamesIndex::build(const QByteArray& bytes)
{
    nameOf.clear();
    const QStringList lines = codec::SplitLines(codec::FromCp1252(bytes));
    nameOf.reserve(lines.size());
    QString key, rest;
    for (const QString& raw : lines) {
        SplitLookupLine(text::Trim(raw), key, rest);
        // An empty key would only ever answer an empty callsign, which finds nothing.
        if (!key.isEmpty() && !nameOf.contains(key))
            nameOf.insert(key, text::Trim(rest));
    }
}

QString NamesFilePath(const Folders& folders)
{
    return apppaths::Join(folders.CfgDir, QStringLiteral("KORUNames.XDT"));
}

QString NamesBackupFilePath(const Folders& folders)
{
    return apppaths::Join(folders.CfgDir, QStringLiteral("KORUNames.BAK"));
}

NamesFile::NamesFile(const Folders& folders) : m_folders(folders) {}

void NamesFile::readAhead()
{
    m_file.readAhead(NamesFilePath(m_folders));
}

QString NamesFile::nameOf(const QString& key)
{
    return m_file.refresh(NamesFilePath(m_folders)) ? m_file.index().nameOf.value(key) : QString();
}

namespace {

QString NotTextFault()
{
    return QStringLiteral("KORUNames.XDT is not a text file of the program (it holds control characters: UTF-16 "
                          "text or other data): no name is stored in it until it is mended.");
}

} // namespace

QString NamesFileFault(const Folders& folders)
{
    const QString path = NamesFilePath(folders);
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("KORUNames.XDT is a folder: names are neither found nor stored.");
    if (!info.isFile())
        return QString();
    try {
        if (!codec::IsEightBitText(ReadFileBytes(path)))
            return NotTextFault();
    } catch (const FileError& e) {
        return e.message();
    }
    return QString();
}

QString NamesLookupKey(const QString& call)
{
    QString key = call;
    qsizetype p = key.indexOf(QStringLiteral("/P"));
    if (p >= 0)
        key.truncate(p);
    p = key.indexOf(QStringLiteral("/M"));
    if (p >= 0)
        key.truncate(p);
    p = key.indexOf(u'/');
    if (p >= 0)
        key.remove(0, p + 1);
    return key;
}

QString LookupOperatorName(NamesFile& names, const QString& call)
{
    const QString key = NamesLookupKey(call);
    if (key.isEmpty())
        return {};
    return names.nameOf(key);
}

namespace {

// The names file as a rewrite reads it: its bytes and lines. Nothing when there is no file; a
// folder in its place or a damaged file throws FileError, so such a file is never written over.
struct NamesFileLines {
    QByteArray bytes;
    QStringList lines;
};

std::optional<NamesFileLines> ReadForRewrite(NamesFile& names)
{
    const QString path = NamesFilePath(names.folders());
    if (QFileInfo(path).isDir())
        throw FileError(NamesFileFault(names.folders()));
    if (!StatFile(path).exists)
        return std::nullopt;
    NamesFileLines f;
    f.bytes = ReadFileBytes(path);
    if (!codec::IsEightBitText(f.bytes))
        throw FileError(NotTextFault());
    f.lines = codec::SplitLines(codec::FromCp1252(f.bytes));
    return f;
}

// The two header lines as they stand, a missing one empty.
QStringList HeaderLines(const QStringList& lines)
{
    return {lines.value(0), lines.value(1)};
}

// Writes the new version of the names file: complete on disk before anything else changes,
// the old version kept as the backup, then the names file replaced in one step, so it is never
// missing or half written.
void ReplaceNamesFile(NamesFile& names, const QByteArray& old, const QStringList& lines)
{
    AtomicFile file(NamesFilePath(names.folders()));
    file.open();
    file.write(codec::JoinLinesCrLf1252(lines));
    WriteFileAtomic(NamesBackupFilePath(names.folders()), old);
    file.commit();
    names.invalidate();
}

} // namespace

void StoreOperatorName(NamesFile& names, const QString& call, const QString& name)
{
    if (call.isEmpty())
        return;
    const std::optional<NamesFileLines> old = ReadForRewrite(names);
    if (!old)
        return;
    const QStringList& lines = old->lines;
    QStringList out = HeaderLines(lines);
    out.reserve(lines.size() + 1);
    const QString stored = call + kTab + text::UpperAscii(name);
    bool replaced = false;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.isEmpty())
            continue;
        const QString key = StoreKey(line);
        if (!key.isEmpty() && key == call) {
            out.append(stored);
            replaced = true;
        } else {
            out.append(line);
        }
    }
    if (!replaced)
        out.append(stored);
    ReplaceNamesFile(names, old->bytes, out);
}

void ForgetOperatorName(NamesFile& names, const QStringList& keys)
{
    const std::optional<NamesFileLines> old = ReadForRewrite(names);
    if (!old)
        return;
    const QStringList& lines = old->lines;
    QStringList out = HeaderLines(lines);
    bool removed = false;
    QString key, rest;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.isEmpty())
            continue;
        // The key as a look-up reads it: every line a look-up of one of the keys would find goes.
        SplitLookupLine(text::Trim(line), key, rest);
        if (!key.isEmpty() && keys.contains(key))
            removed = true;
        else
            out.append(line);
    }
    if (removed)
        ReplaceNamesFile(names, old->bytes, out);
}
