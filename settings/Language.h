// The language files: reading the chosen language's file into the texts of the key table and the
// message texts it fills; a file that cannot be used gives way to the built-in texts.
#pragma once
#include "core/LanguageTable.h"
#include "core/MessageTexts.h"
#include <QString>
#include <QStringList>
#include <vector>

struct Folders;
struct LanguageFile;

// Index of (section, key) in the table as spelled there, or -1.
int LanguageKeyIndex(const QString& section, const QString& key);

// The key of the log grid's header of column col (section Grille_LOG): "Cells_0" to "Cells_20".
QString LogHeaderKey(int col);

// The file of a language number ("F_EN.ini" for 2 and 6).
QString LanguageFileName(int lng);
// Its absolute path in the program's Lng folder.
QString LanguageFilePath(const Folders& folders, int lng);

// The texts of one language, one per key of the table, in table order.
class LanguageTexts {
public:
    // What language lng gives when its file is missing: each key's default, or the language's
    // built-in text for a key without one.
    static LanguageTexts defaults(int lng);
    // The built-in text of language lng for every key.
    static LanguageTexts builtIn(int lng);
    // Reads language lng's file at path (UTF-8, or Windows-1252 when not valid UTF-8): a key the
    // file lacks, or every key of a missing file, takes what defaults(lng) gives it. A file that
    // is not text, holds no key of the table or is too large to be read is not used: the
    // built-in texts stand in and the fault says so. Throws FileError when the file exists but
    // cannot be read.
    static LanguageFile read(const QString& path, int lng);

    const QString& at(int index) const { return m_texts[std::size_t(index)]; }
    // The text of (section, key) as spelled in the table; empty for an unknown key.
    QString text(const QString& section, const QString& key) const;
    // Every message text and mark text.
    void fill(MessageTexts& msg) const;

private:
    LanguageTexts() = default;
    std::vector<QString> m_texts;
};

// A language file as read.
struct LanguageFile {
    LanguageTexts texts;
    // What is wrong with a file that is not used, for the operator, in the file's language;
    // empty when the file is used (or missing).
    QString fault;
};

// What is wrong with the nine mark texts: each must be non-empty, hold no "-", and none may
// hold another, nor " - DUPE", " - banned" or "(Chaser)", nor lie inside one of those. Empty
// when all is well.
QStringList MarkTextFaults(const MessageTexts& msg);
