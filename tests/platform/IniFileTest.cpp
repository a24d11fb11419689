// The INI file class: reading rules, in-place writes, codecs and failed saves.
#include "support/TestSupport.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Checks how IniFile parses, changes and saves settings, with byte strings as input and, after a
// save, as the exact expected file. IniFixture writes the bytes to a fresh folder and loads them;
// tests that need an absent file, a second reader or a folder that refuses the write build their
// IniFile themselves. The usual path is load, then reads and writes in memory, then save: the disk
// does not change before save, and a save that fails must leave both the old file and the pending
// changes as they were.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Returns void because the ASSERT macros leave the function with a plain return; a failure here
// therefore ends WriteAll but not the test that called it. The file is closed on return, so a load
// that follows sees all the bytes.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A file in a fresh folder, loaded.
struct IniFixture {
    // The order of the members matters: they are built from top to bottom, path needs dir, and ini
    // needs path. Destruction runs the other way, so the folder goes last.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("TARVEK.ini"));
    IniFile ini{path, IniCodec::Cp1252};
    // ini is built before the file exists, so what it knows comes from the load at the end of the
    // body.
    explicit IniFixture(const QByteArray& bytes, IniCodec codec = IniCodec::Cp1252) : ini(path, codec)
    {
        WriteAll(path, bytes);
        ini.load();
    }
};

TEST(IniFile, ReadsTextsByTheFileRules)
{
    // Holds repeats that differ in case only: Form_bandW with 340 and then 999, and [Windows]
    // again as [windows] at the end. The first of each must win, so 999 and Later can never be
    // read.
    const QByteArray file = "; comment line\r\n"
                            "orphan=before any section\r\n"
                            "[Windows]\r\n"
                            "Form_bandW=340\r\n"
                            "form_bandw=999\r\n"
                            "  Spaced Key  =   two words   \r\n"
                            "Tabs=\t\tv\t\r\n"
                            "Empty=\r\n"
                            ";Hidden=9\r\n"
                            "Eq=a=b\r\n"
                            "[Quotes]\r\n"
                            "Double=\"  padded  \"\r\n"
                            "Single='single'\r\n"
                            "Open=\"only one\r\n"
                            "Inner=\"a\"b\"\r\n"
                            "Mixed=\"x'\r\n"
                            "Nothing=\"\"\r\n"
                            "Outside=  \"q\"  \r\n"
                            "[Lists]\r\n"
                            "Both=a,b;c ; d\r\n"
                            "Semi=value ; not a comment\r\n"
                            "[windows]\r\n"
                            "Later=from the second copy\r\n";
    IniFixture f(file);
    const QString def = QStringLiteral("<def>");
    struct Case {
        const char* section;
        const char* key;
        // "<def>" stands for a key that is not found. In the Quotes rows one pair of equal quotes
        // around the trimmed value comes off, once: "a"b" gives a"b, while "x' keeps both marks
        // because they differ. Blanks inside the quotes stay, blanks outside go.
        const char* expected;
    } cases[] = {
        {"Windows", "Form_bandW", "340"},
        {"WINDOWS", "FORM_BANDW", "340"},              // case of section and key
        {"windows", "Spaced Key", "two words"},        // blanks around key and value
        {"Windows", "Tabs", "v"},                      // every character of code 32 or less
        {"Windows", "Empty", ""},                      // present but empty: not the default
        {"Windows", "Hidden", "<def>"},                // a comment is not a key
        {"Windows", ";Hidden", "<def>"},
        {"Windows", "Eq", "a=b"},                      // the first "=" splits
        {"Windows", "Later", "<def>"},                 // the first copy of a section wins
        {"Windows", "orphan", "<def>"},
        {"Quotes", "Double", "  padded  "},
        {"Quotes", "Single", "single"},
        {"Quotes", "Open", "\"only one"},
        {"Quotes", "Inner", "a\"b"},
        {"Quotes", "Mixed", "\"x'"},
        {"Quotes", "Nothing", ""},
        {"Quotes", "Outside", "q"},
        {"Lists", "Both", "a,b;c ; d"},
        {"Lists", "Semi", "value ; not a comment"},
        {"Lists", "Missing", "<def>"},
        {"Missing", "Both", "<def>"},
    };
    for (const Case& c : cases) {
        const QString section = QString::fromLatin1(c.section), key = QString::fromLatin1(c.key);
        EXPECT_EQ(f.ini.readString(section, key, def), QString::fromLatin1(c.expected)) << c.section << "/" << c.key;
        // hasKey must agree with readString: true for Empty, whose value is an empty text, and
        // false wherever the default came back.
        EXPECT_EQ(f.ini.hasKey(section, key), QString::fromLatin1(c.expected) != def) << c.section << "/" << c.key;
    }
    // The keys come in file order, with their blanks trimmed and the spelling of the first copy.
    // The second form_bandw, the commented-out Hidden and the later section's key are left out.
    EXPECT_EQ(f.ini.keys(QStringLiteral("windows")),
              (QStringList{QStringLiteral("Form_bandW"), QStringLiteral("Spaced Key"), QStringLiteral("Tabs"),
                           QStringLiteral("Empty"), QStringLiteral("Eq")}));
    EXPECT_TRUE(f.ini.keys(QStringLiteral("Nowhere")).isEmpty());
}

