#include "online/SummitUpdate.h"
#include "core/AccessCodes.h"
#include "core/Program.h"
#include "online/SummitListConvert.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/FileOps.h"
#include "platform/WebFetch.h"
#include "station/EntryClock.h"
#include <QFile>
#include <QFileInfo>

namespace {

// Downloads and converts; replaces both files only when the download is a summit list.
SummitUpdateResult DownloadAndConvert(Program& prog, WebFetch& web, const QString& address, SummitUpdateView& view)
{
    SummitUpdateResult r;
    r.outcome = SummitUpdateOutcome::Failed;
    const QString dir = prog.folders.SummitsDir;
    const QString listPath = apppaths::Join(dir, kSummitListFile);
    // A name of the program's own temporary files: when the program is ended before the
    // download is used, the start's clean-up removes it.
    const QString downloadPath = listPath + QLatin1String(kTempMarker) + QStringLiteral("dnload");
    // Whatever happens, no half-used download stays behind.
    struct RemoveOnExit {
        QString path;
        ~RemoveOnExit() { QFile::remove(path); }
    } cleanup{downloadPath};

    const FetchResult fetched = web.downloadToFile(address, downloadPath);
    if (!fetched.ok) {
        if (fetched.cancelled)
            r.outcome = SummitUpdateOutcome::Cancelled;
        r.error = fetched.error.isEmpty() ? QStringLiteral("download failed") : fetched.error;
        return r;
    }
    if (!QFileInfo::exists(downloadPath)) {
        r.error = QStringLiteral("the download left no file");
        return r;
    }
    try {
        const QByteArray body = ReadFileBytes(downloadPath);
        if (summitlist::LooksLikeHtml(body)) {
            r.error = QStringLiteral("the address gave a web page, not the summit list");
            return r;
        }
        const summitlist::Conversion conv = summitlist::ConvertSummitList(body);
        if (conv.summitLines == 0) {
            r.error = body.isEmpty() ? QStringLiteral("the download is empty")
                                     : QStringLiteral("the download holds no summit");
            return r;
        }
        // A transfer that ends early without a length announced looks whole to the download:
        // the list itself must show that it is.
        if (!body.endsWith('\n') && !body.endsWith('\r')) {
            r.error = QStringLiteral("the download was cut short: its last line has no line end");
            return r;
        }
        const QString current = SummitFilePath(prog.folders);
        if (QFileInfo(current).isFile()) {
            const int before = summitlist::SummitFileSummitLines(ReadFileBytes(current));
            if (qint64(conv.summitLines) * 100 < qint64(before) * kMinSummitSharePercent) {
                r.error = QStringLiteral("the download holds %1 summits, fewer than %2% of the %3 of the summit "
                                         "list in use")
                              .arg(conv.summitLines)
                              .arg(kMinSummitSharePercent)
                              .arg(before);
                return r;
            }
        }
        // The summit file first: the list (whose title gives the date label at start-up) is
        // replaced only once the summit file made from it is in place.
        WriteFileAtomic(SummitFilePath(prog.folders), conv.bytes);
        // The look-ups see the new file at once, whatever its time stamp.
        prog.summitFile.invalidate();
        ReplaceFileByRename(downloadPath, listPath);
        view.showListDate(summitlist::DateLabel(conv.title));
        r.outcome = SummitUpdateOutcome::Updated;
        r.summitLines = conv.summitLines;
    } catch (const FileError& e) {
        r.error = e.message();
    }
    return r;
}

} // namespace

SummitUpdateResult MAJ_REF_KORU(Program& prog, WebFetch& web, EntryClockControl* clock, SummitUpdateView& view)
{
    SummitUpdateResult r;
    const QString address = SummitListDownloadAddress(ReadInstallationSettings(prog.folders.CfgDir));
    if (address.isEmpty()) {
        prog.dialogs.showMessage(kAddressNotSetText);
        return r;
    }

    web.purgeCache(address);
    if (!web.connected()) {
        r.outcome = SummitUpdateOutcome::Offline;
        prog.dialogs.showMessage(kNoInternetText);
    } else {
        EntryClockPause pause(clock);
        const QRect entry = view.entryGeometry();
        const QPoint boxAt(entry.left() + entry.width() / 3, entry.top() + entry.height() / 2);
        if (prog.dialogs.question(prog.msg.Msg_confirmer_MAJ, MsgKind::Confirmation, BtnYes | BtnNo, boxAt)
            != BtnYes) {
            r.outcome = SummitUpdateOutcome::Declined;
        } else {
            view.showUpdateWindow(kLoadingText);
            try {
                r = DownloadAndConvert(prog, web, address, view);
            } catch (...) {
                view.closeUpdateWindow();
                throw;
            }
            if (r.outcome == SummitUpdateOutcome::Failed)
                prog.dialogs.showMessage(kUpdateFailedText + QStringLiteral("\n") + r.error);
            view.closeUpdateWindow();
            if (r.outcome == SummitUpdateOutcome::Updated) {
                const QString blanks(13, u' ');
                prog.dialogs.question(blanks + prog.msg.Message_MAJ_reussie + blanks, MsgKind::Information, BtnOK,
                                      boxAt);
            }
        }
    }
    prog.Date_MAJ = prog.clock.nowLocal();
    view.requestSettingsSave();
    return r;
}
