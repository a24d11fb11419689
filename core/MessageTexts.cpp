/*
 * Fills the message texts that language table keys point to.
 */
#include "core/MessageTexts.h"
#include "core/LanguageTable.h"

void MessageTexts::setDefaults(int lng)
{
    for (const LanguageKey& k : LanguageKeyTable())
        if (k.message)
            this->*k.message = k.missing(lng);
}
