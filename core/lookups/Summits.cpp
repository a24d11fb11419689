/*
 * Finds the line of a summit in a semicolon-separated text file and cuts fields out of it. The
 * file's bytes stay in memory beside an index of offsets, so a look-up brings the copy up to date,
 * walks the chain of lines sharing one first field and decodes only those. The locator and
 * validity functions go through SummitFile::find and pick fields by position, while the display
 * and expiry functions work on a line the caller already has.
 */
#include "core/lookups/Summits.h"
#include "platform/AppPaths.h"
#include "platform/Codec.h"
#include "platform/Errors.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include <QFileInfo>
#include <cstring>

namespace {

constexpr int kValidityLen = 10;

bool IsReference(const QString& r)
{
    return r.contains(u'/') && r.contains(u'-');
}

// Cuts every byte up to 32 at both ends. The unsigned cast keeps accented Cp1252 bytes, which are
// negative where char is signed, from being cut as well.
QByteArray TrimBytes(const QByteArray& b)
{
    qsizetype s = 0, e = b.size();
    while (s < e && static_cast<unsigned char>(b.at(s)) <= 32)
        ++s;
    while (e > s && static_cast<unsigned char>(b.at(e - 1)) <= 32)
        --e;
    return b.mid(s, e - s);
}

} // namespace

// The spans are offsets into the bytes passed in, so the index is valid only beside that same
// buffer.
void SummitIndex::build(const QByteArray& b)
{
    lines.clear();
    firstOf.clear();
    const char* data = b.constData();
    const qsizetype n = b.size();
    // The last line of each key seen so far, to chain the next one to it.
    QHash<QString, int> lastOf;
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && data[end] != '\r' && data[end] != '\n')
            ++end;
        const auto* semi = static_cast<const char*>(std::memchr(data + start, ';', std::size_t(end - start)));
        if (semi) {
            const QString key = codec::FromCp1252(TrimBytes(QByteArray::fromRawData(data + start, semi - (data + start))));
            const int idx = int(lines.size());
            lines.push_back({start, end - start, -1});
            auto last = lastOf.find(key);
            if (last == lastOf.end()) {
                firstOf.insert(key, idx);
                lastOf.insert(key, idx);
            } else {
                lines[std::size_t(*last)].next = idx;
                *last = idx;
            }
        }
        // CR LF counts as one line end; a lone CR or LF ends a line too.
        if (end < n && data[end] == '\r' && end + 1 < n && data[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
}

QString SummitFilePath(const Folders& folders)
{
    return apppaths::Join(folders.SummitsDir, QStringLiteral("Summits_REF.csv"));
}

SummitFile::SummitFile(const Folders& folders) : m_folders(folders) {}

QString SummitFile::path() const
{
    return SummitFilePath(m_folders);
}

SummitFile::Scan SummitFile::find(const QString& sub, const QString& key)
{
    Scan scan;
    if (!IsReference(sub))
        return scan;
    if (!m_file.refresh(path())) {
        // A missing folder is an error, while a missing file in an existing folder only leaves
        // fileRead false.
        if (!QFileInfo(m_folders.SummitsDir).isDir())
            throw FileError(QStringLiteral("Le chemin d'accès spécifié est introuvable : %1").arg(m_folders.SummitsDir));
        return scan;
    }
    scan.fileRead = true;
    const QByteArray& b = m_file.bytes();
    const SummitIndex& index = m_file.index();
    // An unknown key yields -1, so the loop does not run and the result has fileRead set but no
    // line.
    for (int i = index.firstOf.value(key, -1); i >= 0; i = index.lines[std::size_t(i)].next) {
        const SummitIndex::Span& s = index.lines[std::size_t(i)];
        QString line = codec::FromCp1252(QByteArray::fromRawData(b.constData() + s.start, s.length));
        if (line.contains(sub)) {
            scan.line = std::move(line);
            break;
        }
    }
    return scan;
}

namespace {

// The text after the n-th ";" (the whole text for n = 0, what is left when there are fewer).
QStringView RestAfter(QStringView s, int n)
{
    for (int i = 0; i < n; ++i) {
        const qsizetype p = s.indexOf(u';');
        if (p < 0)
            break;
        s = s.sliced(p + 1);
    }
    return s;
}

} // namespace

QString SummitRestAfter(const QString& line, int n)
{
    return RestAfter(line, n).toString();
}

// A field counts only when a ";" closes it: field 2 of "A;B;" is "B", but field 2 of "A;B" is
// empty.
QString SummitField(const QString& line, int n)
{
    const QStringView s = RestAfter(line, n - 1);
    const qsizetype p = s.indexOf(u';');
    return p >= 0 ? s.left(p).toString() : QString();
}

QString SummitLocator(SummitFile& summits, const QString& ref)
{
    const SummitScan scan = summits.find(ref, ref);
    return scan.line ? SummitField(*scan.line, 4) : QString();
}

SummitValidityScan ScanSummitValidity(SummitFile& summits, const QString& ref)
{
    SummitValidityScan out;
    const QString r = text::Trim(text::UpperAscii(ref));
    const SummitScan scan = summits.find(r, r);
    out.fileRead = scan.fileRead;
    if (!scan.fileRead || !scan.line)
        return out; // not a reference, no summit file, or no such summit: the dates clear
    out.validity.SummitValidFrom = SummitField(*scan.line, 6).left(kValidityLen);
    // Read with RestAfter because, unlike SummitField, it needs no closing ";", so a valid-to date
    // that ends the line is still found.
    out.validity.SummitValidTo = RestAfter(*scan.line, 6).left(kValidityLen).toString();
    out.locator = SummitField(*scan.line, 4);
    return out;
}

QString Cherche_REF_validite(SummitFile& summits, SummitValidity& dates, const QString& ref)
{
    SummitValidityScan scan = ScanSummitValidity(summits, ref);
    // A file that was searched without finding the summit overwrites the dates with empty ones.
    if (scan.fileRead)
        dates = std::move(scan.validity);
    return scan.locator;
}

QString SummitDisplayText(const QString& line)
{
    QString s = line;
    return s.replace(u';', QStringLiteral(" - "));
}

bool SummitExpired(const QString& line, const QDate& today)
{
    const QDate validTo = logfmt::StrToDate(SummitField(line, 7), today.year());
    return today > validTo;
}
