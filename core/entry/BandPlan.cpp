/*
 * Converts band plans between fixed-size file records and text records, chooses which plan file to
 * use and finds the band of a frequency. Bytes are decoded, then checked, and the factory plan
 * steps in when the chosen file yields no band; the list of faults travels with the records so
 * that it can be put into words later. Nothing is cached: each look-up from a frequency text reads
 * the plan again, so a saved plan takes effect at the next call.
 */
#include "core/entry/BandPlan.h"
#include "platform/FileOps.h"
#include "platform/AppPaths.h"
#include "platform/AtomicFile.h"
#include "platform/Codec.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace bandplan {

namespace {

// Writes a length byte and then the text, so "20m" becomes 3, '2', '0', 'm'. The rest of the field
// is not written, so out must already be full size and zeroed. The cut comes after the encoding
// because the capacity counts bytes.
void PutField(QByteArray& out, int offset, int capacity, const QString& text)
{
    const QByteArray bytes = codec::ToCp1252(text).left(capacity);
    out[offset] = char(bytes.size());
    for (int i = 0; i < bytes.size(); ++i)
        out[offset + 1 + i] = bytes[i];
}

QString GetField(const QByteArray& in, int offset, int capacity)
{
    // The cast keeps a length byte above 127 from turning negative where char is signed; a length
    // of 200 in the band field is then read as 6.
    const int len = std::min(int(quint8(in[offset])), capacity);
    return codec::FromCp1252(in.mid(offset + 1, len));
}

constexpr int kBandOffset = 0;
// The fields start at 0, 7 and 18, and the last ends at 29. The assertion stops the build if a
// capacity changes without the record size.
constexpr int kLowerOffset = kBandOffset + 1 + kBandCapacity;
constexpr int kUpperOffset = kLowerOffset + 1 + kEdgeCapacity;
static_assert(kUpperOffset + 1 + kEdgeCapacity == kRecordSize);

} // namespace

QByteArray EncodeRecord(const TBandPlanRecord& r)
{
    QByteArray out(kRecordSize, '\0');
    PutField(out, kBandOffset, kBandCapacity, r.Band);
    PutField(out, kLowerOffset, kEdgeCapacity, r.Lower);
    PutField(out, kUpperOffset, kEdgeCapacity, r.Upper);
    return out;
}

TBandPlanRecord DecodeRecord(const QByteArray& bytes)
{
    QByteArray in = bytes.left(kRecordSize);
    // Zero padding makes the missing length bytes read as 0, so the fields that were cut off
    // wholly come out empty.
    if (in.size() < kRecordSize)
        in.append(QByteArray(kRecordSize - in.size(), '\0'));
    return {GetField(in, kBandOffset, kBandCapacity), GetField(in, kLowerOffset, kEdgeCapacity),
            GetField(in, kUpperOffset, kEdgeCapacity)};
}

QByteArray EncodePlan(const std::vector<TBandPlanRecord>& records)
{
    QByteArray out;
    out.reserve(qsizetype(records.size()) * kRecordSize);
    for (const TBandPlanRecord& r : records)
        out += EncodeRecord(r);
    return out;
}

std::vector<TBandPlanRecord> DecodePlan(const QByteArray& bytes)
{
    std::vector<TBandPlanRecord> out;
    // 60 bytes give records at 0 and 29; a third would end at 87, so the last two bytes are
    // dropped.
    for (qsizetype at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize)
        out.push_back(DecodeRecord(bytes.mid(at, kRecordSize)));
    return out;
}

TBandPlanRecord RecordFromCells(const QString& band, const QString& lower, const QString& upper)
{
    if (band.isEmpty())
        return {};
    return {band, lower, upper};
}

QString PlanFilePath(const Folders& folders)
{
    const QString plan = apppaths::Join(folders.CfgDir, kPlanFileName);
    // Tests only that the file exists; whether it holds a usable plan is decided in
    // ReadCheckedPlan.
    return QFileInfo::exists(plan) ? plan : FactoryFilePath(folders);
}

QString FactoryFilePath(const Folders& folders) { return apppaths::Join(folders.CfgDir, kFactoryFileName); }

std::vector<TBandPlanRecord> ReadFile(const QString& path)
{
    return DecodePlan(ReadFileBytes(path, kSmallFileLimit));
}

