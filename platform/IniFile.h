// An INI text file held in memory: read with the rules the program's settings and language
// files rely on, changed in place and saved whole.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// How the file's bytes become text.
enum class IniCodec {
    Cp1252,        // one byte per character, Windows-1252 (the settings file)
    Utf8OrCp1252,  // UTF-8; a file that is not valid UTF-8 is read as Windows-1252 (language files)
};

// Sections and keys match without regard to case and the first occurrence wins. A value is the
// text after the first "=", without the blanks around it and without one pair of enclosing
// double or single quotes, cut to kMaxValueLength characters. Lines the class does not know
// (comments, blank lines, keys nobody asks for) are kept as they are across a save.
class IniFile {
public:
    static constexpr int kMaxValueLength = 2047;

    IniFile(const QString& path, IniCodec codec);

    // Reads the file; a missing file reads as empty (every read gives its default). Changes
    // not yet saved are dropped. Throws FileError when the file exists but cannot be read, and
    // FileTooLarge, reading nothing, when it is larger than kSmallFileLimit (the settings and
    // language files are a few kilobytes).
    void load();
    // As load(), from the file's bytes already read.
    void loadBytes(const QByteArray& bytes);

    // The stored value, or def when the section or key is missing.
    QString readString(const QString& section, const QString& key, const QString& def) const;
    // A decimal or "0x" hexadecimal integer within 32 bits; anything else gives def.
    int readInteger(const QString& section, const QString& key, int def) const;
    // An integer, non-zero meaning true; a value that is not an integer gives def.
    bool readBool(const QString& section, const QString& key, bool def) const;
    bool hasKey(const QString& section, const QString& key) const;
    bool hasSection(const QString& section) const;
    // The keys of a section in file order, as spelled in the file, each name once.
    QStringList keys(const QString& section) const;

    // Changes in memory only; save() writes them. An existing key's line is replaced where it
    // stands, a new key goes after the last key of its section, a new section at the end.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);
    // Writes the key so that it stands right after the line of previousKey (a key of the same
    // section): a line of the key that stands elsewhere moves there (every line of it). When the
    // section holds no previousKey (or it is empty), as writeString.
    void writeIntegerAfter(const QString& section, const QString& key, int value, const QString& previousKey);

    // Replaces the file whole, with CR LF line ends, through an atomic write (AtomicFile). On
    // failure throws FileError "Impossible d'écrire dans " + the path + " : " + the system's
    // reason; the old file is then unchanged and the changes stay in memory.
    void save();

    const QString& path() const { return m_path; }

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        QString text;
        Kind kind = Kind::Other;
        QString name; // section or key name, trimmed
    };

    static Line parseLine(const QString& text);
    // Index of the first header of the section, or -1.
    int findSection(const QString& section) const;
    // Index of the first line of the key within the section, or -1.
    int findKey(int sectionLine, const QString& key) const;
    // One past the section's last line (the next header or the end of the file).
    int sectionEnd(int sectionLine) const;
    std::optional<QString> rawValue(const QString& section, const QString& key) const;

    QString m_path;
    IniCodec m_codec;
    std::vector<Line> m_lines;
};

// The integer rule of IniFile::readInteger, for a value already read.
std::optional<int> ParseIniInteger(const QString& value);
