#include "core/entry/Commit.h"
#include "core/lookups/CountryTable.h"
#include "core/log/Dupes.h"
#include "core/lookups/Locator.h"
#include "core/lookups/Names.h"
#include "core/Program.h"
#include "core/entry/TimeKeeping.h"
#include "core/files/WorkFile.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

QsoLookups ProgramLookups(Program& prog)
{
    QsoLookups l;
    l.operatorName = [&prog](const QString& call) { return LookupOperatorName(prog.namesFile, call); };
    l.callToDxcc = [&prog](const QString& call) { return CallToDXCC(prog.country, call); };
    l.countryName = [&prog](const QString& primary) {
        const TCountryEntry* e = EntityOfPrimary(prog.country, primary);
        return e ? e->Name : QString();
    };
    return l;
}

bool HasBandAndMode(const QString& bandText, const QString& modeText)
{
    return !text::Trim(bandText).isEmpty() && !text::Trim(modeText).isEmpty();
}

QString LineRefusal(const EntryParse& e, const MessageTexts& msg)
{
    return e.EntryCall.isEmpty() ? msg.Msg_sans_indicatif : QString();
}

QString EmptyReportDefault(const QString& modeCategory)
{
    return modeCategory == QLatin1String("CW") ? QStringLiteral("599") : QStringLiteral("59");
}

LogTable::Row BuildQsoRow(const LogTable& log, const EntryParse& e, const QsoInputs& in, const QsoLookups& lookups)
{
    namespace C = TLogColumn;
    const int R = log.trailingRow();
    LogTable::Row row = log.row(R);
    row[C::nr] = QString::number(R);
    const QString& ownLocator = in.station.OwnLocator;
    row[C::op] = in.station.Operator;
    row[C::station] = in.station.StationCall;
    row[C::My_locator] = ownLocator;
    row[C::His_Call] = e.EntryCall;
    row[C::date] = logfmt::FormatDate(in.date);
    row[C::time] = logfmt::FormatTime(in.time);
    row[C::RSTS] = e.EntryRSTSent.isEmpty() ? EmptyReportDefault(in.modeCategory) : e.EntryRSTSent;
    row[C::RSTR] = e.EntryRSTRcvd.isEmpty() ? EmptyReportDefault(in.modeCategory) : e.EntryRSTRcvd;
    row[C::mode] = in.modeText;
    const QString bandUpper = text::UpperAscii(in.bandText);
    row[C::band] = bandUpper;
    // The frequency carries over from the QSO above when it is on the same band.
    if (R >= 2 && !log.cell(C::freq, R - 1).isEmpty() && log.cell(C::band, R - 1) == bandUpper)
        row[C::freq] = log.cell(C::freq, R - 1);
    row[C::His_KORU_REF] = e.EntryHisRef;
    row[C::HIS_WFF] = e.EntrySigInfo;
    row[C::MY_KORU_REF] = in.ownRef;
    row[C::MY_WFF] = in.ownWff;
    row[C::His_locator] = e.EntryHisLocator;
    // The distance between this row's own two locators, never one left from an earlier line.
    row[C::distance] = ownLocator.isEmpty() || e.EntryHisLocator.isEmpty()
                        ? QString()
                        : LocatorDistanceText(ownLocator, e.EntryHisLocator);

    const QString base = BaseCallsign(e.EntryCall);
    row[C::his_name] = lookups.operatorName ? lookups.operatorName(base) : QString();
    const int slash = int(e.EntryCall.indexOf(u'/'));
    const QString key = slash >= 0 ? e.EntryCall.left(slash) : base;
    const QString primary = lookups.callToDxcc ? lookups.callToDxcc(key) : QString();
    row[C::his_country] = primary.isEmpty() || !lookups.countryName ? QString() : lookups.countryName(primary);
    return row;
}

int CommitQSO(Program& prog, const QsoInputs& in, const QsoLookups& lookups,
              const std::function<void(int trailingRow)>& makeCurrent)
{
    LogTable& log = prog.log;
    const int R = log.trailingRow();
    // Row by row, so the grid shows the new QSO and its new trailing row without reloading.
    log.setRow(R, BuildQsoRow(log, prog.entry, in, lookups));
    prog.dupes.mark();
    if (in.interpolationTicked)
        InterpolateQTR(log, R, prog.time.RealTimeMode, in.autoIncOff);
    log.appendRow();
    if (makeCurrent)
        makeCurrent(log.trailingRow());
    prog.entry.EntryQRB.clear();
    prog.entry.EntryQTF.clear();
    // A new QSO, however it was committed, must reach the files written at close.
    prog.flags.LogSaved = false;
    // The QSO is in the log now, so the commit is complete whatever the work file does: a
    // failed write is shown and the next commit or the close writes the whole file again.
    JournalWorkFile(prog);
    return R;
}
