/*
 * Counts the log's contacts per band, gathers the distinct prefixes and continents, and arranges
 * these tallies in two ways: as window cells and as positioned texts on printed pages.
 * ComputeStatsTallies passes once over the log and then over the sorted prefixes; both layout
 * functions take its result as plain values and paint nothing themselves. Text widths come in
 * through a callback, which keeps the page layout independent of any printer object.
 */
#include "core/stats/Statistics.h"
#include "core/Program.h"
#include "core/lookups/CountryTable.h"
#include "platform/Text.h"
#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

constexpr int kBandTextLen = 5;

} // namespace

StatsTallies ComputeStatsTallies(const LogTable& log, const CountryLookupFn& callToDXCC,
                                 const CountryLookupFn& dxccToContinent)
{
    StatsTallies t;
    t.qsoCount = std::max(0, log.qsoCount());

    // Maps a band text to its position in BandTally. The positions hold because the vector only
    // grows during the loop and is sorted after it.
    QHash<QString, int> bandIndex;
    QHash<QString, QString> prefixOfCall;
    QSet<QString> prefixes;
    for (int r = 1; r <= t.qsoCount; ++r) {
        // The cut comes before the count, so band cells that agree in their first five characters
        // share one entry.
        const QString band = log.cell(TLogColumn::band, r).left(kBandTextLen);
        if (!band.isEmpty()) {
            const auto it = bandIndex.constFind(band);
            if (it == bandIndex.cend()) {
                bandIndex.insert(band, int(t.BandTally.size()));
                t.BandTally.push_back({band, 1});
            } else {
                ++t.BandTally[std::size_t(*it)].count;
            }
        }

        const QString& call = log.cell(TLogColumn::His_Call, r);
        // A row without a callsign has already been counted in qsoCount and in its band; it only
        // adds no prefix.
        if (call.isEmpty())
            continue;
        auto known = prefixOfCall.constFind(call);
        // An empty answer is stored too, so a callsign without an entity is not looked up again on
        // its later rows.
        if (known == prefixOfCall.cend())
            known = prefixOfCall.insert(call, callToDXCC ? callToDXCC(call) : QString());
        if (!known->isEmpty())
            prefixes.insert(*known);
    }

    // The swapped operands give descending order, by text and not by number: "7" comes before
    // "14", and "14" before "10".
    std::sort(t.BandTally.begin(), t.BandTally.end(),
              [](const BandTallyEntry& a, const BandTallyEntry& b) { return b.band < a.band; });
    // A QSet has no defined order. Sorting here makes the list repeatable, and with it the
    // continent order, which follows the first prefix of each continent.
    t.DXCCList = QStringList(prefixes.cbegin(), prefixes.cend());
    std::sort(t.DXCCList.begin(), t.DXCCList.end());

    for (const QString& prefix : std::as_const(t.DXCCList)) {
        const QString cont = dxccToContinent ? dxccToContinent(prefix) : QString();
        if (!cont.isEmpty() && !t.ContinentList.contains(cont))
            t.ContinentList.append(cont);
    }
    return t;
}

StatsTallies ComputeStatsTallies(const Program& prog)
{
    return ComputeStatsTallies(
        prog.log, [&prog](const QString& call) { return CallToDXCC(prog.country, call); },
        [&prog](const QString& prefix) { return DXCCToContinent(prog.country, prefix); });
}

// ---- the window's grid ----

QString StatsGrid::cell(int col, int row) const
{
    if (row < 0 || row >= int(cells.size()) || col < 0 || col >= int(cells[std::size_t(row)].size()))
        return {};
    return cells[std::size_t(row)][std::size_t(col)];
}

