// The language files: the shipped ones hold every key with mark texts that keep apart, a file is
// read with the INI rules, every key it lacks taking its default, every message has a text in
// every language, and a file that cannot be used gives way to the built-in texts.
#include "support/TestSupport.h"
#include "core/checks/CellChecks.h"
#include "core/log/LogRow.h"
#include "platform/IniFile.h"
#include "settings/Language.h"
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// Holds the language files to the key table of the program. Shipped files are read from the source
// tree, while partial or broken ones are written to a temporary program folder.
// LanguageTexts::read turns either kind into a set of texts and a fault, which is empty when the
// file could be used or is missing. Filled copies the texts into a MessageTexts, whose members are
// then compared with the defaults and built-in texts of the table.
const char* const kShipped[] = {"F_F.ini", "F_EN.ini", "F_SP.ini", "F_CZ.ini", "F_CT.ini"};

// TARVEK_SOURCE_DIR has to be a string literal, since it is joined to the rest of the path at
// compile time.
QString ShippedPath(const QString& file)
{
    return QStringLiteral(TARVEK_SOURCE_DIR "/resources/program/Lng/") + file;
}

MessageTexts Filled(const LanguageTexts& texts)
{
    MessageTexts m;
    texts.fill(m);
    return m;
}

// Every shipped file holds every key with a text, and its nine mark texts keep apart from one
// another and from the fixed marks; so do the built-in texts.
TEST(LanguageFiles, EveryKeyPresentAndMarksKeepApart)
{
    for (const char* file : kShipped) {
        SCOPED_TRACE(file);
        // Read as a plain INI file first, because LanguageTexts::read would cover a missing key
        // with its default.
        IniFile ini(ShippedPath(file), IniCodec::Utf8OrCp1252);
        ini.load();
        for (const LanguageKey& k : LanguageKeyTable()) {
            EXPECT_TRUE(ini.hasKey(k.section, k.key)) << k.section.toStdString() << "/" << k.key.toStdString();
            EXPECT_FALSE(ini.readString(k.section, k.key, QString()).trimmed().isEmpty()) << k.key.toStdString();
        }
        // Language 1 serves for every file: the number picks fallback texts, and the loop above
        // has checked that no key needs one.
        const MessageTexts m = Filled(LanguageTexts::read(ShippedPath(file), 1).texts);
        EXPECT_EQ(MarkTextFaults(m), QStringList());
        // Each mark counts as one error, also beside a duplicate mark.
        for (const QString* mark : {&m.er_ma_date, &m.er_mon_koru, &m.er_son_koru, &m.er_mon_locator,
                                    &m.er_son_locator, &m.er_date, &m.er_mode, &m.er_24H, &m.er_meme_KORU}) {
            LogTable log;
            // Marks in a cell are joined by " - ". The duplicate mark adds nothing to the count,
            // so the cell gives 1, not 2.
            log.setCell(TLogColumn::error, log.trailingRow(), ErrorMark(*mark) + QStringLiteral(" - DUPE"));
            EXPECT_EQ(CountLogErrors(log), 1) << mark->toStdString();
        }
    }
    EXPECT_EQ(MarkTextFaults(Filled(LanguageTexts::defaults(1))), QStringList());
}

TEST(MarkTextFaults, FindsEveryBrokenRule)
{
    MessageTexts good;
    good.setDefaults();
    const struct {
        const char* name;
        // A pointer to member lets one loop replace whichever mark the row names.
        QString MessageTexts::*mark;
        QString text;
    } cases[] = {
        {"empty", &MessageTexts::er_mode, QString()},
        {"a hyphen", &MessageTexts::er_mode, QStringLiteral("Bad-mode")},
        {"inside another mark", &MessageTexts::er_mode, QStringLiteral("Own")},
        {"same as another mark", &MessageTexts::er_mode, good.er_date},
        {"inside a duplicate mark", &MessageTexts::er_mode, QStringLiteral("DUPE")},
        {"holds the chaser word", &MessageTexts::er_24H, QStringLiteral("Twice (Chaser)")},
        {"inside the banned mark", &MessageTexts::er_mode, QStringLiteral("ban")},
    };
    for (const auto& c : cases) {
        // Every case starts again from the default texts and breaks a single mark, so faults do
        // not add up from row to row.
        MessageTexts m = good;
        m.*c.mark = c.text;
        EXPECT_FALSE(MarkTextFaults(m).isEmpty()) << c.name;
    }
}

