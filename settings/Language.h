// The language files: the keys the program reads from them, each with its built-in text, the
// reading of the chosen language's file and the message texts it fills.
#pragma once
#include "core/MessageTexts.h"
#include <QString>
#include <QStringList>
#include <vector>

struct Folders;

// One text of a language file.
struct LanguageKey {
    QString section;
    QString key;
    QString def;                              // the text when no file provides one
    QString MessageTexts::*message = nullptr; // the message text it fills, if any
};

// Every key in the order the loader reads them; a section named twice is one section of the
// file, read in two runs.
const std::vector<LanguageKey>& LanguageKeyTable();
// Index of (section, key) in the table as spelled there, or -1.
int LanguageKeyIndex(const QString& section, const QString& key);

// The key of the log grid's header of column col (section Grille_LOG): "Cells_0" to "Cells_20".
QString LogHeaderKey(int col);

// The language number as the loader takes it: 1 French, 2 English, 3 Spanish, 4 Czech,
// 5 Portuguese, 6 other; any other number counts as 1.
int LanguageNumber(int lng);
// The file of a language number ("F_EN.ini" for 2 and 6).
QString LanguageFileName(int lng);
// Its absolute path in the program's Lng folder.
QString LanguageFilePath(const Folders& folders, int lng);

// The texts of one language, one per key of the table, in table order.
class LanguageTexts {
public:
    // The built-in texts.
    LanguageTexts();
    // The texts of the file at path (UTF-8, or Windows-1252 when not valid UTF-8): a key the
    // file lacks, or every key of a missing file, keeps its built-in text. Throws FileError
    // when the file exists but cannot be read.
    static LanguageTexts read(const QString& path);

    const QString& at(int index) const { return m_texts[std::size_t(index)]; }
    // The text of (section, key) as spelled in the table; empty for an unknown key.
    QString text(const QString& section, const QString& key) const;
    // Every message text and mark text.
    void fill(MessageTexts& msg) const;

private:
    std::vector<QString> m_texts;
};

// What is wrong with the nine mark texts: each must be non-empty, hold no "-", and none may
// hold another, nor " - DUPE", " - banned" or "(Chaser)", nor lie inside one of those. Empty
// when all is well.
QStringList MarkTextFaults(const MessageTexts& msg);
