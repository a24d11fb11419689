// The country table: entities and their prefixes, loaded from Cfg/CTY_WT.DAT.
#pragma once
#include <QString>
#include <vector>

class Program;

struct TCountryEntry {
    QString Prefix;  // one prefix (alias) of the entity, zone marks removed; at most 10 characters
    QString Primary; // the entity's primary prefix; at most 6
    QString Cont;    // continent abbreviation; at most 2
    QString Name;    // entity name; at most 30
    QString ADIF;    // ADIF entity number as text; at most 4
};

struct CountryData {
    std::vector<TCountryEntry> CountryTable; // in file order
    int CountryCount = 0;
};

// Loads the country file and writes the dump Cfg/Result.csv. When the file is missing,
// shows "File CTY_WT.DAT not found" and asks the program to end; returns false then.
bool LoadCountryFile(Program& prog);
// The primary prefix of a callsign's entity, or empty.
QString CallToDXCC(const Program& prog, const QString& call);
// The continent of the first entry whose primary prefix equals primary, or empty.
QString DXCCToContinent(const Program& prog, const QString& primary);
// The first entry whose primary prefix equals primary (its name, continent and ADIF number),
// or nullptr.
const TCountryEntry* EntityOfPrimary(const Program& prog, const QString& primary);
