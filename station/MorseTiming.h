// Morse timing: the stopwatch that times every element and gap, the element lengths computed
// from the speed and weight, and the character table.
#pragma once
#include "platform/MonotonicClock.h"
#include <QString>
#include <QStringList>
#include <cstdint>

// A stopwatch for one wait. Counts are nanoseconds of the monotonic clock.
class Timer_ZUK {
public:
    explicit Timer_ZUK(MonotonicClock& clock);
    std::int64_t Frequency = 0; // counts per second
    bool HasPerfCounter = false;
    std::int64_t StartCount = 0;
    std::int64_t StopCount = 0;

    std::int64_t GetCounter() const;
    void Start();
    void Stop();
    // Waits until more than ms milliseconds have passed since Start: sleeps until about a
    // millisecond before that moment, then spins to it.
    void Wait(std::uint32_t ms);

private:
    MonotonicClock& m_clock;
};

// Element lengths in whole milliseconds.
struct CwTiming {
    int CW_dot_ms = 0;        // a dot, and the gap after every element
    int CW_dash_ms = 0;       // a dash
    int CW_letter_gap_ms = 0; // the extra gap after each character
    int CW_word_gap_ms = 0;   // the gap keyed for a blank
    bool operator==(const CwTiming&) const = default;
};

// The weights the set-up window offers, "3/1" first (the one selected at start).
const QStringList& CwWeightChoices();

// The timing for a speed in words per minute (a whole number, 1 or more) and a weight such as
// "3,5/1" (the dash-to-dot ratio before the "/", "," as decimal separator). Throws
// ConversionError with the platform's integer message for a speed that is not a whole number
// of at least 1, and with its decimal message for a weight that cannot be read or is not above 0.
CwTiming Compute_CW_timing(const QString& speedText, const QString& weightText);

// The pattern of a character: "P" a dot, "T" a dash, "E" the word space of a blank. Empty for
// every character outside the table (lower-case letters included: callers upper-case first).
QString CW_PatternOf(QChar c);
