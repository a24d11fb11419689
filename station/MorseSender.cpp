// The Morse sender: macros, keying of characters and texts on the lines.
#include "station/MorseSender.h"
#include "station/EntryClock.h"
#include "platform/KeyLines.h"
#include "platform/Text.h"

// Copies plain text up to each "$" and then handles the word there. "DE $MYCALL K" gives "DE ",
// the callsign, then " K".
QString ExpandCwMacros(const QString& text, const CwMacroValues& values)
{
    QString out;
    int i = 0;
    while (i < text.size()) {
        const int dollar = text.indexOf(u'$', i);
        if (dollar < 0) {
            out += text.mid(i);
            break;
        }
        out += text.mid(i, dollar - i);
        // Only a blank ends a macro, so "$NAME," matches nothing and is sent as written.
        int end = text.indexOf(u' ', dollar);
        if (end < 0)
            end = text.size();
        const QString word = text.mid(dollar, end - dollar);
        if (word == QLatin1String("$MYCALL")) {
            out += values.myCall;
        } else if (word == QLatin1String("$LOGGEDCALL") || word == QLatin1String("$HISCALL")) {
            const int blank = values.entryLine.indexOf(u' ');
            out += blank < 0 ? values.entryLine : values.entryLine.left(blank);
        } else if (word == QLatin1String("$NAME")) {
            out += values.selectedName;
        } else if (word == QLatin1String("$REF")) {
            // " AB-12-3 " becomes "AB12-3": only the first dash goes.
            QString ref = text::Trim(values.ownRef);
            const int dash = ref.indexOf(u'-');
            if (dash >= 0)
                ref.remove(dash, 1);
            out += ref;
        } else {
            out += word;
        }
        // Goes on at the blank itself, which the next round copies. The word holds at least its
        // "$", so the loop always advances.
        i = end;
    }
    return out;
}

MorseSender::MorseSender(KeyLines& lines, MonotonicClock& clock, bool& stopFlag)
    : m_lines(lines), m_monotonic(clock), m_stop(stopFlag)
{
}

void MorseSender::Compute_CW_timing(const QString& speedText, const QString& weightText)
{
    // The :: selects the free function instead of this member. If it throws, the assignment never
    // happens and the old timing stays.
    m_timing = ::Compute_CW_timing(speedText, weightText);
}

void MorseSender::wait(int ms)
{
    Timer_ZUK timer(m_monotonic);
    timer.Start();
    // ms must not be negative: the cast would turn -1 into a wait of 4294967295.
    timer.Wait(static_cast<std::uint32_t>(ms));
    timer.Stop();
}

void MorseSender::pump()
{
    if (m_pump)
        m_pump();
}

void MorseSender::dropLines() noexcept
{
    // Each line has its own try, so a failure on RTS still lets DTR drop. Nothing escapes, and the
    // caller can rethrow the first error.
    try {
        m_lines.setRts(false);
    } catch (...) {
    }
    try {
        m_lines.setDtr(false);
    } catch (...) {
    }
}

void MorseSender::Send_CW_char(QChar c)
{
    pump();
    // Tested after the pump, whose events may just have set the flag. It is not cleared here, so
    // Send_CW_text sees it on its next turn.
    if (m_stop)
        return;
    const QString pattern = CW_PatternOf(text::UpperAscii(QString(c)).at(0));
    if (pattern.isEmpty())
        return;
    m_pattern = pattern;
    try {
        for (QChar element : pattern) {
            // This is a mark in the pattern, not the letter E: it waits the word gap and skips the
            // letter gap below.
            if (element == u'E') {
                wait(m_timing.CW_word_gap_ms);
                return;
            }
            m_lines.setRts(true);
            m_lines.setDtr(true);
            wait(element == u'P' ? m_timing.CW_dot_ms : m_timing.CW_dash_ms);
            m_lines.setRts(false);
            m_lines.setDtr(false);
            // Follows the last element too, so the letter gap below is added to one dot length.
            wait(m_timing.CW_dot_ms);
        }
    } catch (...) {
        dropLines();
        throw;
    }
    wait(m_timing.CW_letter_gap_ms);
}

void MorseSender::Send_CW_text(const QString& text, const CwMacroValues& values)
{
    if (text.isEmpty())
        return;
    // An Escape pressed while nothing was being sent must not stop this one.
    if (m_depth == 0)
        m_stop = false;
    // Counts nested sends and is undone on an exception too. Declared before clockPause, it is
    // destroyed after it, so isSending() is still true while the entry clock restarts.
    struct Depth {
        int& d;
        explicit Depth(int& d) : d(d) { ++d; }
        ~Depth() { --d; }
    } depth(m_depth);
    // Restored on every way out; an error of the lines has dropped both before it gets here.
    EntryClockPause clockPause(m_clock);
    // Macros are expanded once, before the first character, so events serviced during the send
    // cannot change the text.
    for (QChar c : ExpandCwMacros(text, values)) {
        pump();
        if (m_stop) {
            m_stop = false;
            return;
        }
        Send_CW_char(c);
    }
}