// How a file's lines become texts.
TEST(LanguageTexts, ReadWithTheIniRules)
{
    // Texts are looked up by their position in the key table, found here from section and key.
    const int caption = LanguageKeyIndex(QStringLiteral("Form2"), QStringLiteral("Caption"));
    const int freq = LanguageKeyIndex(QStringLiteral("Grille_LOG"), QStringLiteral("Cells_5"));
    const int errors = LanguageKeyIndex(QStringLiteral("Grille_LOG"), QStringLiteral("Cells_20"));
    const int nr = LanguageKeyIndex(QStringLiteral("Grille_LOG"), QStringLiteral("Cells_0"));
    const int example = LanguageKeyIndex(QStringLiteral("Grille_infos"), QStringLiteral("Cells_5_0"));
    const int examples = LanguageKeyIndex(QStringLiteral("Grille_infos"), QStringLiteral("Form_Infos.Caption"));
    const int mark = LanguageKeyIndex(QStringLiteral("ER_MSG"), QStringLiteral("er_mode"));
    // Longer than the 2047 characters that are kept of a value.
    const QString longText(3000, u'x');
    const struct {
        const char* name;
        QByteArray file; // empty: no file at all
        int key;
        QString text;
    } cases[] = {
        {"names in any case", "[form2]\r\nCAPTION=Carnet\r\n", caption, "Carnet"},
        {"blanks around the value dropped", "[Form2]\r\nCaption =   Carnet  \r\n", caption, "Carnet"},
        {"double quotes keep the blanks", "[Grille_LOG]\r\nCells_0=\"  Nr \"\r\n", nr, "  Nr "},
        {"single quotes keep the blanks", "[Grille_LOG]\r\nCells_0=' Nr'\r\n", nr, " Nr"},
        {"text after the first =", "[Form2]\r\nCaption=a=b\r\n", caption, "a=b"},
        {"LF line ends", "[Form2]\nCaption=Carnet\n", caption, "Carnet"},
        {"UTF-8", "[Form2]\r\nCaption=Fr\xC3\xA9q \xC4\x8C" "as\r\n", caption, QString::fromUtf8("Fréq Čas")},
        {"Windows-1252 when not UTF-8", "[Form2]\r\nCaption=Fr\xE9q\r\n", caption, QString::fromUtf8("Fréq")},
        {"a long value is cut", "[Form2]\r\nCaption=" + longText.toLatin1() + "\r\n", caption, longText.left(2047)},
        {"first of two keys", "[Form2]\r\nCaption=A\r\nCaption=B\r\n", caption, "A"},
        {"key of another section", "[Form4]\r\nCaption=Zoom\r\n", caption, "??"},
        {"missing key: FREQ", "[Grille_LOG]\r\nCells_0=Nr\r\n", freq, "FREQ"},
        {"missing key: Er??", "[Grille_LOG]\r\nCells_0=Nr\r\n", errors, "Er??"},
        {"missing key: example header", "[Form2]\r\nCaption=x\r\n", example, " Son KORU"},
        {"missing key: examples caption", "", examples, "Saisie rapide, exemples"},
        {"missing file: mark text", "", mark, "Unknown mode"},
        {"missing file: caption", "", caption, "??"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that a row meant to have no file does not find the one
        // written before it.
        TempProgramDir dir;
        const QString path = dir.path() + QStringLiteral("Lng/F_EN.ini");
        if (!c.file.isEmpty())
            dir.write(QStringLiteral("Lng/F_EN.ini"), c.file);
        // A name the table does not hold would otherwise reach at() as a negative index.
        ASSERT_GE(c.key, 0);
        EXPECT_EQ(LanguageTexts::read(path, 2).texts.at(c.key), c.text);
    }
}

// What the program puts into a message (%1, %2 ...).
QStringList Holes(const QString& text)
{
    // Sorted and without repeats, so a translation may change the order of the places or use one
    // twice: "%2, %1, %2" gives %1 and %2.
    QStringList holes;
    for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("%\\d+")).globalMatch(text))
        holes << m.captured();
    holes.sort();
    holes.removeDuplicates();
    return holes;
}

