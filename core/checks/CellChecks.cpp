/*
 * Checks a log cell after an edit and keeps the row's error marks, locators and distance in step
 * with it. CheckLogCell picks the check by column and writes its outcome through AddMark and
 * RemoveMark, which both rely on FindMark to locate a mark in the error column. A summit look-up
 * also fills prog.summit with the validity dates that DateTest reads, so the look-up must come
 * first. The last functions walk the whole log to mark modes, count marks and find the next marked
 * row.
 */
#include "core/checks/CellChecks.h"
#include "core/log/Dupes.h"
#include "core/lookups/Locator.h"
#include "core/log/LogRow.h"
#include "core/lookups/Names.h"
#include "core/entry/ModeTable.h"
#include "core/Program.h"
#include "core/lookups/Summits.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include <optional>

namespace C = TLogColumn;

// Limits are in MHz. The bands ascend without overlapping, so a frequency matches one entry at
// most.
const std::array<FrequencyBand, 20> kFrequencyBands = {{
    {1.81, 2.0, "160m"},
    {3.5, 3.8, "80m"},
    {5.351, 5.366, "60m"},
    {7.0, 7.2, "40m"},
    {10.1, 10.15, "30m"},
    {14.0, 14.35, "20m"},
    {18.068, 18.168, "17m"},
    {21.0, 21.45, "15m"},
    {24.89, 24.99, "12m"},
    {28.0, 29.7, "10m"},
    {50.0, 50.15, "6m"},
    {70.0, 70.5, "4m"},
    {144, 146, "2m"},
    {430, 440, "70cm"},
    {1240, 1300, "23cm"},
    {2300, 2450, "13cm"},
    {3400, 3475, "9cm"},
    {5650, 5850, "6cm"},
    {10000, 10500, "3cm"},
    {24000, 24250, "1.25cm"},
}};

namespace {

// Where a mark sits in the cell and how many characters to cut; at stays -1 when it is absent.
struct MarkPlace {
    qsizetype at = -1;
    qsizetype length = 0;
};

MarkPlace FindMark(const QString& marks, const QString& text)
{
    const QString mark = ErrorMark(text);
    MarkPlace p{marks.indexOf(mark), mark.size()};
    // The date sort of earlier versions cut the blank before a row's first mark, and their work
    // files keep the mark so: it is found at the start without its blank.
    if (p.at < 0 && marks.startsWith(QStringView(mark).sliced(1))) {
        p.at = 0;
        --p.length;
    }
    return p;
}

} // namespace

// An empty text never counts as marked, whatever the cell holds.
bool HasMark(const QString& marks, const QString& text)
{
    return !text.isEmpty() && FindMark(marks, text).at >= 0;
}

void RemoveMark(LogTable& log, int row, const QString& text)
{
    const QString& marks = log.cell(C::error, row);
    const MarkPlace p = FindMark(marks, text);
    if (p.at < 0)
        return;
    QString rest = marks;
    rest.remove(p.at, p.length);
    log.setCell(C::error, row, rest);
}

// Removing first keeps a mark from appearing twice and moves it to the front: adding B to a cell
// that holds A then B gives B then A.
void AddMark(LogTable& log, int row, const QString& text)
{
    RemoveMark(log, row, text);
    log.setCell(C::error, row, ErrorMark(text) + log.cell(C::error, row));
}

// Both limits belong to the band: 7.2 gives 40m, 7.201 gives nullptr. The pointer leads into the
// constant table, so the caller must not free it.
const FrequencyBand* BandOfFrequency(double mhz)
{
    for (const FrequencyBand& b : kFrequencyBands)
        if (mhz >= b.lower && mhz <= b.upper)
            return &b;
    return nullptr;
}

