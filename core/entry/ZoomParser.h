// The zoom window's entry line: a four-word dialect of the quick-entry line with its own report
// rules, and the distance and bearing it shows while a locator or a summit is typed.
#pragma once
#include "core/entry/EntryParser.h"
#include <QString>
#include <optional>

// "CW", "RTTY" and "PSK": reports get a "9" for the tone.
bool IsZoomCwClassMode(const QString& modeText);
// The default report of the zoom window's mode text: "599" for the CW class, "59" for "FM" and
// "SSB", empty for any other mode.
QString ZoomDefaultReport(const QString& modeText);

// Splits the line into words 1 to 4 (word 5 is left as it was) and fills the parse results of p
// (EntryCall, the reports, EntryHisRef, EntryHisLocator, EntrySigInfo, EntryErrorCode). Reports
// are one digit 1-9 or a number 11-59; longer report words are ignored, a report in word 3 is
// always the report received, and word 4 takes references only. Errors and the rebuilt line
// use the entry line's codes: RebuildEntryLine, ErrorWordIndex and ErrorSoundName serve both.
void ParseZoomEntry(EntryParse& p, const QString& line, const QString& modeText, const SummitLocatorFn& summitLocator);

// What a key typed into the zoom window's line shows. 'line' is the text before the key, 'key'
// the character about to be inserted.
struct ZoomLiveView {
    // New values of the live distance and bearing texts (ZoomQRB, ZoomQTF), when they change.
    std::optional<QString> qrb, qtf;
    // New texts of the distance and bearing boxes, when they change (the bearing with "°").
    std::optional<QString> qrbBox, qtfBox;
    // A summit after "$" was looked up: its locator, the new EntryHisLocator.
    std::optional<QString> hisLocator;
};
ZoomLiveView ComputeZoomLiveView(const QString& line, QChar key, const QString& ownLocator,
                                 const SummitLocatorFn& summitLocator);