TEST(IniFile, LongValuesAreCutTo2047Characters)
{
    const QByteArray longValue(3000, 'x');
    IniFixture f("[S]\r\nPlain=" + longValue + "\r\nQuoted=\"" + longValue + "\"\r\nAfter=ok\r\n");
    EXPECT_EQ(f.ini.readString(QStringLiteral("S"), QStringLiteral("Plain"), {}), QString(2047, u'x'));
    // The quotes come off before the cut. Cutting first would leave the opening quote and 2046
    // letters, with no closing quote to pair it with.
    EXPECT_EQ(f.ini.readString(QStringLiteral("S"), QStringLiteral("Quoted"), {}), QString(2047, u'x'));
    // The 953 characters cut from each long value must not spill into the next key.
    EXPECT_EQ(f.ini.readString(QStringLiteral("S"), QStringLiteral("After"), {}), QStringLiteral("ok"));
}

TEST(IniFile, IntegersAndBooleans)
{
    struct Case {
        const char* stored;
        // 77 is stored in no row, so it can only mean that the text was refused. Hexadecimal may
        // use all 32 bits, so 0xFFFFFFFF wraps to -1, but a decimal must fit the signed range:
        // 2147483648 gives the default. The lowest value is written as a subtraction to stay
        // within int.
        int integer;   // read with default 77
        // Booleans follow the integer reading: 0 is false, any other number in the table is true,
        // and words such as "yes" or "true" are not numbers and give the default.
        int boolean;   // read with default true, then with default false: 1, 0, or -1 for "the default"
    } cases[] = {
        {"0", 0, 0},
        {"1", 1, 1},
        {"20", 20, 1},
        {"-1", -1, 1},
        {"+5", 5, 1},
        {" 42 ", 42, 1},
        {"\"7\"", 7, 1},
        {"0x1F", 31, 1},
        {"0X1f", 31, 1},
        {"0x0", 0, 0},
        {"-0x10", -16, 1},
        {"0x7FFFFFFF", 2147483647, 1},
        {"0xFFFFFFFF", -1, 1},               // eight digits fill the 32 bits
        {"0x100000000", 77, -1},
        {"2147483647", 2147483647, 1},
        {"-2147483648", -2147483647 - 1, 1},
        {"2147483648", 77, -1},
        {"-2147483649", 77, -1},
        {"99999999999999999999999", 77, -1},
        {"abc", 77, -1},
        {"yes", 77, -1},
        {"true", 77, -1},
        {"12abc", 77, -1},
        {"1 2", 77, -1},
        {"1.5", 77, -1},
        {"0x", 77, -1},
        {"0x1G", 77, -1},
        {"+-5", 77, -1},
        {"", 77, -1},
    };
    for (const Case& c : cases) {
        // A fresh file for each row, with the stored text put after "k=" unchanged, blanks and
        // quotes included.
        IniFixture f(QByteArray("[S]\r\nk=") + c.stored + "\r\n");
        const QString s = QStringLiteral("S"), k = QStringLiteral("k");
        EXPECT_EQ(f.ini.readInteger(s, k, 77), c.integer) << c.stored;
        // With -1 in the table, this read expects true and the next one false, so each must return
        // its own default. With 1 both expect true, with 0 both expect false.
        EXPECT_EQ(f.ini.readBool(s, k, true), c.boolean != 0) << c.stored;
        EXPECT_EQ(f.ini.readBool(s, k, false), c.boolean == 1) << c.stored;
    }
    IniFixture f("[S]\r\n");
    // A key that is absent takes the same way out as a text that is not a number: the caller's
    // default.
    EXPECT_EQ(f.ini.readInteger(QStringLiteral("S"), QStringLiteral("none"), 21), 21);
    EXPECT_TRUE(f.ini.readBool(QStringLiteral("S"), QStringLiteral("none"), true));
}

