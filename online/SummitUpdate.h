// The summit-list update (MAJ_REF_KORU): the programme's list downloaded into the Summits
// folder and converted into the program's summit file Summits_REF.csv.
#pragma once
#include <QRect>
#include <QString>

class EntryClockControl;
class Program;
class WebFetch;

// The windows as the update sees them.
class SummitUpdateView {
public:
    virtual ~SummitUpdateView() = default;
    // The entry window's frame, which places the boxes and the update window.
    virtual QRect entryGeometry() const = 0;
    // Shows the update window with its text and the busy cursor, painted before the download.
    virtual void showUpdateWindow(const QString& text) = 0;
    // Closes the update window and restores the cursor.
    virtual void closeUpdateWindow() = 0;
    // The list's date, shown in the entry window.
    virtual void showListDate(const QString& label) = 0;
    // The settings file should be written now (it holds the update date).
    virtual void requestSettingsSave() = 0;
};

// The summit list as stored in the Summits folder.
inline const QString kSummitListFile = QStringLiteral("summitslist.csv");

inline const QString kNoInternetText = QStringLiteral("--------- Sorry, No Internet connexion -------");
inline const QString kUpdateFailedText = QStringLiteral("La mise à jour de SummitsList.csv a échoué");
inline const QString kLoadingText = QStringLiteral(" LOADING.... pse WAIT");
inline const QString kAddressNotSetText =
    QStringLiteral("The summit list's download address is not set, or is not an https address: see "
                   "SummitListAddress in the [Web] section of Cfg/Installation.ini.");

enum class SummitUpdateOutcome {
    NotConfigured, // no download address: nothing was done
    Offline,
    Declined,
    Cancelled, // the operator ended the download: both files kept
    Failed,    // the download failed, or did not hold a whole summit list: both files kept
    Updated,   // both files replaced
};

// A new list is taken only when it holds at least this share (in percent) of the summits of
// the summit file it replaces.
inline constexpr int kMinSummitSharePercent = 90;

struct SummitUpdateResult {
    SummitUpdateOutcome outcome = SummitUpdateOutcome::NotConfigured;
    QString error;        // why it failed
    int summitLines = 0;  // summits in the new summit file
};

// Asks, downloads the list from the installation's address, converts it and replaces both
// files only when the download is a whole list: at least one summit, its last line ended by a
// line end, and at least kMinSummitSharePercent of the summits of the summit file in use (any
// number when there is none). A failure is told with its reason; a download the operator
// cancels is not. The entry window's clock is stopped from the question to the end and then
// set going again when it was running. On every way but a missing address the update date is
// set to now and a settings save requested.
SummitUpdateResult MAJ_REF_KORU(Program& prog, WebFetch& web, EntryClockControl* clock, SummitUpdateView& view);