// A decimal comma is rewritten in the log itself, so "14,062" becomes "14.062" in the cell even if
// the value is then refused. A refusal shows the message and leaves the text in place.
bool IsValidFrequency(Program& prog, int row, const QString& s)
{
    QString f = s;
    if (f.contains(u',')) {
        f.replace(u',', u'.');
        prog.log.setCell(C::freq, row, f);
    }
    const auto mhz = logfmt::TryParseFloat(f);
    if (!mhz || !BandOfFrequency(*mhz)) {
        prog.dialogs.showMessage(prog.msg.MSG_f_invalide);
        return false;
    }
    return true;
}

namespace {

// Column 19 from the two locators, when both are there.
void DistanceStep(LogTable& log, int row)
{
    const QString& mine = log.cell(C::My_locator, row);
    const QString& his = log.cell(C::His_locator, row);
    // With a locator missing the old distance stays, so callers that empty a locator must clear
    // the distance themselves.
    if (!mine.isEmpty() && !his.isEmpty())
        log.setCell(C::distance, row, LocatorDistanceText(mine, his));
}

// The QSO date against the validity dates of the summit just found; both end days are inside.
void DateTest(Program& prog, int row)
{
    const QDate d = logfmt::StrToDate(prog.log.cell(C::date, row));
    const QDate from = logfmt::StrToDate(prog.summit.SummitValidFrom);
    const QDate to = logfmt::StrToDate(prog.summit.SummitValidTo);
    if (d < from || d > to)
        AddMark(prog.log, row, prog.msg.er_date);
    else
        RemoveMark(prog.log, row, prog.msg.er_date);
}

// A refused locator stays in its cell for correction, but the distance is cleared because it no
// longer matches the locators.
void CheckLocator(LogTable& log, int row, int col, const QString& markText)
{
    if (IsValidLocator(log.cell(col, row))) {
        RemoveMark(log, row, markText);
        DistanceStep(log, row);
    } else {
        AddMark(log, row, markText);
        log.setCell(C::distance, row, QString());
    }
}

} // namespace

// Only a valid frequency fills bandName; for other columns the result keeps its defaults and the
// effect is in the log row.
CellCheckResult CheckLogCell(Program& prog, int col, int row)
{
    LogTable& log = prog.log;
    const MessageTexts& m = prog.msg;
    CellCheckResult result;
    switch (col) {
    case C::freq:
        if (IsValidFrequency(prog, row, log.cell(C::freq, row))) {
            // The cell is read again because the check may have turned its comma into a point.
            // Having passed, it is sure to have a band, so the pointer is not null.
            const double mhz = logfmt::StrToFloat(log.cell(C::freq, row));
            result.bandName = QString::fromLatin1(BandOfFrequency(mhz)->name);
        }
        break;
    case C::his_name: {
        const QString name = log.cell(C::his_name, row);
        if (!name.isEmpty())
            StoreOperatorName(prog.namesFile, BaseCallsign(log.cell(C::His_Call, row)), name);
        break;
    }
    case C::MY_KORU_REF: {
        const QString ref = log.cell(C::MY_KORU_REF, row);
        if (ref.isEmpty()) {
            // A chaser QSO has no own summit: nothing to mark, and its own locator stays.
            RemoveMark(log, row, m.er_mon_koru);
        } else {
            const QString loc = Cherche_REF_validite(prog.summitFile, prog.summit, ref);
            if (!loc.isEmpty()) {
                // The summit's locator replaces whatever the cell held, so a mark against the
                // former locator goes too.
                log.setCell(C::My_locator, row, loc);
                RemoveMark(log, row, m.er_mon_koru);
                RemoveMark(log, row, m.er_mon_locator);
            } else {
                AddMark(log, row, m.er_mon_koru);
                log.setCell(C::My_locator, row, QString());
                log.setCell(C::distance, row, QString());
            }
        }
        // After a failed look-up the own locator is empty and the distance stays blank; otherwise
        // it is worked out again when both locators are there.
        DistanceStep(log, row);
        break;
    }
    case C::His_KORU_REF: {
        const QString ref = log.cell(C::His_KORU_REF, row);
        if (ref.isEmpty()) {
            RemoveMark(log, row, m.er_son_koru);
        } else {
            const QString loc = Cherche_REF_validite(prog.summitFile, prog.summit, ref);
            if (!loc.isEmpty()) {
                log.setCell(C::His_locator, row, loc);
                RemoveMark(log, row, m.er_son_koru);
                RemoveMark(log, row, m.er_son_locator);
                // Must follow the look-up above, which has just set this summit's validity dates.
                DateTest(prog, row);
            } else {
                AddMark(log, row, m.er_son_koru);
                log.setCell(C::His_locator, row, QString());
                log.setCell(C::distance, row, QString());
            }
        }
        DistanceStep(log, row);
        break;
    }
    case C::My_locator:
        CheckLocator(log, row, C::My_locator, m.er_mon_locator);
        break;
    case C::His_locator:
        CheckLocator(log, row, C::His_locator, m.er_son_locator);
        break;
    case C::date:
        // Looked up again for its side effect: prog.summit may still hold the dates of another
        // row's summit. If no locator is found, the date is not compared.
        if (!Cherche_REF_validite(prog.summitFile, prog.summit, log.cell(C::His_KORU_REF, row)).isEmpty())
            DateTest(prog, row);
        break;
    case C::mode:
        // A mode the ADIF files cannot carry (a bare category such as DATA) is marked as the
        // export marks it.
        if (ModeCellPasses(prog.bandMode.ModeTable, log.cell(C::mode, row)))
            RemoveMark(log, row, m.er_mode);
        else
            AddMark(log, row, m.er_mode);
        break;
    default:
        break;
    }
    return result;
}

