// Morse timing and the character table.
#include "station/MorseTiming.h"
#include "platform/Errors.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include <array>

Timer_ZUK::Timer_ZUK(MonotonicClock& clock) : m_clock(clock)
{
    using period = std::chrono::steady_clock::period;
    HasPerfCounter = true;
    Frequency = period::den / period::num;
}

std::int64_t Timer_ZUK::GetCounter() const
{
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(m_clock.now().time_since_epoch())
        .count();
}

void Timer_ZUK::Start()
{
    StartCount = GetCounter();
}

void Timer_ZUK::Stop()
{
    StopCount = GetCounter();
}

void Timer_ZUK::Wait(std::uint32_t ms)
{
    const std::int64_t deadline = StartCount + Frequency * static_cast<std::int64_t>(ms) / 1000;
    const std::int64_t oneMs = Frequency / 1000;
    for (std::int64_t now = GetCounter(); now <= deadline; now = GetCounter()) {
        if (deadline - now > oneMs)
            m_clock.sleepUntil(MonotonicClock::time_point(
                std::chrono::steady_clock::duration(deadline - oneMs)));
        else
            m_clock.spin();
    }
}

const QStringList& CwWeightChoices()
{
    static const QStringList list{QStringLiteral("3/1"),   QStringLiteral("3,5/1"), QStringLiteral("4/1"),
                                  QStringLiteral("4,5/1"), QStringLiteral("5/1"),   QStringLiteral("5,5/1"),
                                  QStringLiteral("6/1")};
    return list;
}

namespace {

// The weight before the "/", with "," as decimal separator.
double ReadWeight(const QString& weightText)
{
    const int slash = weightText.indexOf(u'/');
    const QString number = slash < 0 ? QString() : weightText.left(slash);
    std::optional<double> weight;
    if (slash >= 0 && !number.contains(u'.'))
        weight = logfmt::TryParseFloat(QString(number).replace(u',', u'.'));
    if (!weight || !(*weight > 0))
        throw ConversionError(logfmt::FloatErrorText(number.isNull() ? weightText : number));
    return *weight;
}

} // namespace

CwTiming Compute_CW_timing(const QString& speedText, const QString& weightText)
{
    const std::optional<long long> wpm = logfmt::TryParseInt(speedText);
    if (!wpm || *wpm < 1)
        throw ConversionError(logfmt::IntErrorText(speedText));
    const double weight = ReadWeight(weightText);
    CwTiming t;
    t.CW_dot_ms = static_cast<int>(text::RoundHalfEven(60000.0 / (static_cast<double>(*wpm) * 48.0)));
    t.CW_dash_ms = static_cast<int>(text::RoundHalfEven(t.CW_dot_ms * weight));
    t.CW_letter_gap_ms = static_cast<int>(text::RoundHalfEven(t.CW_dot_ms * 2.5));
    t.CW_word_gap_ms = t.CW_dot_ms * 3;
    return t;
}

QString CW_PatternOf(QChar c)
{
    // Codes 32 (blank) to 90 ("Z"); an empty entry has no pattern.
    static const std::array<const char*, 59> table{
        "E",      "",      "",      "",       "",      "",      "",      "",      // blank ! " # $ % & '
        "",       "",      "",      "PTPTP",  "TTPPTT", "",     "PTPTPT", "TPPTP", // ( ) * + , - . /
        "TTTTT",  "PTTTT", "PPTTT", "PPPTT",  "PPPPT", "PPPPP", "TPPPP", "TTPPP", // 0-7
        "TTTPP",  "TTTTP", "",      "",       "",      "TPPPT", "",      "PPTTPP", // 8 9 : ; < = > ?
        "",       "PT",    "TPPP",  "TPTP",   "TPP",   "P",     "PPTP",  "TTP",   // @ A-G
        "PPPP",   "PP",    "PTTT",  "TPT",    "PTPP",  "TT",    "TP",    "TTT",   // H-O
        "PTTP",   "TTPT",  "PTP",   "PPP",    "T",     "PPT",   "PPPT",  "PTT",   // P-W
        "TPPT",   "TPTT",  "TTPP"};                                              // X-Z
    const char16_t code = c.unicode();
    if (code < 32 || code > 90)
        return {};
    return QString::fromLatin1(table[code - 32]);
}
