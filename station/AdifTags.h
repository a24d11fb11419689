// The four ADIF tag choices of the station set-up: their default lists, the rule that keeps
// them apart and the rule for a tag added by the operator.
#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The four tag combos, in the order the set-up window shows them.
enum class TagCombo {
    MyKoru,  // own summit reference
    HisKoru, // the other station's summit reference
    Wff,     // own WWFF reference
    Rig,     // station description
};

// The current texts of the four tag combos, indexed by TagCombo.
using TagTexts = std::array<QString, 4>;

inline const QString& TagText(const TagTexts& tags, TagCombo which)
{
    return tags[static_cast<std::size_t>(which)];
}

// The list a tag combo holds before settings are applied and after a restore; entry 0 is the
// one selected.
QStringList DefaultTagList(TagCombo which);

struct TagPair {
    TagCombo first;
    TagCombo second;
    bool operator==(const TagPair&) const = default;
};

// The first pair of equal tags, comparing own summit/other summit, own summit/WWFF, own
// summit/description, other summit/WWFF, other summit/description, WWFF/description in that
// order; nothing when all four differ. Exact, case-sensitive comparison: two empty texts are
// equal.
std::optional<TagPair> FirstEqualTagPair(const TagTexts& tags);

// True when the four tags are pairwise different.
bool Tags_distinct(const TagTexts& tags);

// A tag the add button may put into a list: "<", one or more ASCII letters, digits or "_",
// then ">".
bool IsAddableTag(const QString& text);