namespace {

// A blank edge passes: the band stays in the lists, and BandOfFrequency skips it.
bool IsEdge(const QString& edge)
{
    return text::Trim(edge).isEmpty() || logfmt::TryParseFloat(edge).has_value();
}

PlanReading ReadChecked(const QString& path)
{
    PlanReading r;
    r.path = path;
    QByteArray bytes;
    try {
        bytes = ReadFileBytes(path, kSmallFileLimit);
    } catch (const FileTooLarge& e) {
        // The bytes stay empty, so no record is decoded and noBand becomes true below, which leads
        // to the factory plan. Other read errors go on to the caller.
        r.tooLarge = e.message();
    }
    r.partialRecord = bytes.size() % kRecordSize != 0;
    r.records = DecodePlan(bytes);
    for (std::size_t i = 0; i < r.records.size(); ++i) {
        TBandPlanRecord& rec = r.records[i];
        if (!rec.Band.isEmpty() && (!IsEdge(rec.Lower) || !IsEdge(rec.Upper))) {
            // Emptied in place rather than erased: the band lists follow record order and the
            // grids tell HF from VHF by position, so erasing would shift the later bands.
            rec = {};
            r.badRecords.append(int(i));
        }
    }
    // Runs after the emptying, so a file whose named bands all have bad edges also counts as
    // holding no band.
    r.noBand = std::none_of(r.records.begin(), r.records.end(), [](const TBandPlanRecord& rec) {
        return !rec.Band.isEmpty();
    });
    return r;
}

} // namespace

PlanReading ReadCheckedPlan(const Folders& folders)
{
    PlanReading r = ReadChecked(PlanFilePath(folders));
    if (r.noBand && r.path != FactoryFilePath(folders) && QFileInfo::exists(FactoryFilePath(folders))) {
        // Only the records are replaced. The path and the fault fields still describe the chosen
        // file, which is the one PlanFaultText has to name.
        r.records = ReadChecked(FactoryFilePath(folders)).records;
        r.factoryUsed = true;
    }
    return r;
}

QString PlanFaultText(const PlanReading& r)
{
    const QString name = QFileInfo(r.path).fileName();
    QStringList lines;
    if (r.partialRecord)
        lines << QStringLiteral("%1 is damaged: its size is not a whole number of %2-byte records; the bytes "
                                "after the last whole record are ignored.")
                     .arg(name)
                     .arg(kRecordSize);
    if (!r.badRecords.isEmpty()) {
        // The count and the first ten: a box of thousands of numbers would not fit the screen.
        constexpr int kListed = 10;
        QStringList numbers;
        for (int i : r.badRecords.mid(0, kListed))
            numbers << QString::number(i + 1);
        const qsizetype n = r.badRecords.size();
        const QString which = n == 1  ? QStringLiteral("record %1").arg(numbers[0])
                              : n <= kListed ? QStringLiteral("records %1").arg(numbers.join(QStringLiteral(", ")))
                                             : QStringLiteral("the first ten: records %1").arg(numbers.join(QStringLiteral(", ")));
        lines << QStringLiteral("%1: the band edges of %2 %3 are not numbers (%4); %5 left empty.")
                     .arg(name, QString::number(n), n == 1 ? QStringLiteral("record") : QStringLiteral("records"), which,
                          n == 1 ? QStringLiteral("it is") : QStringLiteral("they are"));
    }
    // Tested before noBand, which is also true for an unread file; "holds no band" would claim
    // something about contents that were not looked at.
    if (!r.tooLarge.isEmpty())
        lines << r.tooLarge + (r.factoryUsed ? QStringLiteral(" The factory band plan is used.") : QString());
    else if (r.noBand)
        lines << QStringLiteral("%1 holds no band: the factory band plan is used.").arg(name);
    return lines.join(u'\n');
}

std::vector<TBandPlanRecord> ReadPlan(const Folders& folders) { return ReadCheckedPlan(folders).records; }

void WritePlan(const Folders& folders, const std::vector<TBandPlanRecord>& records)
{
    // Goes to the operator's file even when the records came from the factory plan; from then on
    // PlanFilePath picks it.
    WriteFileAtomic(apppaths::Join(folders.CfgDir, kPlanFileName), EncodePlan(records));
}

QStringList BandNames(const std::vector<TBandPlanRecord>& records)
{
    QStringList out;
    out.reserve(qsizetype(records.size()));
    // Empty names are kept so that an index in the list equals the record's position.
    for (const TBandPlanRecord& r : records)
        out.append(r.Band);
    return out;
}

QString BandOfFrequency(const std::vector<TBandPlanRecord>& records, double mhz)
{
    for (const TBandPlanRecord& r : records) {
        if (text::Trim(r.Lower).isEmpty() || text::Trim(r.Upper).isEmpty())
            continue;
        const auto lower = logfmt::TryParseFloat(r.Lower);
        const auto upper = logfmt::TryParseFloat(r.Upper);
        if (!lower || !upper)
            continue; // a damaged record cannot be compared
        // Where bands overlap or share an edge, the earlier record wins.
        if (*lower <= mhz && mhz <= *upper)
            return r.Band;
    }
    return QString();
}

} // namespace bandplan

QString FreqToBand(const Folders& folders, Dialogs& dialogs, const QString& convertError, const QString& freq)
{
    if (freq.isEmpty())
        return QString();
    // Parsed before the plan is read, so a bad text brings up the message without touching the
    // file. A valid number outside the plan's bands gives empty text and no message.
    const auto mhz = logfmt::TryParseFloat(freq);
    if (!mhz) {
        dialogs.showMessage(freq + convertError);
        return QString();
    }
    return bandplan::BandOfFrequency(bandplan::ReadPlan(folders), *mhz);
}
