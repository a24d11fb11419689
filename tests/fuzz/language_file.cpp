// The language file reader: every key of the table gets a text of at most 2047 characters, its
// default when the file lacks the key, and every key its built-in text when the file is not used;
// the message texts are those of their keys; and the file's section and key names are found
// whatever their letter case.
#include "FuzzSupport.h"
#include "platform/IniFile.h"
#include "settings/Language.h"

namespace {

// The bytes with the ASCII letters of every section and key name lower-cased: all of a line up
// to its first "=".
QByteArray LowerCaseNames(QByteArray bytes)
{
    bool inName = true;
    for (char& c : bytes) {
        if (c == '\n' || c == '\r')
            inName = true;
        else if (c == '=')
            inName = false;
        else if (inName && c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzProgram& f = FuzzProgram::instance();
    const QByteArray bytes = FuzzBytes(data, size);
    const QString path = f.write(QStringLiteral("Lng/F_F.ini"), bytes);
    const LanguageFile file = LanguageTexts::read(path, 1);
    const LanguageTexts& texts = file.texts;
    IniFile ini(path, IniCodec::Utf8OrCp1252);
    ini.load();
    const auto& table = LanguageKeyTable();
    MessageTexts msg;
    texts.fill(msg);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const QString& t = texts.at(int(i));
        FUZZ_CHECK(t.size() <= IniFile::kMaxValueLength);
        if (!file.fault.isEmpty())
            FUZZ_CHECK(t == table[i].builtIn(1));
        else if (!ini.hasKey(table[i].section, table[i].key))
            FUZZ_CHECK(t == table[i].missing(1));
        if (table[i].message)
            FUZZ_CHECK(msg.*table[i].message == t);
    }

    f.write(QStringLiteral("Lng/F_F.ini"), LowerCaseNames(bytes));
    const LanguageFile lower = LanguageTexts::read(path, 1);
    FUZZ_CHECK(lower.fault.isEmpty() == file.fault.isEmpty());
    for (std::size_t i = 0; i < table.size(); ++i)
        FUZZ_CHECK(lower.texts.at(int(i)) == texts.at(int(i)));
    return 0;
}
