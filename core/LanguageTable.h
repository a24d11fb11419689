// The language table: every key of the language files, in the order the loader reads them, with
// the text the program gives a key that the chosen language's file lacks and the key's text in
// each language, built in. The table (core/LanguageTableData.cpp), the message texts
// (core/MessageTexts.h) and the shipped language files are all written from
// resources/make/language_table.tsv by resources/make/make_language_files.py.
#pragma once
#include "core/MessageTexts.h"
#include <QString>
#include <array>
#include <optional>
#include <vector>

// The languages with texts of their own: the language numbers 1 (French), 2 (English), 3
// (Spanish), 4 (Czech) and 5 (Portuguese).
constexpr int kLanguageCount = 5;

// The language number as the loader takes it: 1 French, 2 English, 3 Spanish, 4 Czech,
// 5 Portuguese, 6 other; any other number counts as 1.
int LanguageNumber(int lng);

// One key of the language files.
struct LanguageKey {
    QString section;
    QString key;
    // The text when the language's file lacks the key; none: the language's built-in text.
    std::optional<QString> def;
    QString MessageTexts::*message = nullptr; // the message text it fills, if any
    std::array<QString, kLanguageCount> texts; // built in, by language number

    // The built-in text of language lng (6, other, is English; see LanguageNumber).
    const QString& builtIn(int lng) const;
    // The text of language lng when its file lacks the key.
    const QString& missing(int lng) const { return def ? *def : builtIn(lng); }
};

// Every key in the order the loader reads them; a section named twice is one section of the
// file, read in two runs.
const std::vector<LanguageKey>& LanguageKeyTable();
