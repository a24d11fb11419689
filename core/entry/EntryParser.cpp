/*
 * Turns a typed entry line into the fields of a contact in an EntryParse, and works out what to
 * show while the line is still being typed. ParseEntryLine first calls SplitEntryWords, which
 * empties the earlier results, then sets default reports that typed words may replace. A fault
 * does not stop the parse: it writes EntryErrorCode with the kind in the tens and the word number
 * in the units, which ErrorSoundName and ErrorWordIndex take apart. ComputeEntryLiveView works on
 * the line alone and hands its changes back to the caller.
 */
#include "core/entry/EntryParser.h"
#include "core/lookups/Locator.h"
#include "platform/Text.h"
#include <optional>

namespace {

const QString kBlank = QStringLiteral(" ");

// A decimal whole number with an optional sign and nothing else.
std::optional<int> DecimalValue(const QString& w)
{
    int i = 0;
    bool negative = false;
    if (!w.isEmpty() && (w.at(0) == u'+' || w.at(0) == u'-')) {
        negative = w.at(0) == u'-';
        i = 1;
    }
    if (i >= w.size())
        return std::nullopt;
    int v = 0;
    for (; i < w.size(); ++i) {
        const char16_t c = w.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        v = v * 10 + (c - u'0');
    }
    return negative ? -v : v;
}

// The report a short-hand word stands for, or the error kind (20 invalid value, 30 bad length).
struct Report {
    QString text;
    int errorKind = 0;
};

// In the CW class "5" becomes "559", "45" becomes "459" and "599" stays as it is; for phone "5"
// becomes "55", "45" stays and three characters are an invalid value.
Report ReadReport(const QString& w, bool cwClass)
{
    const int len = int(w.size());
    if (len < 1 || len > 3)
        return {{}, 30};
    // The length is checked first because DecimalValue does not guard against overflow. A signed
    // word does parse but ends as invalid: "+5" is 5, below the 11 that two characters need.
    const std::optional<int> v = DecimalValue(w);
    if (!v)
        return {{}, 20};
    switch (len) {
    case 1:
        if (*v >= 1 && *v <= 9)
            return {cwClass ? QStringLiteral("5") + w + QStringLiteral("9") : QStringLiteral("5") + w};
        break;
    case 2:
        if (*v >= 11 && *v <= 59)
            return {cwClass ? w + QStringLiteral("9") : w};
        break;
    default: // 3 characters: readability, strength and tone; phone reports have no tone
        if (cwClass && *v / 10 >= 11 && *v / 10 <= 59 && *v % 10 >= 1 && *v % 10 <= 9)
            return {w};
        break;
    }
    return {{}, 20};
}

} // namespace

bool IsCwClassMode(const QString& category)
{
    return category == QLatin1String("CW") || category == QLatin1String("DATA");
}

QString DefaultReport(const QString& category)
{
    if (IsCwClassMode(category))
        return QStringLiteral("599");
    for (const char* m : {"FM", "SSB", "AM", "OTHER"})
        if (category == QLatin1String(m))
            return QStringLiteral("59");
    // Reports left empty here can still be filled at commit, by EmptyReportDefault.
    return {};
}

void SplitEntryWords(EntryParse& p, const QString& line, int wordCount)
{
    p.EntryCall.clear();
    p.EntryRSTRcvd.clear();
    p.EntryRSTSent.clear();
    p.EntryHisRef.clear();
    p.EntryHisLocator.clear();
    p.EntrySigInfo.clear();
    // The added blank makes indexOf find an end for the last word too; once the line is used up,
    // the remaining words come out empty.
    QString s = text::TrimLeft(line) + kBlank;
    int start = 0;
    for (int k = 0; k < wordCount && k < int(p.EntryWords.size()); ++k) {
        TL_D& w = p.EntryWords[size_t(k)];
        w = TL_D{};
        const int blank = int(s.indexOf(u' '));
        w.Text = s.left(blank);
        w.Len = int(w.Text.size());
        w.Start = start;
        // One blank is counted per word however many were typed, so "Q0ZUK/P  5 4" gives the
        // starts 0, 8 and 10, as in the line from RebuildEntryLine.
        start += w.Len + 1;
        s = text::Trim(s.mid(blank + 1)) + kBlank;
    }
}