TEST(IniFile, LineEndsOfEveryKindRead)
{
    // The first file has no line end after z=3, so the last line must count without one. The third
    // uses bare CR, and the last mixes all three kinds in one file.
    const char* files[] = {
        "[A]\r\nx=1\r\ny=two\r\n[B]\r\nz=3",
        "[A]\nx=1\ny=two\n[B]\nz=3\n",
        "[A]\rx=1\ry=two\r[B]\rz=3\r",
        "[A]\r\nx=1\ny=two\r[B]\r\nz=3\n",
    };
    for (const char* file : files) {
        IniFixture f(file);
        EXPECT_EQ(f.ini.readInteger(QStringLiteral("A"), QStringLiteral("x"), 0), 1) << file;
        EXPECT_EQ(f.ini.readString(QStringLiteral("A"), QStringLiteral("y"), {}), QStringLiteral("two")) << file;
        EXPECT_EQ(f.ini.readInteger(QStringLiteral("B"), QStringLiteral("z"), 0), 3) << file;
    }
}

TEST(IniFile, WritesInPlaceAndKeepsWhatItDoesNotKnow)
{
    using Write = std::function<void(IniFile&)>;
    // The lambdas in the table hold this by reference, so it must outlive the loop that calls
    // them.
    const QString s1 = QStringLiteral("ComboBox_TAG_WFF");
    struct Case {
        const char* name;
        // An empty text means that no file is created at all, not that an empty one is.
        QByteArray before;
        Write write;
        QByteArray after;
    } cases[] = {
        {"value replaced where it stands, unknown lines and stale items kept, LF becomes CR LF",
         "; kept comment\n[ComboBox_TAG_WFF]\nNb_items=3\nItems0=a\nItems1=b\nItems2=c\nItems3=d\nPos=1\n"
         "Unknown=stays\n\n[Other]\nx=1\n",
         [&](IniFile& i) {
             // The count drops from 3 to 0, yet Items1 to Items3 stay in the expected file: a
             // write touches only the line of its own key.
             i.writeInteger(s1, QStringLiteral("Nb_items"), 0);
             i.writeString(s1, QStringLiteral("Items0"), QStringLiteral("new"));
             i.writeInteger(s1, QStringLiteral("Pos"), 0);
         },
         "; kept comment\r\n[ComboBox_TAG_WFF]\r\nNb_items=0\r\nItems0=new\r\nItems1=b\r\nItems2=c\r\nItems3=d\r\n"
         "Pos=0\r\nUnknown=stays\r\n\r\n[Other]\r\nx=1\r\n"},
        {"new key after the last key of its section, before the blank line and comment of the next",
         "[Windows]\r\nForm2W=395\r\n\r\n; grid\r\n[Grille_LOG]\r\nNbr_col=21\r\n",
         [](IniFile& i) { i.writeInteger(QStringLiteral("windows"), QStringLiteral("Form2T"), 10); },
         "[Windows]\r\nForm2W=395\r\nForm2T=10\r\n\r\n; grid\r\n[Grille_LOG]\r\nNbr_col=21\r\n"},
        {"new key in a section without keys goes right under its header",
         "[Empty]\r\n; nothing yet\r\n[Next]\r\nk=1\r\n",
         [](IniFile& i) { i.writeBool(QStringLiteral("Empty"), QStringLiteral("On"), true); },
         "[Empty]\r\nOn=1\r\n; nothing yet\r\n[Next]\r\nk=1\r\n"},
        {"new section at the end of the file",
         "[A]\r\nk=1\r\n",
         [](IniFile& i) {
             // The first write finds no such section and adds it after a blank line; the second
             // finds it and adds its key below, without a second header.
             i.writeString(QStringLiteral("REF_KORU"), QStringLiteral("Date_MAJ"), QStringLiteral("15/03/2025"));
             i.writeBool(QStringLiteral("REF_KORU"), QStringLiteral("Flag"), false);
         },
         "[A]\r\nk=1\r\n\r\n[REF_KORU]\r\nDate_MAJ=15/03/2025\r\nFlag=0\r\n"},
        {"the writer's spelling replaces the reader's, in the first copy of the key and section",
         "[Windows]\r\nForm_bandW=340\r\nFORM_BANDW=1\r\n[windows]\r\nForm_bandW=2\r\n",
         [](IniFile& i) { i.writeInteger(QStringLiteral("WINDOWS"), QStringLiteral("Form_BandW"), 400); },
         "[Windows]\r\nForm_BandW=400\r\nFORM_BANDW=1\r\n[windows]\r\nForm_bandW=2\r\n"},
        {"texts that would not read back as written are quoted; a line break cannot start a new line",
         "",
         [](IniFile& i) {
             const QString s = QStringLiteral("KEYER");
             // Reading trims a bare value, so the outer blanks would be lost without quotes.
             i.writeString(s, QStringLiteral("Messages1"), QStringLiteral(" CQ CQ "));
             // The text's own quotes would be taken for the enclosing pair, so a second pair goes
             // around them. Reading strips one pair and gives the text back.
             i.writeString(s, QStringLiteral("Messages2"), QStringLiteral("\"quoted\""));
             // CR and LF each become one blank: two before [Langue], one before LNG. Written as
             // they are, they would start a real [Langue] section with a key of its own.
             i.writeString(s, QStringLiteral("Messages3"), QStringLiteral("TU 73\r\n[Langue]\nLNG=9"));
             // Commas and semicolons have no meaning inside a value, so no quotes are needed.
             i.writeString(s, QStringLiteral("Messages4"), QStringLiteral("a,b;c"));
             // A null text is stored as a key with an empty value, so the key still exists.
             i.writeString(s, QStringLiteral("Messages5"), QString());
         },
         "[KEYER]\r\nMessages1=\" CQ CQ \"\r\nMessages2=\"\"quoted\"\"\r\nMessages3=TU 73  [Langue] LNG=9\r\n"
         "Messages4=a,b;c\r\nMessages5=\r\n"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("TARVEK.ini"));
        if (!c.before.isEmpty())
            WriteAll(path, c.before);
        IniFile ini(path, IniCodec::Cp1252);
        ini.load();
        c.write(ini);
        // Writes must stay in memory until save: the file still has its old bytes, or is still
        // absent where there was none.
        EXPECT_EQ(ReadAll(path), c.before.isEmpty() ? QByteArray("<missing>") : c.before) << c.name << ": not yet saved";
        ini.save();
        EXPECT_EQ(ReadAll(path), c.after) << c.name;
        // The save must leave no temporary file beside the target.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("TARVEK.ini")}) << c.name;
    }
}