// Every message key in each language: the shipped file gives its text, with the places the
// program fills; a file that lacks it, or no file at all, gives its default, and a key without
// one the language's own built-in text, never "??". Before any file is read the program holds
// what a missing file gives.
TEST(LanguageFiles, EveryMessageInEveryLanguage)
{
    TempProgramDir dir;
    // No file with a shipped name is written to this folder, so the paths built from it below lead
    // to missing files.
    const Folders folders(dir.path());
    dir.write(QStringLiteral("Lng/lacking.ini"), "[Form2]\r\nCaption=TARVEK\r\n");
    // Six numbers for five files: 6 reads the same file as 2.
    for (int lng = 1; lng <= 6; ++lng) {
        SCOPED_TRACE(lng);
        const LanguageFile shipped = LanguageTexts::read(ShippedPath(LanguageFileName(lng)), lng);
        const LanguageFile lacking = LanguageTexts::read(dir.path() + QStringLiteral("Lng/lacking.ini"), lng);
        const LanguageFile missing = LanguageTexts::read(LanguageFilePath(folders, lng), lng);
        // Lacking keys, or having no file at all, is not a fault; the defaults fill in silently.
        for (const LanguageFile* file : {&shipped, &lacking, &missing})
            EXPECT_EQ(file->fault, QString());
        const MessageTexts fromShipped = Filled(shipped.texts);
        const MessageTexts fromLacking = Filled(lacking.texts);
        const MessageTexts fromMissing = Filled(missing.texts);
        MessageTexts beforeAnyFile;
        beforeAnyFile.setDefaults(lng);
        for (const LanguageKey& k : LanguageKeyTable()) {
            // Keys without a message member are not copied into MessageTexts, so there is nothing
            // to compare.
            if (!k.message)
                continue;
            SCOPED_TRACE(k.key.toStdString());
            const QString& text = fromShipped.*k.message;
            EXPECT_FALSE(text.trimmed().isEmpty());
            EXPECT_NE(text, QStringLiteral("??"));
            // The shipped files and the built-in texts must be changed together, as a difference
            // of one character fails here.
            EXPECT_EQ(text, k.builtIn(lng));
            // Language 2 is the yardstick: a translation that drops or adds a place such as %1
            // fails.
            EXPECT_EQ(Holes(text), Holes(k.builtIn(2)));
            // The key's own default comes first, and the built-in text of the language only when
            // there is none. The same rule holds for a file without the key, for no file, and for
            // setDefaults.
            const QString absent = k.def ? *k.def : k.builtIn(lng);
            EXPECT_EQ(fromLacking.*k.message, absent);
            EXPECT_EQ(fromMissing.*k.message, absent);
            EXPECT_EQ(beforeAnyFile.*k.message, absent);
            if (!k.def) {
                EXPECT_NE(absent, QStringLiteral("??"));
            }
        }
    }
}