namespace {

// Writes cells, growing the grid as they come, as the window's grid grows.
class GridWriter {
public:
    // Rows grow separately and may differ in length; m_columns keeps the widest so that grid() can
    // make them equal.
    void put(int col, int row, const QString& text)
    {
        if (row >= int(m_cells.size()))
            m_cells.resize(std::size_t(row) + 1);
        auto& line = m_cells[std::size_t(row)];
        if (col >= int(line.size()))
            line.resize(std::size_t(col) + 1);
        line[std::size_t(col)] = text;
        m_columns = std::max(m_columns, col + 1);
    }
    // A column that holds band texts.
    void narrow(int col)
    {
        // Flags are kept apart from the cells, so a column can be marked before anything is
        // written to it. grid() ignores marks beyond the last column.
        if (col >= int(m_narrow.size()))
            m_narrow.resize(std::size_t(col) + 1, false);
        m_narrow[std::size_t(col)] = true;
    }

    StatsGrid grid() const
    {
        StatsGrid g;
        g.columnCount = m_columns;
        g.rowCount = std::max(kStatsGridRows, int(m_cells.size()));
        g.cells.assign(std::size_t(g.rowCount), std::vector<QString>(std::size_t(g.columnCount)));
        // Each written row fits its target row, because m_columns is at least as large as the
        // longest one.
        for (std::size_t r = 0; r < m_cells.size(); ++r)
            std::copy(m_cells[r].begin(), m_cells[r].end(), g.cells[r].begin());
        g.columnWidths.assign(std::size_t(g.columnCount), kStatsDefaultColumnWidth);
        for (std::size_t c = 0; c < m_narrow.size() && c < g.columnWidths.size(); ++c)
            if (m_narrow[c])
                g.columnWidths[c] = kStatsBandColumnWidth;
        return g;
    }

private:
    std::vector<std::vector<QString>> m_cells;
    std::vector<bool> m_narrow;
    int m_columns = 1;
};

} // namespace

StatsGrid LayoutStatsGrid(const StatsTallies& t)
{
    GridWriter w;
    // The list lambda changes this row and leaves it on the row where the list stopped, so the
    // "row += 2" steps below depend on the calls being made in this order.
    int row = 1;
    // A heading and its count, then the items from column 2 on; with wrap, a row full up to
    // column 15 goes on at column 2 of the next row.
    auto list = [&](const QString& heading, const QString& count, const std::vector<QStringList>& items, bool wrap) {
        w.put(0, row, heading);
        w.put(1, row, count);
        int col = kStatsFirstListColumn;
        for (const QStringList& item : items) {
            for (const QString& text : item)
                w.put(col++, row, text);
            // Tested only after a whole item, so a band and its count are never split. Seven pairs
            // fill columns 2 to 15; col is then 16 and the row moves on at once, so seven bands
            // put "DXCC:" on row 4, while six put it on row 3.
            if (wrap && col > kStatsLastListColumn) {
                col = kStatsFirstListColumn;
                ++row;
            }
        }
    };
    auto singles = [](const QStringList& texts) {
        std::vector<QStringList> items;
        for (const QString& s : texts)
            items.push_back({s});
        return items;
    };

    std::vector<QStringList> bands;
    for (const BandTallyEntry& b : t.BandTally)
        bands.push_back({b.band + QStringLiteral("="), QString::number(b.count)});
    // Band texts stand in columns 2, 4, up to 14 with their counts between them; the eighth band
    // wraps to column 2 again, hence the modulo 7.
    for (std::size_t i = 0; i < bands.size(); ++i)
        w.narrow(kStatsFirstListColumn + 2 * int(i % 7));
    list(QStringLiteral("QSO :"), QString::number(t.qsoCount) + QStringLiteral(" ->"), bands, true);
    row += 2;
    list(QStringLiteral("DXCC:"), QString::number(t.DXCCList.size()) + QStringLiteral(" -> "), singles(t.DXCCList), true);
    row += 2;
    // Without wrapping, a long list widens the grid instead of taking another row.
    list(QStringLiteral("CONT:"), QString::number(t.ContinentList.size()) + QStringLiteral(" ->"),
         singles(t.ContinentList), false);
    return w.grid();
}

// ---- the printout ----