void CellEdited(Program& prog, int col, int row, const QString& before)
{
    // A name emptied by the operator is a correction: the call's line leaves the names file,
    // the one a store writes and the one the analysis reads, so nothing fills the name back.
    const LogTable& log = prog.log;
    // Acts only when a filled name has become empty; a changed name is stored by CheckLogCell
    // instead.
    if (col != C::his_name || before.isEmpty() || !log.cell(C::his_name, row).isEmpty())
        return;
    const QString& call = log.cell(C::His_Call, row);
    ForgetOperatorName(prog.namesFile, {BaseCallsign(call), NamesLookupKey(call)});
}

// Both tests must pass: the mode is in the program's table and ADIF can carry it. The analysis
// uses this same rule to decide whether an old mode mark stays.
bool ModeCellPasses(const ModeTableArray& modes, const QString& mode)
{
    return IsKnownMode(modes, mode) && IsAdifMode(mode);
}

// Tests only what ADIF can carry, not the mode table, and skips rows without a callsign. The
// result counts rows that already had the mark as well.
int MarkModesOutsideAdif(LogTable& log, const MessageTexts& msg)
{
    int marked = 0;
    std::optional<LogTable::Batch> batch; // the grid follows once, when a row is marked
    for (int r = 1; r < log.rowCount(); ++r)
        if (!log.cell(C::His_Call, r).isEmpty() && !IsAdifMode(log.cell(C::mode, r))) {
            if (!batch)
                batch.emplace(log);
            AddMark(log, r, msg.er_mode);
            ++marked;
        }
    return marked;
}

// Counts two dashes as one mark, row by row: four dashes add 2, and a lone dash adds 0.
int CountLogErrors(const LogTable& log)
{
    int total = 0;
    for (int r = 1; r < log.rowCount(); ++r)
        total += int(log.cell(C::error, r).count(u'-')) / 2;
    return total;
}

// Searches below currentRow, then falls back to row 1 and tells whether that row is marked. With a
// mark only in row 3 and currentRow 5 the answer is row 1, false; a further call from row 1 finds
// row 3.
NextError FindNextError(const LogTable& log, int currentRow)
{
    for (int r = currentRow + 1; r < log.rowCount(); ++r)
        if (log.cell(C::error, r).contains(u'-'))
            return {r, true};
    return {1, log.cell(C::error, 1).contains(u'-')};
}
