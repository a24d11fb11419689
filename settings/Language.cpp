/*
 * Builds a language's texts, in the order of LanguageKeyTable(), from its file or from the texts
 * built into the program. read() checks in turn that the file exists, is small enough, is text and
 * holds a known key; a file that fails one of the last three is replaced by the built-in texts and
 * a fault message. A text's place in m_texts is its key's place in the table, which text() and
 * fill() both rely on, so code that fills m_texts must keep that order.
 */
#include "settings/Language.h"
#include "platform/AppPaths.h"
#include "platform/Codec.h"
#include "platform/Errors.h"
#include "platform/FileOps.h"
#include "platform/IniFile.h"
#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace {

// The newline keeps pairs apart that would otherwise join alike: "ab" with "c" and "a" with "bc"
// give different names.
QString IndexName(const QString& section, const QString& key)
{
    return section + u'\n' + key;
}

const QHash<QString, int>& TableIndex()
{
    // Built once, at the first look-up, so the table must not change afterwards. If a pair stood
    // in it twice, insert() would keep the later position.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        const auto& t = LanguageKeyTable();
        for (int i = 0; i < int(t.size()); ++i)
            h.insert(IndexName(t[std::size_t(i)].section, t[std::size_t(i)].key), i);
        return h;
    }();
    return index;
}

// The language's built-in texts in place of a file that cannot be used, and why, in the
// language itself.
LanguageFile NotUsed(int lng, QString MessageTexts::*fault, const QString& fileName)
{
    LanguageFile out{LanguageTexts::builtIn(lng), QString()};
    MessageTexts msg;
    // msg must be filled before the fault is read through the member pointer, since that is what
    // puts the language's own wording there.
    out.texts.fill(msg);
    out.fault = (msg.*fault).arg(fileName);
    return out;
}

} // namespace

int LanguageKeyIndex(const QString& section, const QString& key)
{
    // Gives -1 for a pair that is not in the table.
    return TableIndex().value(IndexName(section, key), -1);
}

QString LogHeaderKey(int col)
{
    return QStringLiteral("Cells_%1").arg(col);
}

QString LanguageFileName(int lng)
{
    static const char* const files[] = {"F_F.ini", "F_EN.ini", "F_SP.ini", "F_CZ.ini", "F_CT.ini", "F_EN.ini"};
    // LanguageNumber() has to return 1 to 6 here, as it indexes the array less one: 1 gives
    // F_F.ini, while 2 and 6 both give F_EN.ini.
    return QString::fromLatin1(files[LanguageNumber(lng) - 1]);
}

QString LanguageFilePath(const Folders& folders, int lng)
{
    return apppaths::Join(folders.LngDir, LanguageFileName(lng));
}

LanguageTexts LanguageTexts::defaults(int lng)
{
    LanguageTexts texts;
    // missing() is the text for a key that a file lacks, which read() also uses key by key;
    // builtIn() stands in for a whole file that cannot be used.
    for (const LanguageKey& k : LanguageKeyTable())
        texts.m_texts.push_back(k.missing(lng));
    return texts;
}

LanguageTexts LanguageTexts::builtIn(int lng)
{
    LanguageTexts texts;
    for (const LanguageKey& k : LanguageKeyTable())
        texts.m_texts.push_back(k.builtIn(lng));
    return texts;
}

LanguageFile LanguageTexts::read(const QString& path, int lng)
{
    const QString name = QFileInfo(path).fileName();
    // A missing file is not reported as a fault: the fault text stays empty.
    if (!QFileInfo::exists(path))
        return {defaults(lng), QString()};
    QByteArray bytes;
    // Only FileTooLarge is handled; any other exception from the reading goes on to the caller.
    try {
        bytes = ReadFileBytes(path, kSmallFileLimit);
    } catch (const FileTooLarge& e) {
        return {builtIn(lng), e.message() + QStringLiteral(" The program's built-in texts are used.")};
    }
    if (!codec::IsEightBitText(bytes))
        return NotUsed(lng, &MessageTexts::Msg_language_not_text, name);
    IniFile file(path, IniCodec::Utf8OrCp1252);
    file.loadBytes(bytes);
    const auto& table = LanguageKeyTable();
    // One known key is enough for the file to be used; the keys it lacks are filled in below.
    if (std::none_of(table.begin(), table.end(), [&](const LanguageKey& k) { return file.hasKey(k.section, k.key); }))
        return NotUsed(lng, &MessageTexts::Msg_language_no_text, name);
    LanguageTexts texts;
    // Every row adds one entry, found or not, which keeps m_texts parallel to the table.
    for (const LanguageKey& k : table)
        texts.m_texts.push_back(file.readString(k.section, k.key, k.missing(lng)));
    return {std::move(texts), QString()};
}

QString LanguageTexts::text(const QString& section, const QString& key) const
{
    const int i = LanguageKeyIndex(section, key);
    // An unknown pair gives an empty string rather than an error.
    return i < 0 ? QString() : at(i);
}

void LanguageTexts::fill(MessageTexts& msg) const
{
    const auto& table = LanguageKeyTable();
    // Rows without a message member are skipped. m_texts needs an entry for each row, so the
    // object must come from defaults(), builtIn() or read().
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].message)
            msg.*table[i].message = m_texts[i];
}

// Checks that the mark texts can be told apart by searching for them: none may be empty, hold a
// hyphen, or overlap a fixed text or another mark.
QStringList MarkTextFaults(const MessageTexts& msg)
{
    const std::pair<const char*, const QString*> marks[] = {
        {"er_ma_date", &msg.er_ma_date},         {"er_mon_koru", &msg.er_mon_koru},
        {"er_son_koru", &msg.er_son_koru},       {"er_mon_locator", &msg.er_mon_locator},
        {"er_son_locator", &msg.er_son_locator}, {"er_date", &msg.er_date},
        {"er_mode", &msg.er_mode},               {"er_24H", &msg.er_24H},
        {"er_meme_KORU", &msg.er_meme_KORU}};
    const QString fixed[] = {QStringLiteral(" - DUPE"), QStringLiteral(" - banned"), QStringLiteral("(Chaser)")};
    QStringList faults;
    for (const auto& [key, text] : marks) {
        const QString name = QString::fromLatin1(key);
        // An empty text counts as contained in every string, so going on would report it against
        // all the others.
        if (text->isEmpty()) {
            faults << name + QStringLiteral(" is empty");
            continue;
        }
        if (text->contains(u'-'))
            faults << name + QStringLiteral(" holds a \"-\"");
        // Tested both ways: "DUPE" is reported because it lies inside " - DUPE", and so is a
        // longer text that contains all of " - DUPE".
        for (const QString& f : fixed)
            if (f.contains(*text) || text->contains(f))
                faults << name + QStringLiteral(" and \"") + f + QStringLiteral("\" overlap");
        // Pointers are compared to skip only the mark itself, so two marks with equal texts are
        // each reported. For "Mode" and "Mode 24H" only the shorter one is.
        for (const auto& [otherKey, other] : marks)
            if (other != text && other->contains(*text))
                faults << name + QStringLiteral(" lies inside ") + QString::fromLatin1(otherKey);
    }
    return faults;
}
