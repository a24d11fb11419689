#include "core/checks/Analysis.h"
#include "core/lookups/CountryTable.h"
#include "core/log/Dupes.h"
#include "core/lookups/Locator.h"
#include "core/log/LogRow.h"
#include "core/lookups/Names.h"
#include "core/Program.h"
#include "core/lookups/Summits.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include <QHash>
#include <QSet>
#include <utility>

namespace C = TLogColumn;

std::unique_ptr<Progress> OpenProgress(Program& prog, int maximum)
{
    return prog.windowHooks ? prog.windowHooks->openProgress(maximum) : nullptr;
}

void KeepingLogRow(Program& prog, const std::function<void()>& work)
{
    if (prog.windowHooks)
        prog.windowHooks->keepingCurrentRow(work);
    else
        work();
}

namespace {

// The QSO date against the validity dates of the summit just found; both end days are inside.
// No comparison when the date cell is not a date.
bool OutsideValidity(const Program& prog, const QString& dateCell)
{
    const auto d = logfmt::TryParseDate(text::Trim(dateCell));
    if (!d)
        return false;
    const QDate from = logfmt::StrToDate(prog.summit.SummitValidFrom);
    const QDate to = logfmt::StrToDate(prog.summit.SummitValidTo);
    return *d < from || *d > to;
}

// Appends the mark of text unless err already holds the text itself.
void AppendOnce(QString& err, const QString& text, const QString& mark)
{
    if (text::Pos(text, err) == 0)
        err += mark;
}

void AnalyseRows(Program& prog)
{
    LogTable& log = prog.log;
    const MessageTexts& m = prog.msg;
    std::unique_ptr<Progress> progress = OpenProgress(prog, log.rowCount());
    if (prog.windowHooks)
        prog.windowHooks->hideErrorCaption();
    LogTable::Batch batch(log);

    // (other station's reference, date) of every earlier row, whatever the row is: the chaser
    // rule looks for the pair of the current row among them.
    QSet<std::pair<QString, QString>> seen;

    for (int r = 1; r < log.rowCount(); ++r) {
        const QString date = log.cell(C::date, r);
        const QString hisRef = log.cell(C::His_KORU_REF, r);
        const bool chasedBefore = !hisRef.isEmpty() && seen.contains({hisRef, date});
        if (!hisRef.isEmpty())
            seen.insert({hisRef, date});

        if (date.isEmpty())
            continue;
        if (progress)
            progress->setPosition(r);

        const QString call = log.cell(C::His_Call, r);
        if (!prog.BannedCallsign.isEmpty() && call.contains(prog.BannedCallsign)) {
            log.setCell(C::error, r, kBannedMark);
            continue;
        }
        if (prog.flags.Mode_fnt == 2 &&
            (Cherche_REF_validite(prog, text::Trim(hisRef)).isEmpty() || CallToDXCC(prog, call) != QStringLiteral("F")))
            continue;

        QString err;
        if (!logfmt::TryParseDate(date))
            err += ErrorMark(m.er_ma_date);

        const QString myRef = log.cell(C::MY_KORU_REF, r);
        if (!text::Trim(myRef).isEmpty()) {
            const QString loc = Cherche_REF_validite(prog, myRef);
            if (!loc.isEmpty()) {
                log.setCell(C::My_locator, r, loc);
                if (OutsideValidity(prog, date))
                    err += ErrorMark(m.er_mon_koru);
            }
        }

        if (!text::Trim(hisRef).isEmpty()) {
            const QString loc = Cherche_REF_validite(prog, hisRef);
            if (!loc.isEmpty()) {
                log.setCell(C::His_locator, r, loc);
                if (OutsideValidity(prog, date))
                    err += ErrorMark(m.er_date);
            } else {
                err += ErrorMark(m.er_son_koru);
            }
        }

        if (!hisRef.isEmpty()) {
            if (chasedBefore)
                AppendOnce(err, m.er_24H, ErrorMark(m.er_24H + QStringLiteral("(Chaser)")));
            if (hisRef == myRef)
                AppendOnce(err, m.er_meme_KORU, ErrorMark(m.er_meme_KORU));
        }

        log.setCell(C::error, r, err);
        log.setCell(C::distance, r, LocatorDistanceText(log.cell(C::My_locator, r), log.cell(C::His_locator, r)));
        if (log.cell(C::his_name, r).isEmpty())
            log.setCell(C::his_name, r, LookupOperatorName(prog, call));
    }
}

} // namespace

bool AnalyseLog(Program& prog)
{
    try {
        AnalyseRows(prog);
    } catch (const TarvekError& e) {
        prog.dialogs.showError(e.message());
        return false;
    }
    if (prog.windowHooks)
        prog.windowHooks->showErrorCount();
    return true;
}

int CompactLog(Program& prog, const std::function<bool(const LogTable::Row&)>& drop)
{
    LogTable& log = prog.log;
    std::vector<LogTable::Row> kept;
    kept.reserve(size_t(std::max(log.qsoCount(), 0)));
    for (int r = 1; r < log.trailingRow(); ++r)
        if (!drop(log.row(r)))
            kept.push_back(log.row(r));
    const int dropped = log.qsoCount() - int(kept.size());

    prog.Grille_Mem.replaceQsos(kept);
    LogTable::Batch batch(log);
    log.replaceQsos(kept);
    log.renumberFrom(1);
    if (dropped > 0)
        prog.flags.LogSaved = false;
    return dropped;
}

bool SelectChasedSummitQsos(Program& prog)
{
    CompactLog(prog, [](const LogTable::Row& row) { return row[C::His_KORU_REF].isEmpty(); });
    if (!AnalyseLog(prog))
        return false;
    MarkDupes(prog.log);
    return true;
}

int RemoveMarkedQsos(Program& prog)
{
    return CompactLog(prog, [](const LogTable::Row& row) { return !text::Trim(row[C::error]).isEmpty(); });
}

bool AnalyseAndMarkDupes(Program& prog)
{
    if (!AnalyseLog(prog))
        return false;
    MarkDupes(prog.log);
    prog.flags.Analyse_faite = true;
    return true;
}
