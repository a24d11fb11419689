// Duplicate marking and the callsign reduction used for names.
#pragma once
#include "core/log/LogTable.h"
#include <QString>
#include <cstddef>
#include <vector>

// Marks repeated QSOs of the log in column 20.
void MarkDupes(LogTable& log);
// The callsign reduced for the names file.
QString BaseCallsign(const QString& call);

// Marks duplicates as MarkDupes does, remembering what it has seen: while the rows it has
// checked keep their places, their key columns and their marks, a later call checks only the
// rows added since (a QSO appended by a commit costs the same on any log). Any other change
// to those rows (an edit, a deletion, a sort, an import, a load) makes the next call a full
// pass again.
class DupeMarker : private LogTable::Observer {
public:
    explicit DupeMarker(LogTable& log);
    ~DupeMarker() override;
    DupeMarker(const DupeMarker&) = delete;
    DupeMarker& operator=(const DupeMarker&) = delete;

    // Gives the log exactly the marks of MarkDupes.
    void mark();

private:
    void rowWritten(int row, int col) override;
    void rowsRestructured() override;
    void forget();
    // Whether an earlier checked row has row r's key; adds r to the table when none has.
    bool seenBefore(int r);
    // Whether a checked row has row r's key.
    bool seen(int r) const;
    std::size_t slotOf(int r) const;

    LogTable& m_log;
    // The rows checked so far (1 .. m_next - 1), one per key: the row of its first QSO.
    // They stand in an open-addressing table of row numbers (0, the header's, marks a free slot);
    // an empty table has not been filled yet.
    std::vector<int> m_slots;
    std::size_t m_count = 0;
    int m_next = 1;
    bool m_marking = false;
};
