#include "core/lookups/CountryTable.h"
#include <algorithm>
#include "platform/AppPaths.h"
#include "platform/FileOps.h"
#include "core/Program.h"
#include "platform/AtomicFile.h"
#include "platform/Codec.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Text.h"
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

bool IsLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Index just past the line end at i (CR LF, LF or CR); i itself when i is not a line end.
qsizetype PastLineEnd(const QString& s, qsizetype i)
{
    if (i >= s.size() || !IsLineEnd(s.at(i)))
        return i;
    if (s.at(i) == u'\r' && i + 1 < s.size() && s.at(i + 1) == u'\n')
        return i + 2;
    return i + 1;
}

qsizetype NextLineEnd(const QString& s, qsizetype from)
{
    qsizetype i = from;
    while (i < s.size() && !IsLineEnd(s.at(i)))
        ++i;
    return i;
}

// The first 'open' with the two characters after it goes, then the first 'close' left.
void RemoveZoneMark(QString& item, QChar open, QChar close)
{
    const qsizetype k = item.indexOf(open);
    if (k < 0)
        return;
    item.remove(k, 3);
    const qsizetype c = item.indexOf(close);
    if (c >= 0)
        item.remove(c, 1);
}

// Stands where a comment line was removed from a prefix list; trimmed away like a blank.
constexpr char16_t kCommentMark = 0x01;

// The prefix list without its comment lines (lines whose first non-blank character is "#").
// The list starts in the middle of the entity line, so its first line is never a comment.
QString WithoutCommentLines(QStringView list)
{
    QString out;
    out.reserve(list.size());
    qsizetype i = 0;
    bool atLineStart = false;
    while (i < list.size()) {
        if (atLineStart) {
            qsizetype j = i;
            while (j < list.size() && (list.at(j) == u' ' || list.at(j) == u'\t'))
                ++j;
            if (j < list.size() && list.at(j) == u'#') {
                qsizetype end = j;
                while (end < list.size() && !IsLineEnd(list.at(end)))
                    ++end;
                if (end < list.size())
                    end += (list.at(end) == u'\r' && end + 1 < list.size() && list.at(end + 1) == u'\n') ? 2 : 1;
                i = end;
                out += QChar(kCommentMark);
                continue;
            }
        }
        // The rest of the line with its line end, in one piece.
        qsizetype end = i;
        while (end < list.size() && !IsLineEnd(list.at(end)))
            ++end;
        atLineStart = end < list.size();
        if (atLineStart)
            end += (list.at(end) == u'\r' && end + 1 < list.size() && list.at(end + 1) == u'\n') ? 2 : 1;
        out += list.sliced(i, end - i);
        i = end;
    }
    return out;
}

// An item that needs none of the clean-up steps: no zone mark, no comment.
bool PlainItem(QStringView item)
{
    for (QChar c : item)
        if (c == u'(' || c == u'[' || c == QChar(kCommentMark))
            return false;
    return true;
}

void ParseRecord(const QString& rec, std::vector<TCountryEntry>& out)
{
    const qsizetype n = rec.size();
    // The ADIF number: after "ADIF" and one more character, up to the line end.
    const qsizetype a = rec.indexOf(QStringLiteral("ADIF"));
    qsizetype pos = std::min<qsizetype>(a >= 0 ? a + 5 : 4, n);
    const qsizetype eol = NextLineEnd(rec, pos);
    const QString adif = text::Trim(rec.mid(pos, eol - pos));
    pos = PastLineEnd(rec, eol);

    // The entity line: eight fields, each ended by ":". A missing ":" gives an empty field.
    QString fields[8];
    for (QString& f : fields) {
        const qsizetype c = rec.indexOf(u':', pos);
        if (c < 0)
            continue;
        f = rec.mid(pos, c - pos);
        pos = c + 1;
    }
    const QString name = text::Trim(fields[0]);
    const QString cont = text::Trim(fields[3]);
    QString primary = text::Trim(fields[7]);
    const qsizetype star = primary.indexOf(u'*');
    if (star >= 0)
        primary.remove(0, star + 1);

    TCountryEntry proto;
    proto.Primary = primary.left(kCountryPrimaryLen);
    proto.Cont = cont.left(kCountryContLen);
    proto.Name = name.left(kCountryNameLen);
    proto.ADIF = adif.left(kCountryADIFLen);

    const QString list = WithoutCommentLines(QStringView(rec).sliced(pos));
    const QStringView all(list);
    qsizetype from = 0;
    while (from <= all.size()) {
        qsizetype comma = all.indexOf(u',', from);
        if (comma < 0)
            comma = all.size();
        const QStringView raw = all.sliced(from, comma - from);
        from = comma + 1;
        QString item;
        if (PlainItem(raw)) {
            const QStringView plain = text::TrimmedView(raw);
            if (plain.contains(u'='))
                continue; // a single full callsign
            item = plain.toString();
        } else {
            item = text::Trim(raw.toString());
            const bool hadComment = item.contains(QChar(kCommentMark));
            item.remove(QChar(kCommentMark));
            item = text::Trim(item);
            if (item.isEmpty() && hadComment)
                continue; // nothing but a comment
            RemoveZoneMark(item, u'(', u')');
            RemoveZoneMark(item, u'[', u']');
            if (item.contains(u'='))
                continue; // a single full callsign
        }
        if (int(out.size()) >= kCountryTableSize)
            continue; // the table is full; the rest of the file is still read
        TCountryEntry e = proto;
        e.Prefix = (item.isEmpty() ? primary : item).left(kCountryPrefixLen);
        out.push_back(std::move(e));
    }
}

