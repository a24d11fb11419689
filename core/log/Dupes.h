// Duplicate marking and the callsign reduction used for names.
#pragma once
#include "core/log/LogTable.h"
#include "core/log/OnceLater.h"
#include <QString>
#include <cstddef>
#include <future>
#include <memory>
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

    // From now on, once a full pass is needed again (rows removed, reordered, replaced or
    // rewritten: a sort, a deletion, a clean-up, an import, an edit), the rows are checked
    // again on a worker thread from a copy of the log as soon as the event loop runs; the next
    // mark() takes that check instead of a full pass (waiting for what is left of it). The
    // marks are the same.
    void checkAheadAfterRestructuring();

    // The rows checked, one per key: the row of its first QSO, in an open-addressing table of
    // row numbers (0, the header's, marks a free slot); an empty table has not been filled yet.
    struct KeyTable {
        std::vector<int> byKey;
        std::size_t count = 0;
    };
    // A check of rows 1 .. next - 1 and which of them repeat an earlier row's key.
    struct Checked {
        KeyTable table;
        int next = 1;
        std::vector<int> repeated;
    };

private:
    void rowWritten(int row, int col) override;
    void rowsRestructured() override;
    void forget();
    void scheduleCheckAhead();
    void checkAhead();

    LogTable& m_log;
    // The rows checked so far (1 .. m_next - 1).
    KeyTable m_table;
    int m_next = 1;
    bool m_marking = false;

    // The check of a copy of the log under way, and the first row it does not check: a change of
    // a key or a mark above that row makes it worthless.
    bool m_aheadOn = false;
    std::future<Checked> m_ahead;
    int m_aheadNext = 0;
    // The copy is taken once the change is over.
    OnceLater m_checkAhead{[this] { checkAhead(); }};
};