TEST(IniFile, WrittenTextsReadBackUnchanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TARVEK.ini"));
    // Each text is at risk in its own way: outer blanks, quotes of either kind, a lone quote, an
    // accented letter with separators, and nothing at all.
    const QStringList texts = {QStringLiteral(" CQ "), QStringLiteral("'x'"), QStringLiteral("\"\""),
                               QStringLiteral("\"open"), QStringLiteral("F4ABC, Ré; 5 W"), QString()};
    IniFile writer(path, IniCodec::Cp1252);
    writer.load();
    for (int i = 0; i < texts.size(); ++i)
        writer.writeString(QStringLiteral("KEYER"), QStringLiteral("Messages%1").arg(i), texts[i]);
    writer.writeInteger(QStringLiteral("KEYER"), QStringLiteral("Combo_Port"), -1);
    // Reads in memory see the writes before the save.
    EXPECT_EQ(writer.readString(QStringLiteral("keyer"), QStringLiteral("messages0"), {}), texts[0]);
    writer.save();

    // A second object, so that the texts come from the disk and not from the writer's memory.
    IniFile reader(path, IniCodec::Cp1252);
    reader.load();
    // The "<def>" default tells a lost key from the last text, which is empty and must come back
    // empty.
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(reader.readString(QStringLiteral("KEYER"), QStringLiteral("Messages%1").arg(i), QStringLiteral("<def>")),
                  texts[i]);
    // The key was written as Combo_Port: the case of its name must not matter after a save either.
    EXPECT_EQ(reader.readInteger(QStringLiteral("KEYER"), QStringLiteral("Combo_port"), 0), -1);
}