int OverlongValueCode(QChar mark, const QString& value, int wordNo)
{
    if (mark == u'$' || mark == u'*')
        return value.size() > kWorkReferenceCapacity ? 10 + wordNo : 0;
    if (mark == u'!')
        return value.size() > kWorkLocatorCapacity ? 40 + wordNo : 0;
    return value.size() > kWorkCallCapacity ? 11 : 0;
}

void ParseEntryLine(EntryParse& p, const QString& line, const QString& category, const SummitLocatorFn& summitLocator)
{
    SplitEntryWords(p, line, int(p.EntryWords.size()));

    const bool cwClass = IsCwClassMode(category);
    p.EntryRSTSent = DefaultReport(category);
    p.EntryRSTRcvd = p.EntryRSTSent;
    p.EntryErrorCode = 0;
    bool sentGiven = false;

    const TL_D& w1 = p.EntryWords[0];
    if (!w1.Text.isEmpty()) {
        p.EntryCall = text::UpperAscii(w1.Text);
        // A call holding one of these marks is emptied as well as coded; an overlong one keeps its
        // text and only sets the code.
        if (p.EntryCall.contains(u'!') || p.EntryCall.contains(u'$')) {
            p.EntryCall.clear();
            p.EntryErrorCode = 11;
        } else if (const int code = OverlongValueCode(QChar(), p.EntryCall, 1)) {
            p.EntryErrorCode = code;
        }
    }

    // "$" summit, "!" locator, "*" WWFF reference; wordNo is the number the codes carry.
    auto referenceWord = [&](const QString& w, int wordNo) {
        // Needs a non-empty word; both callers test for that first.
        const QChar first = w.at(0);
        const QString rest = w.mid(1);
        if (first == u'$') {
            p.EntryHisRef = rest;
            const int overlong = OverlongValueCode(first, rest, wordNo);
            // An overlong reference is not looked up. Without a look-up function, or when nothing
            // is found, the locator is emptied, even one set by an earlier "!" word, and the word
            // counts as faulty.
            p.EntryHisLocator = summitLocator && !overlong ? summitLocator(rest) : QString();
            if (p.EntryHisLocator.isEmpty())
                p.EntryErrorCode = 10 + wordNo;
            return true;
        }
        if (first == u'!') {
            p.EntryHisLocator = rest;
            if (!IsValidLocator(rest) || OverlongValueCode(first, rest, wordNo))
                p.EntryErrorCode = 40 + wordNo;
            return true;
        }
        if (first == u'*') {
            p.EntrySigInfo = rest;
            if (const int code = OverlongValueCode(first, rest, wordNo))
                p.EntryErrorCode = code;
            return true;
        }
        return false;
    };

    for (int k = 2; k <= 4; ++k) {
        TL_D& w = p.EntryWords[size_t(k - 1)];
        if (w.Text.isEmpty())
            continue;
        // Words 4 and 5 keep their case: "!KM47bd" as word 4 stores "KM47bd".
        if (k <= 3)
            w.Text = text::UpperAscii(w.Text);
        if (referenceWord(w.Text, k))
            continue;
        const Report r = ReadReport(w.Text, cwClass);
        if (r.errorKind) {
            // "70" as word 3 gives 20 + 3 = 23.
            p.EntryErrorCode = r.errorKind + k;
            continue;
        }
        // The first plain report among words 2 and 3 is the sent one; word 4 is the received one
        // in any case. In CW, "Q0ZUK/P $F/AM-340 3 5" gives 539 sent and 559 received.
        if (k == 2) {
            p.EntryRSTSent = r.text;
            // A category without a default report still gets "59" received once a sent report is
            // typed.
            p.EntryRSTRcvd = cwClass ? QStringLiteral("599") : QStringLiteral("59");
            sentGiven = true;
        } else if (k == 3) {
            if (sentGiven)
                p.EntryRSTRcvd = r.text;
            else
                p.EntryRSTSent = r.text;
        } else {
            p.EntryRSTRcvd = r.text;
        }
    }

    // Word 5 counts only as a reference; its faults carry the number of word 4.
    const QString& w5 = p.EntryWords[4].Text;
    if (!w5.isEmpty())
        referenceWord(w5, 4);
}

