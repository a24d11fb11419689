/*
 * Turns language numbers into built-in texts; 6 lands on index 1, English.
 */
#include "core/LanguageTable.h"

int LanguageNumber(int lng)
{
    return lng >= 1 && lng <= 6 ? lng : 1;
}

const QString& LanguageKey::builtIn(int lng) const
{
    const int n = LanguageNumber(lng);
    return texts[std::size_t(n <= kLanguageCount ? n - 1 : 1)];
}
