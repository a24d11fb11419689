// The ADIF export files of the activator and the chaser.
#pragma once
#include "core/files/Export.h"
#include "core/log/LogTable.h"
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <optional>

enum class ExportSide { Activator, Chaser };

// A tag combo's text as a field name: its first "<" and first ">" removed.
QString ChosenTag(const QString& comboText);

// What every record of one ADIF file needs besides its row.
class AdifRecordWriter {
public:
    AdifRecordWriter(const StationSetup& station, int modeFnt, CountryLookup country);
    // Appends the record of one row (with its leading items and " <EOR>", without line end). Every
    // value is written in ASCII, its length counting the bytes written.
    void appendRecord(QByteArray& out, const LogTable::Row& row, ExportSide side);

private:
    // The entity of a callsign, kept until the next callsign: a callsign repeated from one look-up
    // to the next is looked up once. Others are looked up afresh, the country table's indexes
    // answer faster than a cache of every callsign of a big log would.
    const CountryValues& countryOf(const QString& call);
    StationSetup m_st;
    int m_modeFnt;
    CountryLookup m_country;
    QString m_lastCall;  // the callsign last looked up
    bool m_hasLast = false;
    CountryValues m_his; // and its entity
    QString m_myTag, m_hisTag, m_wffTag, m_rigTag;
    bool m_myTagIsDefault, m_hisTagIsDefault;
    QString m_comment; // the comment of the record being written
    std::optional<CountryValues> m_operatorCountry; // looked up with the first record
    QByteArray m_myTagBytes, m_hisTagBytes, m_wffTagBytes, m_rigTagBytes; // the tag names as written
};

// The four header lines, each ended by CR LF: program, version and build date, the generation
// date and time (local, in the computer's own formats) with the operator, the fields ADIF_VER
// (3.1.4), PROGRAMID (TARVEK) and PROGRAMVERSION (the version text) followed by "<EOH>", and an
// empty line. Like every value of the file, the lines are ASCII (see text::AsciiOf).
QByteArray AdifHeader(const QString& version, const QString& buildDate, const QDateTime& localNow, const QString& op);

// Whether a row goes into the file of that side.
bool AdifRowExported(const LogTable::Row& row, ExportSide side);
// The QSO rows (the trailing row aside) that no ADIF file holds: those without a worked
// callsign, which no CSV v2 file holds either.
int AdifRowsLeftOut(const LogTable& log);

// The whole file: the header, then one line per exported row of 1 .. rowCount()-1.
QByteArray AdifFile(const LogTable& log, ExportSide side, const QByteArray& header, AdifRecordWriter& writer);

// Whether the bytes of an ADIF file hold a QSO: an "<EOR>" (any case) after the header's
// "<EOH>", or anywhere in a file without a header.
bool AdifHoldsQso(const QByteArray& bytes);
