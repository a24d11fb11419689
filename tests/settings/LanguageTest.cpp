// The language files: the shipped ones hold every key with mark texts that keep apart, and a
// file is read with the INI rules, every key it lacks keeping its built-in text.
#include "support/TestSupport.h"
#include "core/checks/CellChecks.h"
#include "core/log/LogRow.h"
#include "platform/IniFile.h"
#include "settings/Language.h"
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

const char* const kShipped[] = {"F_F.ini", "F_EN.ini", "F_SP.ini", "F_CZ.ini", "F_CT.ini"};

QString ShippedPath(const char* file)
{
    return QStringLiteral(TARVEK_SOURCE_DIR "/resources/program/Lng/") + QString::fromLatin1(file);
}

MessageTexts Filled(const LanguageTexts& texts)
{
    MessageTexts m;
    texts.fill(m);
    return m;
}

// The program's key table is the one the generator writes the files from, key for key in the
// same order.
TEST(LanguageKeyTable, IsTheGeneratorsTable)
{
    QFile f(QStringLiteral(TARVEK_SOURCE_DIR "/resources/make/language_table.tsv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList generator;
    bool header = true;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (std::exchange(header, false))
            continue;
        const QStringList cells = line.split(u'\t');
        generator << cells[0] + u'/' + cells[1];
    }
    QStringList program;
    QSet<QString> sections;
    for (const LanguageKey& k : LanguageKeyTable()) {
        program << k.section + u'/' + k.key;
        sections.insert(k.section);
    }
    EXPECT_EQ(program, generator);
    EXPECT_EQ(program.size(), 155);
    EXPECT_EQ(sections.size(), 21);
}

// Every shipped file holds every key with a text, and its nine mark texts keep apart from one
// another and from the fixed marks; so do the built-in texts.
TEST(LanguageFiles, EveryKeyPresentAndMarksKeepApart)
{
    for (const char* file : kShipped) {
        SCOPED_TRACE(file);
        IniFile ini(ShippedPath(file), IniCodec::Utf8OrCp1252);
        ini.load();
        for (const LanguageKey& k : LanguageKeyTable()) {
            EXPECT_TRUE(ini.hasKey(k.section, k.key)) << k.section.toStdString() << "/" << k.key.toStdString();
            EXPECT_FALSE(ini.readString(k.section, k.key, QString()).trimmed().isEmpty()) << k.key.toStdString();
        }
        const MessageTexts m = Filled(LanguageTexts::read(ShippedPath(file)));
        EXPECT_EQ(MarkTextFaults(m), QStringList());
        // Each mark counts as one error, also beside a duplicate mark.
        for (const QString* mark : {&m.er_ma_date, &m.er_mon_koru, &m.er_son_koru, &m.er_mon_locator,
                                    &m.er_son_locator, &m.er_date, &m.er_mode, &m.er_24H, &m.er_meme_KORU}) {
            LogTable log;
            log.setCell(TLogColumn::error, log.trailingRow(), ErrorMark(*mark) + QStringLiteral(" - DUPE"));
            EXPECT_EQ(CountLogErrors(log), 1) << mark->toStdString();
        }
    }
    EXPECT_EQ(MarkTextFaults(Filled(LanguageTexts())), QStringList());
}

TEST(MarkTextFaults, FindsEveryBrokenRule)
{
    MessageTexts good;
    good.setDefaults();
    const struct {
        const char* name;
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
        MessageTexts m = good;
        m.*c.mark = c.text;
        EXPECT_FALSE(MarkTextFaults(m).isEmpty()) << c.name;
    }
}

// How a file's lines become texts.
TEST(LanguageTexts, ReadWithTheIniRules)
{
    const int caption = LanguageKeyIndex(QStringLiteral("Form2"), QStringLiteral("Caption"));
    const int freq = LanguageKeyIndex(QStringLiteral("Grille_LOG"), QStringLiteral("Cells_5"));
    const int errors = LanguageKeyIndex(QStringLiteral("Grille_LOG"), QStringLiteral("Cells_20"));
    const int nr = LanguageKeyIndex(QStringLiteral("Grille_LOG"), QStringLiteral("Cells_0"));
    const int example = LanguageKeyIndex(QStringLiteral("Grille_infos"), QStringLiteral("Cells_5_0"));
    const int examples = LanguageKeyIndex(QStringLiteral("Grille_infos"), QStringLiteral("Form_Infos.Caption"));
    const int mark = LanguageKeyIndex(QStringLiteral("ER_MSG"), QStringLiteral("er_mode"));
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
        TempProgramDir dir;
        const QString path = dir.path() + QStringLiteral("Lng/F_EN.ini");
        if (!c.file.isEmpty())
            dir.write(QStringLiteral("Lng/F_EN.ini"), c.file);
        ASSERT_GE(c.key, 0);
        EXPECT_EQ(LanguageTexts::read(path).at(c.key), c.text);
    }
}

TEST(LanguageFiles, NumberToFile)
{
    TempProgramDir dir;
    const Folders folders(dir.path());
    const std::pair<int, const char*> cases[] = {{1, "F_F.ini"},  {2, "F_EN.ini"}, {3, "F_SP.ini"}, {4, "F_CZ.ini"},
                                                 {5, "F_CT.ini"}, {6, "F_EN.ini"}, {0, "F_F.ini"},  {7, "F_F.ini"},
                                                 {-3, "F_F.ini"}};
    for (const auto& [lng, file] : cases) {
        EXPECT_EQ(LanguageFilePath(folders, lng), dir.path() + QStringLiteral("Lng/") + QString::fromLatin1(file))
            << lng;
        EXPECT_EQ(LanguageNumber(lng), lng >= 1 && lng <= 6 ? lng : 1);
    }
}

} // namespace