// Word 5 is dropped. Words 2 and 3 come back in upper case, the callsign as it was typed.
QString RebuildEntryLine(const EntryParse& p)
{
    QString s;
    for (int k = 0; k < 4; ++k)
        s += p.EntryWords[size_t(k)].Text + kBlank;
    return s;
}

QString ErrorSoundName(int code)
{
    switch (code / 10) {
    case 1:
        return code == 11 ? QStringLiteral("Er_CALL.wav") : QStringLiteral("Er_S2S.wav");
    case 2:
    case 3:
        return QStringLiteral("Er_RST.wav");
    case 4:
        return QStringLiteral("Er_LOC.wav");
    default:
        return {};
    }
}

// Code 43 gives index 2, an entry of EntryWords whose Start and Len locate the word in the rebuilt
// line. A code without a word number from 1 to 4 falls back to the first word.
int ErrorWordIndex(int code)
{
    const int word = code % 10;
    return word >= 1 && word <= 4 ? word - 1 : 0;
}

EntryLiveView ComputeEntryLiveView(const QString& line, const QString& ownLocator, const SummitLocatorFn& summitLocator)
{
    EntryLiveView v;
    // The word after the first mark: up to its first blank, without the first carriage return.
    auto wordAfter = [&](QChar mark) {
        QString t = line.mid(line.indexOf(mark) + 1);
        const int cr = int(t.indexOf(u'\r'));
        if (cr >= 0)
            t.remove(cr, 1);
        const int blank = int(t.indexOf(u' '));
        return text::UpperAscii(blank >= 0 ? t.left(blank) : t);
    };
    auto show = [&](const QString& hisLocator) {
        const QString own = text::UpperAscii(ownLocator);
        const QString his = text::UpperAscii(hisLocator);
        v.boxes = EntryLiveView::Boxes::Show;
        v.qrb = LocatorDistanceText(own, his);
        v.qtf = LocatorBearingText(own, his);
    };

    // "!" takes precedence over "$". While the locator is not yet valid, boxes stays Unchanged.
    if (line.contains(u'!')) {
        const QString locator = wordAfter(u'!');
        if (IsValidLocator(locator)) {
            if (!ownLocator.isEmpty())
                show(locator);
            else
                v.boxes = EntryLiveView::Boxes::Clear;
        }
    } else if (line.contains(u'$')) {
        const QString ref = wordAfter(u'$');
        // Set even when the look-up finds nothing, so that the caller can tell an empty result
        // from no look-up.
        v.hisLocatorSet = true;
        v.hisLocator = summitLocator ? summitLocator(ref) : QString();
        if (!v.hisLocator.isEmpty() && !ownLocator.isEmpty())
            show(v.hisLocator);
        else
            v.boxes = EntryLiveView::Boxes::Clear;
    } else {
        const QString on = QStringLiteral(" ON ");
        // "Q0ZUK/P ON F" becomes "Q0ZUK/P $F". The new line holds a "$", so the next call takes
        // the branch above and does not replace again.
        const int at = int(line.indexOf(on));
        if (at >= 0) {
            v.lineReplaced = true;
            v.newLine = line.left(at) + QStringLiteral(" $") + line.mid(at + on.size());
        }
    }
    return v;
}
