/*
 * Builds the default tag lists from one shared tail and checks tags, keeping no state but that
 * constant tail. The comparison of the four choices is a single search through a fixed table of
 * pairs; the yes-or-no test only asks whether that search found anything.
 */
#include "station/AdifTags.h"

namespace {

// The entries every reference list shares after its own first entry.
const QStringList& ReferenceTail()
{
    // Built once and handed out by reference; the + in DefaultTagList makes a new list, so
    // removing entries there leaves this one whole.
    static const QStringList tail = {
        QStringLiteral("<COMMENT>"),
        QStringLiteral("<NOTES>"),
        QStringLiteral("<QTH>"),
        QStringLiteral("<ADDRESS>"),
        QStringLiteral("<APP_LOGGER32_USER_1>"),
        QStringLiteral("<APP_LOGGER32_USER_2>"),
        QStringLiteral("<APP_LOGGER32_USER_3>"),
        QStringLiteral("<APP_HAMRADIODELUXE_CUSTOM1>"),
        QStringLiteral("<APP_HAMRADIODELUXE_CUSTOM2>"),
        QStringLiteral("<APP_HAMRADIODELUXE_CUSTOM3>"),
        QStringLiteral("<NEW ADIF FIELD>"),
    };
    return tail;
}

// Compares code units instead of using QChar::isLetter, which would also accept accented letters.
bool IsTagNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_';
}

} // namespace

QStringList DefaultTagList(TagCombo which)
{
    switch (which) {
    case TagCombo::MyKoru:
        return QStringList{QStringLiteral("<MY_KORU_REF>")} + ReferenceTail();
    case TagCombo::HisKoru:
        return QStringList{QStringLiteral("<KORU_REF>")} + ReferenceTail();
    case TagCombo::Wff:
        return QStringList{QStringLiteral("<MY_SIG_INFO>")} + ReferenceTail();
    case TagCombo::Rig: {
        // The description list has no QTH and no ADDRESS.
        QStringList rig = QStringList{QStringLiteral("<MY_RIG>")} + ReferenceTail();
        // The tail holds each tag once, so removeOne is enough: 1 + 11 - 2 leaves 10 entries,
        // against 12 in the other lists.
        rig.removeOne(QStringLiteral("<QTH>"));
        rig.removeOne(QStringLiteral("<ADDRESS>"));
        return rig;
    }
    }
    return {};
}

std::optional<TagPair> FirstEqualTagPair(const TagTexts& tags)
{
    // All six pairs of four tags. The order decides which clash is reported: if MyKoru, Wff and
    // Rig are equal, the answer is MyKoru with Wff.
    static constexpr TagPair order[] = {
        {TagCombo::MyKoru, TagCombo::HisKoru}, {TagCombo::MyKoru, TagCombo::Wff},
        {TagCombo::MyKoru, TagCombo::Rig},     {TagCombo::HisKoru, TagCombo::Wff},
        {TagCombo::HisKoru, TagCombo::Rig},    {TagCombo::Wff, TagCombo::Rig},
    };
    for (const TagPair& p : order) {
        if (TagText(tags, p.first) == TagText(tags, p.second))
            return p;
    }
    return std::nullopt;
}

bool Tags_distinct(const TagTexts& tags)
{
    return !FirstEqualTagPair(tags).has_value();
}

bool IsAddableTag(const QString& text)
{
    // The length test comes first because front() and back() need a non-empty text; it also
    // refuses "<>".
    if (text.size() < 3 || text.front() != u'<' || text.back() != u'>')
        return false;
    // Checks only what lies between the brackets: "<MY_RIG>" passes, "<NEW ADIF FIELD>" fails at
    // its first blank.
    for (qsizetype i = 1; i + 1 < text.size(); ++i) {
        if (!IsTagNameChar(text.at(i)))
            return false;
    }
    return true;
}
