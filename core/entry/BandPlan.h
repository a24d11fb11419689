// The band plan: the program's list of amateur bands with their edges in MHz, kept in
// Cfg/Bandplan.db (the operator's plan, written by the editor) and Cfg/Bandplan_org.db (the
// factory plan, only read). The band lists show the plan's band names in record order.
#pragma once
#include <QByteArray>
#include <QString>
#include <QList>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class Dialogs;
struct Folders;

// One band: 29 bytes on file, three length-prefixed Windows-1252 texts of 6, 10 and 10 bytes.
struct TBandPlanRecord {
    QString Band;  // as shown in the band lists, e.g. "20m"
    QString Lower; // lower edge in MHz, "." as decimal separator
    QString Upper; // upper edge
    bool isEmpty() const { return Band.isEmpty() && Lower.isEmpty() && Upper.isEmpty(); }
    bool operator==(const TBandPlanRecord&) const = default;
};

namespace bandplan {

constexpr int kRecordSize = 29;
constexpr int kBandCapacity = 6;
constexpr int kEdgeCapacity = 10;

inline const QString kPlanFileName = QStringLiteral("Bandplan.db");
inline const QString kFactoryFileName = QStringLiteral("Bandplan_org.db");

// A record's bytes; each text is cut to its field's capacity, unused bytes are zeros.
QByteArray EncodeRecord(const TBandPlanRecord& r);
// A record from its 29 bytes; a length byte larger than its field counts as the full field.
TBandPlanRecord DecodeRecord(const QByteArray& bytes);

QByteArray EncodePlan(const std::vector<TBandPlanRecord>& records);
// Every whole record of the bytes, in order; trailing bytes too few for a record are ignored.
std::vector<TBandPlanRecord> DecodePlan(const QByteArray& bytes);

// The record an editor row is saved as: the three cells, or an empty record when the band
// cell is empty, whatever the edge cells hold.
TBandPlanRecord RecordFromCells(const QString& band, const QString& lower, const QString& upper);

// The file every reader takes: Bandplan.db when it exists, else the factory plan.
QString PlanFilePath(const Folders& folders);
QString FactoryFilePath(const Folders& folders);

// Reads a band-plan file; throws FileError when it is missing or cannot be read, FileTooLarge
// when it is larger than kSmallFileLimit.
std::vector<TBandPlanRecord> ReadFile(const QString& path);
// A plan file read with its faults. Every record keeps its position; a record with a band
// name but an edge that is not a number cannot be used and reads as an empty record.
struct PlanReading {
    std::vector<TBandPlanRecord> records;
    QString path;               // the file the records come from
    bool partialRecord = false; // the chosen file's size is not a whole number of records
    QList<int> badRecords;      // 0-based positions of the records read as empty
    bool noBand = false;        // the chosen file holds no band: the records are the factory plan's
    QString tooLarge;           // the chosen file is larger than a plan can be: why it was not read
    bool factoryUsed = false;   // the records are the factory plan's in place of the chosen file's
};
// The chosen plan (see PlanFilePath), checked; a file without any band, or one larger than
// kSmallFileLimit (not read), gives the factory plan. Throws FileError when the file to read is
// missing or cannot be read.
PlanReading ReadCheckedPlan(const Folders& folders);
// What is wrong with the plan that was read, for the operator; empty when nothing is.
QString PlanFaultText(const PlanReading& reading);
// The records of ReadCheckedPlan.
std::vector<TBandPlanRecord> ReadPlan(const Folders& folders);
// Replaces Bandplan.db with the records, atomically; throws FileError.
void WritePlan(const Folders& folders, const std::vector<TBandPlanRecord>& records);

// The band names in record order, empty names included.
QStringList BandNames(const std::vector<TBandPlanRecord>& records);

// The band of the first record whose edges enclose the frequency (both edges included), as
// stored; empty text when none does. Records with an empty or non-numeric edge are skipped.
QString BandOfFrequency(const std::vector<TBandPlanRecord>& records, double mhz);

} // namespace bandplan

// The band of a frequency text in MHz ("." as decimal separator), from the chosen plan of the
// folders. Empty text gives empty text; a text that is not a number shows the text followed by
// convertError and gives empty text. Throws FileError when no plan file exists.
QString FreqToBand(const Folders& folders, Dialogs& dialogs, const QString& convertError, const QString& freq);
