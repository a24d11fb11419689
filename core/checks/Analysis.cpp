#include "core/checks/Analysis.h"
#include "core/checks/CellChecks.h"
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

// The summit look-ups of one analysis, each reference looked up once: a log names the same
// summits again and again. Each answer sets the validity dates as the look-up itself does.
class ValidityLookups {
public:
    explicit ValidityLookups(Program& prog) : m_prog(prog) {}

    // Cherche_REF_validite, with the validity dates also kept as dates.
    QString find(const QString& ref)
    {
        auto it = m_known.constFind(ref);
        if (it == m_known.cend()) {
            Known k{ScanSummitValidity(m_prog.summitFile, ref), {}, {}};
            k.from = logfmt::TryParseDate(k.scan.validity.SummitValidFrom);
            k.to = logfmt::TryParseDate(k.scan.validity.SummitValidTo);
            it = m_known.insert(ref, std::move(k));
        }
        m_last = &*it;
        if (it->scan.fileRead)
            m_prog.summit = it->scan.validity;
        return it->scan.locator;
    }

    // The QSO date against the validity dates of the summit just found; both end days are
    // inside. No comparison when the date cell is not a date.
    bool outsideValidity(const std::optional<QDate>& qsoDate) const
    {
        if (!qsoDate)
            return false;
        const Known* k = m_last;
        if (!k || !k->scan.fileRead) {
            // The dates left from before this analysis.
            const QDate from = logfmt::StrToDate(m_prog.summit.SummitValidFrom);
            const QDate to = logfmt::StrToDate(m_prog.summit.SummitValidTo);
            return *qsoDate < from || *qsoDate > to;
        }
        if (!k->from)
            throw ConversionError(logfmt::DateErrorText(k->scan.validity.SummitValidFrom));
        if (!k->to)
            throw ConversionError(logfmt::DateErrorText(k->scan.validity.SummitValidTo));
        return *qsoDate < *k->from || *qsoDate > *k->to;
    }

private:
    struct Known {
        SummitValidityScan scan;
        std::optional<QDate> from, to;
    };
    Program& m_prog;
    QHash<QString, Known> m_known;
    const Known* m_last = nullptr;
};

// Appends the mark of text unless err already holds the text itself.
void AppendOnce(QString& err, const QString& text, const QString& mark)
{
    if (text::Pos(text, err) == 0)
        err += mark;
}

// The marks of the cell checks that the analysis does not test itself (an own summit missing
// from the summit file, a locator that is no locator, a mode that does not pass) and that the
// row's old marks hold: each stays while its fault is still in the row as the analysis leaves
// it, so a locator the analysis has just taken from a summit clears its mark. A locator cell
// that holds no grid square at all is marked whatever the old marks: the marks are not kept in
// the work file, and such a text must stop the export after a reload as after the cell's edit.
// (A grid square of 4 or 8 characters, as imported logs carry, is no fault here.)
QString KeptCellCheckMarks(Program& prog, ValidityLookups& summits, int r, const QString& oldMarks)
{
    const LogTable& log = prog.log;
    const MessageTexts& m = prog.msg;
    QString kept;
    auto keep = [&](const QString& text, auto stillFaulty) {
        if (HasMark(oldMarks, text) && !HasMark(kept, text) && stillFaulty())
            kept += ErrorMark(text);
    };
    auto locator = [&](const QString& text, int col) {
        const QStringView t = text::TrimmedView(log.cell(col, r));
        if ((!t.isEmpty() && !IsGridSquare(t)) || (HasMark(oldMarks, text) && !IsValidLocator(log.cell(col, r))))
            kept += ErrorMark(text);
    };
    keep(m.er_mon_koru, [&] {
        const QString& myRef = log.cell(C::MY_KORU_REF, r);
        return !myRef.isEmpty() && summits.find(myRef).isEmpty();
    });
    locator(m.er_mon_locator, C::My_locator);
    locator(m.er_son_locator, C::His_locator);
    keep(m.er_mode, [&] { return !ModeCellPasses(prog.bandMode.ModeTable, log.cell(C::mode, r)); });
    return kept;
}

void AnalyseRows(Program& prog)
{
    LogTable& log = prog.log;
    const MessageTexts& m = prog.msg;
    std::unique_ptr<Progress> progress = OpenProgress(prog, log.rowCount());
    if (prog.windowHooks)
        prog.windowHooks->hideErrorCaption();
    LogTable::Batch batch(log);
    // The summit and names files are read once for the whole pass.
    const LookupFile::Hold summitFile = prog.summitFile.hold();
    const LookupFile::Hold namesFile = prog.namesFile.hold();
    ValidityLookups summits(prog);

    // (other station's reference, date) of every earlier row, whatever the row is: the chaser
    // rule looks for the pair of the current row among them.
    QSet<std::pair<QString, QString>> seen;
    QHash<QString, QString> distances;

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
        const QString oldMarks = log.cell(C::error, r);
        if (!prog.BannedCallsign.isEmpty() && call.contains(prog.BannedCallsign)) {
            log.setCell(C::error, r, KeptCellCheckMarks(prog, summits, r, oldMarks) + kBannedMark);
            continue;
        }
        if (prog.flags.Mode_fnt == 2 &&
            (summits.find(text::Trim(hisRef)).isEmpty() || CallToDXCC(prog.country, call) != QStringLiteral("F")))
            continue;

        QString err;
        const std::optional<QDate> qsoDate = logfmt::TryParseDate(date);
        if (!qsoDate)
            err += ErrorMark(m.er_ma_date);

        const QString myRef = log.cell(C::MY_KORU_REF, r);
        if (!text::Trim(myRef).isEmpty()) {
            const QString loc = summits.find(myRef);
            if (!loc.isEmpty()) {
                log.setCell(C::My_locator, r, loc);
                if (summits.outsideValidity(qsoDate))
                    err += ErrorMark(m.er_mon_koru);
            }
        }

        if (!text::Trim(hisRef).isEmpty()) {
            const QString loc = summits.find(hisRef);
            if (!loc.isEmpty()) {
                log.setCell(C::His_locator, r, loc);
                if (summits.outsideValidity(qsoDate))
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

        log.setCell(C::error, r, KeptCellCheckMarks(prog, summits, r, oldMarks) + err);
        // One copy of each distance text: the rows of a big log share them.
        QString distance = LocatorDistanceText(log.cell(C::My_locator, r), log.cell(C::His_locator, r));
        auto known = distances.constFind(distance);
        if (known == distances.cend())
            known = distances.insert(distance, distance);
        log.setCell(C::distance, r, *known);
        if (log.cell(C::his_name, r).isEmpty())
            log.setCell(C::his_name, r, LookupOperatorName(prog.namesFile, call));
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
    prog.dupes.mark();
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
    // The program's own marker: it remembers the rows it has checked, so the next commit checks
    // only its own QSO.
    prog.dupes.mark();
    prog.flags.Analyse_faite = true;
    return true;
}
