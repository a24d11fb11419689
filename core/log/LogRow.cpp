/*
 * Builds check marks and picks a QSO cell's text and background colours from its column number,
 * the text colour also from its row's marks.
 */
#include "core/log/LogRow.h"
#include "core/MessageTexts.h"

QString ErrorMark(const QString& text)
{
    return QStringLiteral(" -") + text + QStringLiteral("-");
}

CellInk CellTextColour(int col, const QString& marks, const MessageTexts& msg)
{
    // An empty mark text never matches.
    auto has = [&](const QString& t) { return !t.isEmpty() && marks.contains(t); };
    // A mark turns only its own column blue: er_date colours column 1 and leaves column 3 black.
    if ((col == 8 && has(msg.er_mon_koru)) || (col == 14 && has(msg.er_son_koru)) || (col == 3 && has(msg.er_mode)) ||
        (col == 1 && has(msg.er_date)) || (col == 10 && has(msg.er_mon_locator)) ||
        (col == 16 && has(msg.er_son_locator)))
        return CellInk::Blue;
    if (col == 20)
        return CellInk::Red;
    return CellInk::Black;
}

unsigned CellBackColour(int col)
{
    if (col >= 6 && col <= 10)
        return 0xCCCCEE; // light lavender
    if (col >= 13 && col <= 18)
        return 0xCCFFCC; // light green
    return kGridBackground;
}
