// The country table: entities and their prefixes, loaded from Cfg/CTY_WT.DAT.
#pragma once
#include <QHash>
#include <QString>
#include <future>
#include <vector>

class Program;

struct TCountryEntry {
    QString Prefix;  // one prefix (alias) of the entity, zone marks removed; at most 10 characters
    QString Primary; // the entity's primary prefix; at most 6
    QString Cont;    // continent abbreviation; at most 2
    QString Name;    // entity name; at most 30
    QString ADIF;    // ADIF entity number as text; at most 4
};

// Capacities of the entry fields and of the table.
inline constexpr int kCountryPrefixLen = 10;
inline constexpr int kCountryPrimaryLen = 6;
inline constexpr int kCountryContLen = 2;
inline constexpr int kCountryNameLen = 30;
inline constexpr int kCountryADIFLen = 4;
inline constexpr int kCountryTableSize = 9001;

// Indexes of a table: the first entry with a given Prefix and with a given Primary.
struct CountryIndexes {
    QHash<QString, int> byPrefix;
    QHash<QString, int> byPrimary;
    static CountryIndexes of(const std::vector<TCountryEntry>& table);
};

struct CountryData {
    std::vector<TCountryEntry> CountryTable; // in file order
    int CountryCount = 0;

    // Replaces the whole table (CountryCount follows); the indexes are rebuilt on next use.
    void fill(std::vector<TCountryEntry> table);
    // Replaces the whole table with its indexes, built where the table was read.
    void fill(std::vector<TCountryEntry> table, CountryIndexes indexes);

    // Indexes of the first entry with a given Prefix and a given Primary. They are built on
    // first use and rebuilt after every fill() (or a change of the table's size); code that
    // edits entries in place calls reindex().
    void reindex() const;
    int firstWithPrefix(const QString& prefix) const;
    int firstWithPrimary(const QString& primary) const;

private:
    void ensureIndexed() const;
    mutable CountryIndexes m_indexes;
    // Every fill counts one generation; the indexes remember the one they were built on.
    unsigned long long m_generation = 1;
    mutable unsigned long long m_indexedGeneration = 0;
    mutable std::size_t m_indexedSize = 0;
};

// Reads country-file text (Windows-1252 decoded) into entries, in file order, at most
// kCountryTableSize of them.
std::vector<TCountryEntry> ParseCountryFile(const QString& text);

// Whether a parsed table holds at least one country: an entry with a primary prefix and one of
// the seven continents.
bool HoldsCountry(const std::vector<TCountryEntry>& table);

// The country file as read from a program folder's Cfg folder: whether it was missing, its
// entries, whether they hold a country, and the dump Cfg/Result.csv to write when the one on
// disk differs (empty when it is up to date or the file holds no country). A file that cannot
// be read throws FileError. It writes nothing, so it may run on any thread; the dump is
// written by the load (the start-up clears leftover temporary files of the program folder
// meanwhile).
struct CountryFileRead {
    bool missing = false;       // no file there, or none that can be opened
    QString missingText;        // what the operator is told then: "File CTY_WT.DAT not found", or the real reason
    QString tooLarge;           // the file is larger than kCountryFileLimit: why it was not read
    bool holdsCountry = false;
    std::vector<TCountryEntry> table;
    CountryIndexes indexes; // of table, when it holds a country
    QByteArray dumpToWrite;
};
CountryFileRead ReadCountryFile(const QString& cfgDir);

// Starts reading the country file on a worker thread; the next LoadCountryFile takes its result
// (waiting for it when needed) instead of reading the file itself, with the same outcome.
void PreloadCountryFile(Program& prog);

// Loads the country file and writes the dump Cfg/Result.csv. When the file is missing,
// shows "File CTY_WT.DAT not found" (or why a file there cannot be used: a folder, a Cfg folder
// that cannot be read) and asks the program to end; returns false then. A file that yields no
// entity is reported ("CTY_WT.DAT holds no country"), as is one too large to be read; the
// program goes on with an empty table and the old dump is left as it is.
bool LoadCountryFile(Program& prog);
// The primary prefix of a callsign's entity: that of the first entry whose prefix is the
// longest one the callsign's part before any "/" starts with; empty when there is none.
QString CallToDXCC(const CountryData& country, const QString& call);
// The continent of the first entry whose primary prefix equals primary, or empty.
QString DXCCToContinent(const CountryData& country, const QString& primary);
// The first entry whose primary prefix equals primary (its name, continent and ADIF number),
// or nullptr.
const TCountryEntry* EntityOfPrimary(const CountryData& country, const QString& primary);