QByteArray DumpBytes(const std::vector<TCountryEntry>& table)
{
    QByteArray out;
    out.reserve(qsizetype(table.size()) * 40);
    for (const TCountryEntry& e : table) {
        for (const QString* f : {&e.Prefix, &e.Name, &e.Primary, &e.Cont}) {
            codec::AppendCp1252(out, *f);
            out.append(',');
        }
        codec::AppendCp1252(out, e.ADIF);
        out.append("\r\n");
    }
    return out;
}

} // namespace

std::vector<TCountryEntry> ParseCountryFile(const QString& text)
{
    std::vector<TCountryEntry> out;
    qsizetype pos = 0;
    for (int i = 0; i < 4; ++i)
        pos = PastLineEnd(text, NextLineEnd(text, pos));
    while (pos < text.size()) {
        const qsizetype semi = text.indexOf(u';', pos);
        if (semi < 0) {
            // Text after the last ";": a final record that lost its ";" still counts.
            const QString rest = text.mid(pos);
            if (!text::Trim(rest).isEmpty())
                ParseRecord(rest, out);
            break;
        }
        ParseRecord(text.mid(pos, semi - pos), out);
        pos = semi + 1;
    }
    return out;
}

bool HoldsCountry(const std::vector<TCountryEntry>& table)
{
    static const QStringList kContinents = {QStringLiteral("AF"), QStringLiteral("AN"), QStringLiteral("AS"),
                                            QStringLiteral("EU"), QStringLiteral("NA"), QStringLiteral("OC"),
                                            QStringLiteral("SA")};
    return std::any_of(table.begin(), table.end(), [](const TCountryEntry& e) {
        return !e.Primary.isEmpty() && kContinents.contains(e.Cont);
    });
}

CountryFileRead ReadCountryFile(const QString& cfgDir)
{
    CountryFileRead r;
    const QString path = apppaths::Join(cfgDir, QStringLiteral("CTY_WT.DAT"));
    const QString dump = apppaths::Join(cfgDir, QStringLiteral("Result.csv"));
    // Without a file that can be read the program cannot run; the operator is told why.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        const int err = errno;
        r.missing = true;
        r.missingText = err == ENOENT ? QStringLiteral("File CTY_WT.DAT not found")
                                      : QStringLiteral("File CTY_WT.DAT cannot be read: ") +
                                            QString::fromLocal8Bit(std::strerror(err));
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.missing = true;
        r.missingText = S_ISDIR(st.st_mode) ? QStringLiteral("File CTY_WT.DAT is a folder")
                                            : QStringLiteral("File CTY_WT.DAT is not a file");
        return r;
    }
    try {
        r.table = ParseCountryFile(codec::FromCp1252(ReadFileBytes(path, kCountryFileLimit)));
    } catch (const FileTooLarge& e) {
        r.tooLarge = e.message();
        return r;
    }
    r.holdsCountry = HoldsCountry(r.table);
    if (!r.holdsCountry)
        return r; // the dump of the last good file stays
    // Indexed here too, so that the first look-up of the run does not build them on the window's thread.
    r.indexes = CountryIndexes::of(r.table);
    // The dump is rewritten only when it would change: most start-ups find it as it was.
    const QByteArray dumpBytes = DumpBytes(r.table);
    bool same = false;
    const FileStamp old = StatFile(dump);
    if (old.exists && old.size == dumpBytes.size()) {
        try {
            same = ReadFileBytes(dump) == dumpBytes;
        } catch (const FileError&) {
        }
    }
    if (!same)
        r.dumpToWrite = dumpBytes;
    return r;
}

