#include "core/log/CellTexts.h"
#include <QHashFunctions>
#include <algorithm>
#include <stdexcept>
#include <utility>

CellTexts::CellTexts()
{
    // Address space only: the list's pages are touched as blocks are added.
    m_blocks.reserve((std::size_t(kDeleted) >> kBlockBits) + 1);
    m_blocks.push_back(std::make_unique<Entry[]>(std::size_t(1) << kBlockBits));
    m_slots.assign(64, 0);
}

CellTexts::Id CellTexts::newId()
{
    if (!m_freeIds.empty()) {
        const Id id = m_freeIds.back();
        m_freeIds.pop_back();
        return id;
    }
    if (m_nextId == kDeleted)
        throw std::length_error("too many distinct texts in the log");
    const Id id = m_nextId++;
    if ((id >> kBlockBits) >= m_blocks.size())
        m_blocks.push_back(std::make_unique<Entry[]>(std::size_t(1) << kBlockBits));
    return id;
}

void CellTexts::grow()
{
    // Twice the slots when they fill up, the same number when freed slots are what fills them.
    std::size_t size = m_used * 4 > m_slots.size() ? m_slots.size() * 2 : m_slots.size();
    while ((m_used + kTextsAhead) * 2 > size)
        size *= 2;
    std::vector<Id> table(size, 0);
    const std::size_t mask = size - 1;
    for (Id id : m_slots) {
        if (id == 0 || id == kDeleted)
            continue;
        std::size_t i = entry(id).hash & mask;
        while (table[i] != 0)
            i = (i + 1) & mask;
        table[i] = id;
    }
    m_slots.swap(table);
    m_deleted = 0;
}

void CellTexts::makeRoomAhead()
{
    if (roomRunsShort())
        grow();
}

namespace {
QString Owned(QStringView view)
{
    return view.toString();
}
const QString& Owned(const QString& text)
{
    return text;
}
} // namespace

template <typename Text>
CellTexts::Id CellTexts::holdText(QStringView view, const Text& text)
{
    if (view.isEmpty())
        return kEmpty;
    const auto hash = std::uint32_t(qHash(view));
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = hash & mask;
    std::size_t freed = m_slots.size(); // the first freed slot on the way, to be used again
    for (;; i = (i + 1) & mask) {
        const Id id = m_slots[i];
        if (id == 0)
            break;
        if (id == kDeleted) {
            if (freed == m_slots.size())
                freed = i;
            continue;
        }
        Entry& e = entry(id);
        if (e.hash == hash && QStringView(e.text) == view) {
            ++e.count;
            return id;
        }
    }
    const Id id = newId();
    Entry& e = entry(id);
    e.text = Owned(text);
    e.count = 1;
    e.hash = hash;
    if (freed != m_slots.size()) {
        m_slots[freed] = id;
        --m_deleted;
    } else {
        m_slots[i] = id;
    }
    ++m_used;
    if ((m_used + m_deleted) * 2 > m_slots.size())
        grow();
    return id;
}

CellTexts::Id CellTexts::hold(QStringView text)
{
    return holdText(text, text);
}

CellTexts::Id CellTexts::hold(const QString& text)
{
    // A new text shares the given one's characters.
    return holdText(QStringView(text), text);
}

void CellTexts::drop(Id id)
{
    if (id == kEmpty)
        return;
    Entry& e = entry(id);
    if (--e.count > 0)
        return;
    if (m_pins.load(std::memory_order_acquire) > 0) {
        // Still findable by its text: a cell that takes it again holds it as before.
        m_unheld.push_back(id);
        return;
    }
    if (!m_unheld.empty()) {
        // A text may have been let go, held again and let go again meanwhile.
        std::vector<Id> unheld = std::exchange(m_unheld, {});
        std::sort(unheld.begin(), unheld.end());
        unheld.erase(std::unique(unheld.begin(), unheld.end()), unheld.end());
        for (Id other : unheld)
            if (entry(other).count == 0 && other != id)
                release(other);
    }
    release(id);
}

void CellTexts::release(Id id)
{
    Entry& e = entry(id);
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = e.hash & mask;
    while (m_slots[i] != id)
        i = (i + 1) & mask;
    m_slots[i] = kDeleted;
    ++m_deleted;
    --m_used;
    e.text = QString();
    m_freeIds.push_back(id);
}