// A file that is not text, or holds no key of the program, is not used: every key takes the
// language's built-in text, and the fault names the file, in its language.
TEST(LanguageFiles, FileThatCannotBeUsedGivesTheBuiltInTexts)
{
    QFile english(ShippedPath("F_EN.ini"));
    ASSERT_TRUE(english.open(QIODevice::ReadOnly));
    // In UTF-16 every ASCII letter carries a NUL byte, which is the kind of control character that
    // marks a file as not being text.
    const QByteArray utf16 = QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)
                                 .encode(QString::fromUtf8(english.readAll()));
    const QString notText = QStringLiteral("is not a text file of the program (it holds control characters: UTF-16 "
                                           "text or other data). The program's built-in texts are used.");
    const QString noText = QStringLiteral("holds no text of the program (no line key=text under a [section] of the "
                                          "program). The program's built-in texts are used.");
    // The row with a NUL uses QByteArrayLiteral because it keeps the full length; a plain C string
    // would end at the NUL and lose what follows. The row for language 6 expects F_EN.ini in its
    // fault, the file it shares with 2.
    const struct {
        const char* name;
        int lng;
        QByteArray file;
        QString fault;
    } cases[] = {
        {"64 kB of random bytes", 2, NoiseBytes(64 * 1024), "F_EN.ini " + notText},
        {"the English file as UTF-16", 2, utf16, "F_EN.ini " + notText},
        {"one NUL in a good file", 6, QByteArrayLiteral("[Form2]\r\nCaption=Log\0\r\n"), "F_EN.ini " + notText},
        {"empty", 2, QByteArray(""), "F_EN.ini " + noText},
        {"comments and blank lines", 2, "; TARVEK\r\n\r\n;[Form2]\r\n", "F_EN.ini " + noText},
        {"keys of sections the program has not", 2, "[Fenetre]\r\nCaption=Log\r\n[Form2]\r\n", "F_EN.ini " + noText},
        {"a key before any section", 2, "Caption=Log\r\n", "F_EN.ini " + noText},
        {"text with no key line", 2, "Form2 Caption Log\r\n", "F_EN.ini " + noText},
        {"French, random bytes", 1, NoiseBytes(64 * 1024),
         QString::fromUtf8("F_F.ini n'est pas un fichier texte du programme (il contient des caractères de contrôle : "
                           "texte UTF-16 ou autres données). Les textes intégrés au programme sont utilisés.")},
        {"Czech, empty", 4, QByteArray(""),
         QString::fromUtf8("F_CZ.ini neobsahuje žádný text programu (žádný řádek klíč=text pod [sekcí] programu). "
                           "Použijí se texty vestavěné v programu.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramDir dir;
        // The file is written even when it has no content: an empty file is a fault, while a
        // missing one is not.
        const QString path = dir.write(QStringLiteral("Lng/") + LanguageFileName(c.lng), c.file);
        const LanguageFile read = LanguageTexts::read(path, c.lng);
        EXPECT_EQ(read.fault, c.fault);
        const auto& table = LanguageKeyTable();
        // With a fault, the built-in text of the language is taken for every key, even where the
        // key has its own default. This differs from a missing file, which uses that default
        // first.
        for (std::size_t i = 0; i < table.size(); ++i)
            EXPECT_EQ(read.texts.at(int(i)), table[i].builtIn(c.lng)) << table[i].key.toStdString();
    }
}

TEST(LanguageFiles, NumberToFile)
{
    TempProgramDir dir;
    const Folders folders(dir.path());
    // Numbers outside 1 to 6 fall back to the French file.
    const std::pair<int, const char*> cases[] = {{1, "F_F.ini"},  {2, "F_EN.ini"}, {3, "F_SP.ini"}, {4, "F_CZ.ini"},
                                                 {5, "F_CT.ini"}, {6, "F_EN.ini"}, {0, "F_F.ini"},  {7, "F_F.ini"},
                                                 {-3, "F_F.ini"}};
    for (const auto& [lng, file] : cases) {
        EXPECT_EQ(LanguageFilePath(folders, lng), dir.path() + QStringLiteral("Lng/") + QString::fromLatin1(file))
            << lng;
        // 6 stays 6 although it shares its file with 2; 0, 7 and -3 become 1.
        EXPECT_EQ(LanguageNumber(lng), lng >= 1 && lng <= 6 ? lng : 1);
    }
}

} // namespace
