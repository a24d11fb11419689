// The files start-up looks at beside the settings: a delivered names file waiting to replace the
// current one, and the date of the stored summit list.
#pragma once
#include <QString>
#include <functional>
#include <optional>

struct Folders;

enum class PromotionOutcome {
    Nothing,  // no delivered names file
    Promoted, // the delivered file is now the names file
    Declined, // the operator kept the current names file; the delivered one is deleted
    Failed,   // a copy or deletion failed: see error; the delivered file is kept unless it was copied
};

struct PromotionResult {
    PromotionOutcome outcome = PromotionOutcome::Nothing;
    QString error;
};

// Promotes Cfg/KORUNames.TMP to Cfg/KORUNames.XDT. With a names file present, ask decides
// (true: replace it). Each copy goes through a temporary file renamed over the target and is
// read back before anything is deleted, so a failure never loses the delivered file or the
// current one.
PromotionResult PromoteNamesFile(const Folders& folders, const std::function<bool()>& ask);

// Full path of the stored summit list (Summits/summitslist.csv, found whatever the case of its
// name), or nothing when there is none.
std::optional<QString> FindSummitList(const Folders& folders);

// The stored summit list's date as the entry window shows it, from its first line; nothing when
// there is no list. Throws FileError when the list cannot be read.
std::optional<QString> SummitListDate(const Folders& folders);
