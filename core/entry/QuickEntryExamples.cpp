/*
 * Builds the table of quick-entry examples by running each sample line through ParseEntryLine, so
 * the results shown are those the parser really gives. The headings and the cells of a row are
 * listed separately and must keep the same column order. A change to the parser's rules shows up
 * here without editing the samples.
 */
#include "core/entry/QuickEntryExamples.h"
#include "core/entry/EntryParser.h"

const std::array<QuickEntryExample, 12> kQuickEntryExamples = {{
    {"Q0ZUK/P", "CW"},
    {"Q0ZUK/P $F/AM-330", "CW"},
    {"Q0ZUK/P 5 $F/AM-330", "CW"},
    {"Q0ZUK/P 5 4 $F/AM-330", "CW"},
    {"Q0ZUK/P 44 55 !KM47bd", "CW"},
    {"Q0ZUK/P $F/AM-340 3 5", "CW"},
    {"Q0ZUK/P 2 $F/AM-340 6", "CW"},
    {"", ""},
    {"Q0ZUK/P 4 5", "SSB"},
    {"Q0ZUK/P 39 4 $F/AM-330", "SSB"},
    {"Q0ZUK/P", "SSB"},
    {"Q0ZUK/P *FFF-123", "SSB"},
}};

std::array<QString, kExampleColumns> ExampleHeaders()
{
    return {QStringLiteral("   Saisie"), QString(),          QStringLiteral("   Call"),
            QStringLiteral("   RSTS"),   QStringLiteral("   RSTR"), QStringLiteral(" Son KORU"),
            QStringLiteral(" Mode"),     QStringLiteral(" Gridsquare"), QStringLiteral(" WFF")};
}

std::vector<ExampleRow> QuickEntryExampleRows()
{
    const QString lead0 = QStringLiteral("   ");
    const QString lead = QStringLiteral("  ");
    // A cell of columns 2 to 7: the table's two blanks before a value, nothing when empty.
    auto value = [&](const QString& s) { return s.isEmpty() ? QString() : lead + s; };

    std::vector<ExampleRow> rows;
    for (const QuickEntryExample& e : kQuickEntryExamples) {
        ExampleRow row;
        const QString line = QString::fromLatin1(e.line);
        // The empty example leaves its row blank, which separates the CW samples from the SSB
        // ones.
        if (!line.isEmpty()) {
            const QString mode = QString::fromLatin1(e.mode);
            EntryParse p;
            // No summit look-up is passed, so "$" samples show their reference but no locator. The
            // error code this sets is not read here.
            ParseEntryLine(p, line, mode, {});
            row = {lead0 + line,        QStringLiteral("--->"),  value(p.EntryCall),
                   value(p.EntryRSTSent), value(p.EntryRSTRcvd), value(p.EntryHisRef),
                   value(mode),         value(p.EntryHisLocator), p.EntrySigInfo};
        }
        rows.push_back(row);
    }
    return rows;
}
