// The entry window's Morse keys: F1 to F7 send the memories, and the one-second clock stops
// while a text is keyed.
#include "core/Program.h"
#include "core/windows/EntryWindow.h"
#include "platform/ErrorGuard.h"
#include "platform/Text.h"
#include "station/EntryClock.h"
#include "station/MorseSender.h"
#include "station/TimerEntryClock.h"
#include <QLineEdit>
#include <QTimer>

// Sends the stored Morse texts and offers the window's timer as a clock that others can control.
// The sender is attached from outside and may be absent; then nothing counts as being sent and the
// memory keys have no effect.
void TForm2::attachMorse(MorseSender* sender, std::function<QString()> selectedName)
{
    m_morse = sender;
    m_selectedName = std::move(selectedName);
}

EntryClockControl& TForm2::entryClock()
{
    // Built on first request and kept, so later callers get the same clock over Timer2.
    if (!m_entryClock)
        m_entryClock = std::make_unique<TimerEntryClock>(Timer2);
    return *m_entryClock;
}

bool TForm2::morseSending() const
{
    return m_morse && m_morse->isSending();
}

void TForm2::SendMorseMemory(int n)
{
    if (!m_morse)
        return;
    const QString text = text::UpperAscii(m_prog.keyer.value().memory(n));
    const CwMacroValues values{m_prog.station.value().StationCall, Edit_Saisie->text(),
                               m_selectedName ? m_selectedName() : QString(), m_prog.ownRefs.value().summit};
    RunGuarded(&m_prog.dialogs, [&] { m_morse->Send_CW_text(text, values); });
}
