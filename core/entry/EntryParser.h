// The quick-entry line: splitting into words, reports, references and locators, the error
// codes, and the live distance and bearing shown while the line is typed.
#pragma once
#include <array>
#include <QString>
#include <functional>

// One word of the entry line: its text, its 0-based start in the rebuilt line and its length.
struct TL_D {
    QString Text;
    int Start = 0;
    int Len = 0;
};

// The entry line's words and parse results, shared by the entry and zoom windows.
struct EntryParse {
    std::array<TL_D, 5> EntryWords;
    QString EntryCall, EntryRSTSent, EntryRSTRcvd, EntryHisRef, EntryHisLocator, EntrySigInfo;
    QString EntryQRB; // distance text of the current contact
    QString EntryQTF; // bearing text of the current contact
    int EntryErrorCode = 0;
};

// Empties the parse results and splits the line into its first wordCount words (runs of blanks,
// and control characters at the ends of what is left, separate them), each with its start in
// the line rebuilt from the words joined by one blank; later words are left as they are. Both
// entry lines parse from here.
void SplitEntryWords(EntryParse& p, const QString& line, int wordCount);

// The locator of a summit reference (used as given), or empty.
using SummitLocatorFn = std::function<QString(const QString& ref)>;

// The reports follow the category of the chosen mode (ModeCategoryOf), so every
// mode of a category is treated alike. Reports typed in the CW class get a "9" for the tone
// (categories "CW" and "DATA").
bool IsCwClassMode(const QString& category);
// The default report of a category: "599", "59", or empty for a category without defaults.
QString DefaultReport(const QString& category);

// Splits the line into words 1 to 5 and fills the parse results of p (EntryCall, the reports,
// EntryHisRef, EntryHisLocator, EntrySigInfo, EntryErrorCode). EntryQRB and EntryQTF are not
// touched. A faulty word sets the code: after the parse it holds the code of the last one.
void ParseEntryLine(EntryParse& p, const QString& line, const QString& category, const SummitLocatorFn& summitLocator);

// The line written back after a fault: words 1 to 4, each followed by one blank.
QString RebuildEntryLine(const EntryParse& p);
// What the work file holds of the typed values, in bytes (one per character): a longer value
// is a faulty word of its kind, so that the journal never keeps a different value.
inline constexpr int kWorkCallCapacity = 15;
inline constexpr int kWorkReferenceCapacity = 12; // summit and WWFF references
inline constexpr int kWorkLocatorCapacity = 6;
// The error code of a callsign (wordNo 1) or of a word marked "$", "!" or "*" whose value
// (rest, after the mark) is longer than the work file holds; 0 when it fits. The codes are
// those of the word's kind: 11 for the callsign, 10 + wordNo for a reference, 40 + wordNo
// for a locator.
int OverlongValueCode(QChar mark, const QString& value, int wordNo);

// The sound file (in the Error folder) of an error code; empty for 0.
QString ErrorSoundName(int code);
// Index (0 to 3) of the word an error code points at.
int ErrorWordIndex(int code);

// What the entry line's change shows: distance and bearing from the own locator to the
// locator typed after "!" or to the summit typed after "$", and the " ON " short-hand.
struct EntryLiveView {
    enum class Boxes { Unchanged, Show, Clear };
    Boxes boxes = Boxes::Unchanged;
    QString qrb, qtf;              // with Show: the new EntryQRB and EntryQTF
    bool hisLocatorSet = false;    // a "$" reference was looked up
    QString hisLocator;            // its locator, the new EntryHisLocator
    bool lineReplaced = false;     // " ON " became " $"
    QString newLine;
};
EntryLiveView ComputeEntryLiveView(const QString& line, const QString& ownLocator, const SummitLocatorFn& summitLocator);