void PreloadCountryFile(Program& prog)
{
    prog.countryFileAhead = std::async(std::launch::async, ReadCountryFile, prog.folders.CfgDir);
}

bool LoadCountryFile(Program& prog)
{
    CountryData& c = prog.country;
    c.fill({});
    std::future<CountryFileRead> ahead = std::move(prog.countryFileAhead);
    // A file that could not be read throws here, as a read done now would.
    CountryFileRead r = ahead.valid() ? ahead.get() : ReadCountryFile(prog.folders.CfgDir);
    if (r.missing) {
        prog.dialogs.showMessage(r.missingText);
        // The program ends without writing anything, the old dump included.
        prog.requestEnd();
        return false;
    }
    if (!r.holdsCountry) {
        // An empty, damaged or huge file: no countries this run, and the dump of the last good
        // file stays.
        prog.dialogs.showMessage(r.tooLarge.isEmpty() ? QStringLiteral("CTY_WT.DAT holds no country") : r.tooLarge);
        return true;
    }
    c.fill(std::move(r.table), std::move(r.indexes));
    // A dump that cannot be written is reported with the table loaded.
    if (!r.dumpToWrite.isEmpty())
        WriteFileAtomic(apppaths::Join(prog.folders.CfgDir, QStringLiteral("Result.csv")), r.dumpToWrite);
    return true;
}

// ---- indexes ----

void CountryData::fill(std::vector<TCountryEntry> table)
{
    CountryTable = std::move(table);
    CountryCount = int(CountryTable.size());
    ++m_generation;
}

void CountryData::fill(std::vector<TCountryEntry> table, CountryIndexes indexes)
{
    fill(std::move(table));
    m_indexes = std::move(indexes);
    m_indexedGeneration = m_generation;
    m_indexedSize = CountryTable.size();
}

CountryIndexes CountryIndexes::of(const std::vector<TCountryEntry>& table)
{
    CountryIndexes x;
    x.byPrefix.reserve(qsizetype(table.size()));
    // From the end, so that the first entry of each key is the one that stays.
    for (std::size_t i = table.size(); i-- > 0;) {
        x.byPrefix.insert(table[i].Prefix, int(i));
        x.byPrimary.insert(table[i].Primary, int(i));
    }
    return x;
}

void CountryData::reindex() const
{
    m_indexes = CountryIndexes::of(CountryTable);
    m_indexedGeneration = m_generation;
    m_indexedSize = CountryTable.size();
}

void CountryData::ensureIndexed() const
{
    if (m_indexedGeneration != m_generation || m_indexedSize != CountryTable.size())
        reindex();
}

int CountryData::firstWithPrefix(const QString& prefix) const
{
    ensureIndexed();
    return m_indexes.byPrefix.value(prefix, -1);
}

int CountryData::firstWithPrimary(const QString& primary) const
{
    ensureIndexed();
    return m_indexes.byPrimary.value(primary, -1);
}

// ---- look-ups ----

QString CallToDXCC(const CountryData& c, const QString& call)
{
    if (call.isEmpty())
        return {};
    const qsizetype slash = call.indexOf(u'/');
    const qsizetype baseLen = slash >= 0 ? slash : call.size();
    // The longest prefix of the table that the callsign (its part before any "/") starts with:
    // 3C0AA is of Annobon (3C0), not of Equatorial Guinea (3C), and 9M6XX of East Malaysia.
    // Every candidate of the cut by the first digit is such a leading part too, so none of them
    // can find a longer prefix than this search. Each leading part is looked up in place,
    // without a copy; no prefix is longer than its capacity.
    for (qsizetype len = std::min<qsizetype>(baseLen, kCountryPrefixLen); len >= 1; --len) {
        const int i = c.firstWithPrefix(QString::fromRawData(call.constData(), len));
        if (i >= 0)
            return c.CountryTable[std::size_t(i)].Primary;
    }
    return {};
}

const TCountryEntry* EntityOfPrimary(const CountryData& country, const QString& primary)
{
    if (primary.isEmpty())
        return nullptr;
    const int i = country.firstWithPrimary(primary);
    return i >= 0 ? &country.CountryTable[std::size_t(i)] : nullptr;
}

QString DXCCToContinent(const CountryData& country, const QString& primary)
{
    const TCountryEntry* e = EntityOfPrimary(country, primary);
    return e ? e->Cont : QString();
}
