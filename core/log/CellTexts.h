// The distinct texts of the log's cells, each held once: a cell holds the number of its text.
// Most texts repeat from row to row (dates, modes, bands, the station, references, reports),
// so the log takes little more than its distinct texts.
#pragma once
#include <QString>
#include <QStringView>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class CellTexts {
public:
    using Id = std::uint32_t;
    // The empty text; it is always there and never counted.
    static constexpr Id kEmpty = 0;

    CellTexts();
    CellTexts(const CellTexts&) = delete;
    CellTexts& operator=(const CellTexts&) = delete;

    // The text of an id held by some cell. The reference stays valid while the text is held.
    const QString& text(Id id) const { return m_blocks[id >> kBlockBits][id & kBlockMask].text; }
    // The id of a text, held once more (added when it is new).
    Id hold(QStringView text);
    Id hold(const QString& text);
    // One more holder of an id already held.
    void holdAgain(Id id)
    {
        if (id != kEmpty)
            ++entry(id).count;
    }
    // One holder less; a text no cell holds goes.
    void drop(Id id);
    // Whether the next few hundred new texts would have the index of the texts built again
    // (a long log's index takes milliseconds); makeRoomAhead builds it bigger now.
    bool roomRunsShort() const { return (m_used + m_deleted + kTextsAhead) * 2 > m_slots.size(); }
    void makeRoomAhead();
    // How many distinct texts are held.
    std::size_t size() const { return m_used; }

    // While a copy of the log's rows is read on another thread, no text goes and no id is
    // given to another text: a text no cell holds any more stays until the last copy is let
    // go (it goes at the next drop after that). text() may then be called on that thread for
    // the ids the copy holds, while this thread goes on holding and dropping texts.
    // pin() is called on the thread that holds and drops; unpin() on any thread.
    void pin() { m_pins.fetch_add(1, std::memory_order_relaxed); }
    void unpin() { m_pins.fetch_sub(1, std::memory_order_release); }

private:
    static constexpr int kBlockBits = 12;
    static constexpr Id kBlockMask = (Id(1) << kBlockBits) - 1;
    static constexpr Id kDeleted = ~Id(0); // a slot whose text went
    static constexpr std::size_t kTextsAhead = 512;

    struct Entry {
        QString text;
        std::uint32_t count = 0;
        std::uint32_t hash = 0;
    };
    Entry& entry(Id id) { return m_blocks[id >> kBlockBits][id & kBlockMask]; }
    template <typename Text>
    Id holdText(QStringView view, const Text& text);
    Id newId();
    // Builds the index again with twice the slots (when the texts fill them) or as many (when
    // texts that went fill them); with more when that leaves less than room for kTextsAhead.
    void grow();
    void release(Id id);

    // Entries in blocks that never move: a text's reference stays where it is. The list of
    // blocks never moves either (room for every id is reserved), so another thread may read
    // it while a block is added.
    std::vector<std::unique_ptr<Entry[]>> m_blocks;
    std::atomic<int> m_pins{0};
    std::vector<Id> m_unheld; // texts no cell holds, kept while the texts were pinned
    Id m_nextId = 1;
    std::vector<Id> m_freeIds;
    // Open addressing by hash: each slot holds an id, 0 for a free slot, kDeleted for one freed.
    std::vector<Id> m_slots;
    std::size_t m_used = 0;
    std::size_t m_deleted = 0;
};