TEST(IniFile, MissingFileReadsAsEmptyAndTheFirstSaveCreatesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TARVEK.ini"));
    IniFile ini(path, IniCodec::Cp1252);
    // A missing file is no error here: load returns, and the reads below get their defaults.
    ini.load();
    EXPECT_FALSE(ini.hasSection(QStringLiteral("Langue")));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Langue"), QStringLiteral("LNG"), 1), 1);
    EXPECT_EQ(ini.readString(QStringLiteral("KEYER"), QStringLiteral("CW_speed"), QStringLiteral("20")),
              QStringLiteral("20"));
    // The leading blank makes this value one that has to be quoted in the file.
    ini.writeString(QStringLiteral("Header"), QStringLiteral("Version"), QStringLiteral(" Version: 1.0"));
    ini.writeInteger(QStringLiteral("Langue"), QStringLiteral("LNG"), 2);
    ini.save();
    // A blank line separates the sections, but none stands before the first one.
    EXPECT_EQ(ReadAll(path), QByteArray("[Header]\r\nVersion=\" Version: 1.0\"\r\n\r\n[Langue]\r\nLNG=2\r\n"));

    // A save keeps the permissions the file had.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ini.save();
    // Qt also reports what the current user may do, which would add bits that were not set above,
    // so these are masked out before the comparison.
    const QFile::Permissions user = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    EXPECT_EQ(QFileInfo(path).permissions() & ~user, QFile::ReadOwner | QFile::WriteOwner);

    // A reload drops changes that were not saved.
    ini.writeInteger(QStringLiteral("Langue"), QStringLiteral("LNG"), 3);
    // Memory holds 3 and the file still 2, so the reload must bring back 2.
    ini.load();
    EXPECT_EQ(ini.readInteger(QStringLiteral("Langue"), QStringLiteral("LNG"), 1), 2);
}

TEST(IniFile, CodecsOfSettingsAndLanguageFiles)
{
    // In Windows-1252 the euro sign, the Œ and the curly quotes lie between 0x80 and 0x9F, where
    // Latin-1 has control codes. A reader that took the bytes for Latin-1 would fail on them.
    const QString expected = QStringLiteral("Café € Œuvre “ok”");
    struct Case {
        const char* name;
        // Utf8OrCp1252 has to choose from the bytes: in the 8-bit row, 0xE9 followed by a blank is
        // not valid UTF-8, so the text must be taken as Windows-1252. The byte order mark has to
        // be dropped, or the first line would not begin with "[".
        IniCodec codec;
        QByteArray bytes;
    } cases[] = {
        {"settings file in Windows-1252", IniCodec::Cp1252, "[S]\r\nk=Caf\xE9 \x80 \x8Cuvre \x93ok\x94\r\n"},
        {"language file in UTF-8", IniCodec::Utf8OrCp1252, "[S]\r\nk=" + expected.toUtf8() + "\r\n"},
        {"language file in UTF-8 with a byte order mark", IniCodec::Utf8OrCp1252,
         "\xEF\xBB\xBF[S]\r\nk=" + expected.toUtf8() + "\r\n"},
        {"language file in 8 bits", IniCodec::Utf8OrCp1252, "[S]\r\nk=Caf\xE9 \x80 \x8Cuvre \x93ok\x94\r\n"},
    };
    for (const Case& c : cases) {
        IniFixture f(c.bytes, c.codec);
        EXPECT_EQ(f.ini.readString(QStringLiteral("s"), QStringLiteral("K"), {}), expected) << c.name;
    }

    // The settings file is written back in Windows-1252; what the code page cannot hold is '?'.
    IniFixture f("[S]\r\nk=Caf\xE9\r\n");
    // The euro sign has a place in the code page and becomes 0x80; the last character has none and
    // becomes a single '?'.
    f.ini.writeString(QStringLiteral("S"), QStringLiteral("new"), QStringLiteral("Ré € 日"));
    f.ini.save();
    EXPECT_EQ(ReadAll(f.path), QByteArray("[S]\r\nk=Caf\xE9\r\nnew=R\xE9 \x80 ?\r\n"));
}