namespace {

// One piece of a list item: the text drawn and the text whose width moves the pen on.
struct Piece {
    QString drawn;
    // May be wider than the drawn text: a count drawn as "12" moves the pen by the width of "12
    // ", which makes the gap to the next pair.
    QString advance;
};
using Item = std::vector<Piece>;

class PrintLayout {
public:
    PrintLayout(int pageWidth, int pageHeight, const TextWidthFn& width)
        : m_width(width), m_W(pageWidth), m_L(pageHeight / 40), m_x0(pageWidth / 10)
    {
    }

    int x0() const { return m_x0; }
    int pageWidth() const { return m_W; }
    // Without a width function every text measures 0, so no list ever wraps.
    int width(const QString& s, int size = kStatsTextPointSize) const { return m_width ? m_width(s, size) : 0; }

    // Line numbers run on from page to page: line n of the whole printout.
    void draw(int x, int line, const QString& text, int size = kStatsTextPointSize)
    {
        const int page = (line - 1) / kStatsLinesPerPage;
        const int lineOnPage = (line - 1) % kStatsLinesPerPage + 1;
        if (page >= int(m_pages.size()))
            m_pages.resize(std::size_t(page) + 1);
        m_pages[std::size_t(page)].texts.push_back({x, lineOnPage * m_L, size, text});
    }

    // A heading at x0 on the line, then the items after it, going on under the first item on
    // the next lines when an item would cross the right margin. Returns the lines used.
    int list(int line, const QString& heading, const std::vector<Item>& items)
    {
        draw(m_x0, line, heading);
        const int left = m_x0 + width(heading);
        const int right = m_W - m_x0;
        int used = 1;
        int a = 0;
        for (const Item& item : items) {
            int visible = 0;
            // The last piece is measured without its trailing blanks, so the gap after an item
            // cannot push it to the next line.
            for (std::size_t i = 0; i < item.size(); ++i)
                visible += width(i + 1 < item.size() ? item[i].advance : text::TrimRight(item[i].drawn));
            // The first item of a line is placed even if it is too wide, as moving it down would
            // gain nothing. With a page width of 1000 the right limit is 900; for left 250, a 600
            // and an item 60 wide, the sum 910 starts a new line.
            if (a > 0 && left + a + visible > right) {
                a = 0;
                ++used;
                ++line;
            }
            for (const Piece& p : item) {
                draw(left + a, line, p.drawn);
                a += width(p.advance);
            }
        }
        return used;
    }

    std::vector<PrintedPage> pages() const { return m_pages; }

private:
    TextWidthFn m_width;
    // Page width, line step (a fortieth of the page height, rounded down) and side margin (a tenth
    // of the width).
    int m_W, m_L, m_x0;
    std::vector<PrintedPage> m_pages;
};

} // namespace

std::vector<PrintedPage> LayoutStatsPrintout(const StatsTallies& t, int qsoCount, const QString& ownRef,
                                             int pageWidth, int pageHeight, const TextWidthFn& textWidth)
{
    PrintLayout p(pageWidth, pageHeight, textWidth);
    const QString title = QStringLiteral("Statistics  ") + ownRef;
    p.draw((pageWidth - p.width(title, kStatsTitlePointSize)) / 2, 1, title, kStatsTitlePointSize);

    std::vector<Item> bands;
    for (const BandTallyEntry& b : t.BandTally) {
        const QString count = QString::number(b.count);
        bands.push_back({{b.band + QStringLiteral("="), b.band + QStringLiteral("=")}, {count, count + QStringLiteral("  ")}});
    }
    const int bandLines = p.list(3, QString::number(qsoCount) + QStringLiteral(" QSO:    "), bands);

    auto spaced = [](const QStringList& texts) {
        std::vector<Item> items;
        for (const QString& s : texts) {
            const QString drawn = s + QStringLiteral("   ");
            items.push_back({{drawn, drawn}});
        }
        return items;
    };
    const int dxccLine = 3 + bandLines + 1;
    const int prefixLines =
        p.list(dxccLine, QString::number(t.DXCCList.size()) + QStringLiteral(" DXCC =   "), spaced(t.DXCCList));
    p.list(dxccLine + prefixLines, QString::number(t.ContinentList.size()) + QStringLiteral(" CONT =    "),
           spaced(t.ContinentList));
    return p.pages();
}
