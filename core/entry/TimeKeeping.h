// QSO time keeping: the UTC offset and the spreading of a run of equal times.
#pragma once
#include <QDateTime>

// Time keeping state of the entry window.
struct TimeState {
    bool RealTimeMode = true;
    int UTCOffsetHours = 0;
};

class Clock;
class LogTable;

// Whole hours to add to local time to get UTC, from a bias in minutes (UTC = local + bias),
// truncated toward zero.
int UTCOffsetHoursFromBias(int biasMinutes);
// The computer's current offset in whole hours.
int GetUTCOffsetHours(const Clock& clock);

// Spreads a run of equal times just above row R (the QSO just written) evenly between the
// run's first row and row R. Runs only when R >= 2, in deferred mode and with the automatic
// increment off; a time cell that cannot be read ends it without changing any cell.
// A new time earlier than the run's is spread across midnight only when row R is dated the
// day after the run (the rows that pass midnight take row R's date); otherwise nothing changes.
void InterpolateQTR(LogTable& log, int R, bool realTimeMode, bool autoIncOff);