TEST(IniFile, FailedSaveKeepsTheOldFileAndSaysWhere)
{
    const QByteArray old = "[Langue]\r\nLNG=2\r\n; comment\r\n";
    struct Case {
        const char* name;
        // Set for the rows that rely on permissions, which do not hold back the superuser.
        bool needsNonRoot;
        // Prepares the folder; returns the path to save to. The guard it may return lives
        // through the save.
        std::function<QString(const QTemporaryDir&, std::unique_ptr<FileSizeLimit>&)> setUp;
        // Decides whether the file is loaded first and, after the failure, whether its old bytes
        // are compared or only the absence of a plain file is checked.
        bool oldFileAtPath;
        int reason; // the system's error the message ends with
    } cases[] = {
        {"disk full", false,
         [&](const QTemporaryDir& d, std::unique_ptr<FileSizeLimit>& guard) {
             const QString p = d.filePath(QStringLiteral("TARVEK.ini"));
             WriteAll(p, old);
             // Made after the old file is written: that file has 28 bytes, more than the 16
             // allowed here, and could not be written under the guard.
             guard = std::make_unique<FileSizeLimit>(16);
             return p;
         },
         true, EFBIG},
        {"read-only folder", true,
         [&](const QTemporaryDir& d, std::unique_ptr<FileSizeLimit>&) {
             const QString p = d.filePath(QStringLiteral("TARVEK.ini"));
             WriteAll(p, old);
             // Without write permission on the folder no temporary file can be created in it,
             // though the old file itself stays writable.
             QFile::setPermissions(d.path(), QFile::ReadOwner | QFile::ExeOwner);
             return p;
         },
         true, EACCES},
        {"read-only file", true,
         [&](const QTemporaryDir& d, std::unique_ptr<FileSizeLimit>&) {
             const QString p = d.filePath(QStringLiteral("TARVEK.ini"));
             WriteAll(p, old);
             // A rename asks only for rights on the folder and would replace a read-only file
             // without complaint, so the save has to respect the file's own mode to end in EACCES.
             QFile::setPermissions(p, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
             return p;
         },
         true, EACCES},
        {"a folder standing at the file's path", false,
         [](const QTemporaryDir& d, std::unique_ptr<FileSizeLimit>&) {
             const QString p = d.filePath(QStringLiteral("TARVEK.ini"));
             // Creating "inside" makes TARVEK.ini itself a folder, and one that is not empty.
             QDir().mkpath(p + QStringLiteral("/inside"));
             return p;
         },
         false, EISDIR},
        {"missing folder", false,
         [](const QTemporaryDir& d, std::unique_ptr<FileSizeLimit>&) {
             // Cfg is never created, so there is no folder to put the new file in.
             return d.filePath(QStringLiteral("Cfg/TARVEK.ini"));
         },
         false, ENOENT},
    };
    for (const Case& c : cases) {
        if (c.needsNonRoot && geteuid() == 0)
            continue; // the superuser writes into read-only folders
        QTemporaryDir dir;
        // Declared outside the call so that what setUp stores in it is still in force during the
        // save.
        std::unique_ptr<FileSizeLimit> guard;
        const QString path = c.setUp(dir, guard);
        IniFile ini(path, IniCodec::Cp1252);
        if (c.oldFileAtPath)
            ini.load();
        ini.writeInteger(QStringLiteral("Langue"), QStringLiteral("LNG"), 3);
        // 200 characters keep the new content well above the 16 bytes of the "disk full" row.
        ini.writeString(QStringLiteral("KEYER"), QStringLiteral("Messages1"), QString(200, u'x'));
        QString message = QStringLiteral("<no error>");
        try {
            ini.save();
        } catch (const FileError& e) {
            message = e.message();
        }
        // Ended as soon as the save is over, so that it no longer bears on what the test does
        // next.
        guard.reset();
        // The whole message is compared: the fixed text, the full path, and the system's own
        // wording for the expected error.
        EXPECT_EQ(message, QStringLiteral("Impossible d'écrire dans ") + path + QStringLiteral(" : ") +
                               QString::fromLocal8Bit(std::strerror(c.reason)))
            << c.name;
        // Gives the folder its write permission back; without it QTemporaryDir could not delete
        // the files inside when it goes out of scope.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (c.oldFileAtPath) {
            EXPECT_EQ(ReadAll(path), old) << c.name;
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("TARVEK.ini")}) << c.name;
        } else {
            // Asks for a plain file, not for mere existence, because in one row a folder stands at
            // this path.
            EXPECT_FALSE(QFileInfo(path).isFile()) << c.name;
        }
        // The changes stay in memory for the next try.
        EXPECT_EQ(ini.readInteger(QStringLiteral("Langue"), QStringLiteral("LNG"), 1), 3) << c.name;
    }
}

} // namespace
