/*
 * Turns the typed line into a callsign, reports and references, and works out the distance and
 * bearing shown while typing. ParseZoomEntry writes its results into the caller's EntryParse: it
 * puts in the mode's default reports first, then lets words 1 to 4 replace them or set an error
 * code. ComputeZoomLiveView changes no entry state; it hands back optional values, where an unset
 * one means "leave as is" and a set but empty one means "clear". Both get a summit's locator
 * through the function passed in, which may be empty.
 */
#include "core/entry/ZoomParser.h"
#include "core/lookups/Locator.h"
#include "platform/Text.h"

namespace {

// Compares character codes, so only ASCII digits within the given bounds pass, not the digits of
// other scripts.
bool IsDigit(QChar c, char from, char to)
{
    return c.unicode() >= char16_t(from) && c.unicode() <= char16_t(to);
}

// A report word of one or two characters: the report it stands for, or empty when invalid.
QString ZoomReport(const QString& w, bool cwClass)
{
    // "7" gives "579" in the CW class and "79" otherwise.
    if (w.size() == 1 && IsDigit(w.at(0), '1', '9'))
        return cwClass ? QStringLiteral("5") + w + QStringLiteral("9") : w + QStringLiteral("9");
    if (w.size() == 2 && IsDigit(w.at(0), '0', '9') && IsDigit(w.at(1), '0', '9')) {
        // "57" gives 57 and passes, becoming "579" in the CW class; "08" gives 8 and "60" gives
        // 60, both outside the range.
        const int v = (w.at(0).unicode() - u'0') * 10 + (w.at(1).unicode() - u'0');
        if (v >= 11 && v <= 59)
            return cwClass ? w + QStringLiteral("9") : w;
    }
    return {};
}

} // namespace

bool IsZoomCwClassMode(const QString& modeText)
{
    // The comparison is exact and case-sensitive: "cw" is not in the class.
    return modeText == QLatin1String("CW") || modeText == QLatin1String("RTTY") || modeText == QLatin1String("PSK");
}

QString ZoomDefaultReport(const QString& modeText)
{
    if (IsZoomCwClassMode(modeText))
        return QStringLiteral("599");
    if (modeText == QLatin1String("FM") || modeText == QLatin1String("SSB"))
        return QStringLiteral("59");
    return {};
}

void ParseZoomEntry(EntryParse& p, const QString& line, const QString& modeText, const SummitLocatorFn& summitLocator)
{
    SplitEntryWords(p, line, 4);

    const bool cwClass = IsZoomCwClassMode(modeText);
    p.EntryRSTSent = ZoomDefaultReport(modeText);
    p.EntryRSTRcvd = p.EntryRSTSent;
    // The code is reset only here, and a later faulty word overwrites an earlier one: "!" in word
    // 1 sets 11, then "60" in word 3 leaves 23.
    p.EntryErrorCode = 0;

    const TL_D& w1 = p.EntryWords[0];
    if (!w1.Text.isEmpty()) {
        p.EntryCall = text::UpperAscii(w1.Text);
        if (p.EntryCall.contains(u'!') || p.EntryCall.contains(u'$')) {
            p.EntryCall.clear();
            p.EntryErrorCode = 11;
        } else if (const int code = OverlongValueCode(QChar(), p.EntryCall, 1)) {
            p.EntryErrorCode = code;
        }
    }

    const QString toneReport = cwClass ? QStringLiteral("599") : QStringLiteral("59");
    for (int k = 2; k <= 4; ++k) {
        // A reference, so the upper-casing below changes the word stored in p; word 4 keeps its
        // case.
        TL_D& w = p.EntryWords[size_t(k - 1)];
        if (k <= 3)
            w.Text = text::UpperAscii(w.Text);
        if (w.Text.isEmpty())
            continue;
        const QChar first = w.Text.at(0);
        const QString rest = w.Text.mid(1);
        if (first == u'$') {
            p.EntryHisRef = rest;
            const int overlong = OverlongValueCode(first, rest, k);
            // An overlong reference is not looked up; like an unknown summit it leaves the locator
            // empty, which gives 12 for word 2.
            p.EntryHisLocator = summitLocator && !overlong ? summitLocator(rest) : QString();
            if (p.EntryHisLocator.isEmpty())
                p.EntryErrorCode = 10 + k;
        } else if (first == u'!') {
            // Stored before the check, so a refused locator still stands in p beside its error
            // code.
            p.EntryHisLocator = rest;
            if (!IsValidLocator(rest) || OverlongValueCode(first, rest, k))
                p.EntryErrorCode = 40 + k;
        } else if (first == u'*') {
            p.EntrySigInfo = rest;
            if (const int code = OverlongValueCode(first, rest, k))
                p.EntryErrorCode = code;
        } else if (k <= 3 && w.Text.size() <= 2) {
            const QString report = ZoomReport(w.Text, cwClass);
            if (report.isEmpty()) {
                p.EntryErrorCode = 20 + k;
            } else if (k == 2) {
                p.EntryRSTSent = report;
                // A sent report also resets the received one, which matters in modes without a
                // default: "5" in word 2 then gives "59" both ways. Word 3 runs later and can
                // still replace it.
                p.EntryRSTRcvd = toneReport;
            } else {
                p.EntryRSTRcvd = report;
            }
        }
        // Longer report words, and anything else in word 4, are ignored.
    }
}

ZoomLiveView ComputeZoomLiveView(const QString& line, QChar key, const QString& ownLocator,
                                 const SummitLocatorFn& summitLocator)
{
    ZoomLiveView v;
    // The word after the first mark in the line with the key added: the text up to its first
    // blank, or the whole rest upper-cased when it holds no blank.
    auto wordAfter = [&](QChar mark) {
        QString t = line + key;
        t = t.mid(t.indexOf(mark) + 1);
        const int blank = int(t.indexOf(u' '));
        return blank >= 0 ? t.left(blank) : text::UpperAscii(t);
    };
    auto compute = [&](const QString& hisLocator) {
        const QString own = text::UpperAscii(ownLocator);
        const QString his = text::UpperAscii(hisLocator);
        v.qrb = LocatorDistanceText(own, his);
        v.qtf = LocatorBearingText(own, his);
        if (!v.qrb->isEmpty())
            v.qrbBox = *v.qrb;
        if (!v.qtf->isEmpty())
            v.qtfBox = *v.qtf + QStringLiteral("°");
    };

    // Tests the text before the key, so a mark being typed right now shows nothing yet. "!" takes
    // precedence over "$".
    if (line.contains(u'!')) {
        const QString w = wordAfter(u'!');
        if (!IsValidLocator(w))
            return v;
        if (ownLocator.isEmpty()) {
            v.qrb = QString();
            v.qtf = QString();
        } else {
            compute(w);
        }
    } else if (line.contains(u'$')) {
        const QString w = wordAfter(u'$');
        // Set even when nothing is found, so an earlier summit's locator does not linger.
        v.hisLocator = summitLocator ? summitLocator(w) : QString();
        if (!v.hisLocator->isEmpty() && !ownLocator.isEmpty()) {
            compute(*v.hisLocator);
        } else {
            v.qrbBox = QString();
            v.qtfBox = QString();
        }
    }
    return v;
}
