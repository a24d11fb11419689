// The Morse sender: keys a text, with its macros, on the keyer's RTS and DTR lines.
#pragma once
#include "station/MorseTiming.h"
#include <QString>
#include <functional>

class EntryClockControl;
class KeyLines;
class MonotonicClock;

// What the four macros stand for at the moment a text is sent.
struct CwMacroValues {
    QString myCall;       // the station callsign
    QString entryLine;    // the entry line's whole text
    QString selectedName; // the name column of the log grid's selected row
    QString ownRef;       // the own summit reference as typed
};

// The text with its macros replaced. A macro is a word starting with "$" up to the next blank
// (or the end): $MYCALL, $LOGGEDCALL (also written $HISCALL: the entry line up to its first
// blank), $NAME, and $REF (trimmed, its first "-" removed). Words are compared exactly; any
// other "$" word stays as it is. Expansions are not scanned again.
QString ExpandCwMacros(const QString& text, const CwMacroValues& values);

// Keys characters on the lines, each element timed on the monotonic clock. Runs on the thread
// of the windows; between characters it services their pending events through the event pump,
// so Escape can stop it and the windows repaint.
class MorseSender {
public:
    // stopFlag is the flag Escape sets; the sender reads and clears it.
    MorseSender(KeyLines& lines, MonotonicClock& clock, bool& stopFlag);

    // Services the windows' pending events (QCoreApplication::processEvents in the program).
    void setEventPump(std::function<void()> pump) { m_pump = std::move(pump); }
    // The entry window's clock, stopped while a text is sent; null when there is none.
    void setEntryClock(EntryClockControl* clock) { m_clock = clock; }

    // Recomputes the timing; on a ConversionError the timing in force stays unchanged.
    void Compute_CW_timing(const QString& speedText, const QString& weightText);
    const CwTiming& timing() const { return m_timing; }

    // Keys one character (upper-cased first); a character without a pattern keys and waits
    // nothing. Returns at once while the stop flag is set.
    void Send_CW_char(QChar c);
    // Keys the text with its macros expanded, stopping between characters when the stop flag
    // is set. The entry clock is stopped meanwhile and restored on every way out; on an error
    // of the lines both lines are dropped before the error goes on to the caller.
    void Send_CW_text(const QString& text, const CwMacroValues& values = {});
    // Asks a running send to stop after the character in progress.
    void Stop_CW() { m_stop = true; }
    // True while a text is being sent (also inside a send started from the event pump): a
    // commit or the closing sequence must not run then.
    bool isSending() const { return m_depth > 0; }

    // The pattern of the character keyed last.
    const QString& CW_pattern() const { return m_pattern; }

private:
    void wait(int ms);
    void pump();
    void dropLines() noexcept;

    KeyLines& m_lines;
    MonotonicClock& m_monotonic;
    bool& m_stop;
    EntryClockControl* m_clock = nullptr;
    std::function<void()> m_pump;
    CwTiming m_timing;
    QString m_pattern;
    int m_depth = 0;
};
