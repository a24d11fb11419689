// The entry window's time keeping: real-time and deferred modes, the clock, the QTR boxes.
#include "core/Program.h"
#include "core/windows/EntryWindow.h"
#include "core/windows/MirrorControls.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ErrorGuard.h"
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

// Keeps the date and time of the next QSO in one of two modes. In real-time mode Timer2 writes the
// current UTC time and date into the pickers at each tick; in deferred mode it stands still and
// the operator sets them, with an optional minute added after a logged QSO. The two mode switches
// set timer, mode flag and group boxes together, and the check box handlers keep the captions and
// the interpolation box in line with the ticks.
void TForm2::setupTimeKeeping()
{
    ConnectGuarded(m_prog.dialogs, Timer2, &QTimer::timeout, this, &TForm2::Timer2Timer);
    ConnectGuarded(m_prog.dialogs, SpeedButton_Temps_Reel, &QToolButton::clicked, this, &TForm2::SpeedButton_Temps_ReelClick);
    ConnectGuarded(m_prog.dialogs, SpeedButton_temps_differe, &QToolButton::clicked, this, &TForm2::SpeedButton_temps_differeClick);
    ConnectGuarded(m_prog.dialogs, CheckBox_auto_inc_on, &QCheckBox::stateChanged, this, &TForm2::CheckBox_auto_inc_onClick);
    ConnectGuarded(m_prog.dialogs, CheckBox_interpol_ON, &QCheckBox::stateChanged, this, &TForm2::CheckBox_interpol_ONClick);
}

void TForm2::Timer2Timer()
{
    // The QSO date and time are both UTC, read afresh at every tick.
    const QDateTime now = m_prog.clock.nowUtc().toUTC();
    DateTimePicker1->setTime(now.time());
    {
        // A date set by the clock is not the operator's choice.
        const QSignalBlocker block(DateTimePicker2);
        // Unblocked, the change of date at midnight UTC would run DateTimePicker2Change and pull
        // the focus to the entry line.
        DateTimePicker2->setDate(now.date());
    }
    m_clockTime = now.time();
    emit clockTicked(now.time());
}

void TForm2::SetRealTimeMode()
{
    Timer2->start();
    Label_temps->setText(m_prog.msg.msg_tps_reel);
    m_prog.time.RealTimeMode = true;
    // One tick by hand, as the timer's first one comes a full interval after its start.
    Timer2Timer();
    GroupBox_auto_inc->hide();
    GroupBox_Interpolation->hide();
}

void TForm2::SetDeferredTimeMode()
{
    Timer2->stop();
    Label_temps->setText(m_prog.msg.msg_tps_differe);
    m_prog.time.RealTimeMode = false;
    // Timer and flag are already switched at this point, so no tick moves the time while the
    // message is shown.
    m_prog.dialogs.showMessage(m_prog.msg.Msg_QTR);
    GroupBox_auto_inc->show();
    CheckBox_auto_inc_on->setText(QStringLiteral("ON"));
    CheckBox_auto_inc_on->setChecked(true);
    // A box that is already ticked sends no signal from setChecked, so the effects of
    // CheckBox_auto_inc_onClick are repeated here.
    GroupBox_Interpolation->hide();
    CheckBox_interpol_ON->setText(QStringLiteral("OFF"));
    CheckBox_interpol_ON->setCheckState(Qt::Unchecked);
}

void TForm2::IncQSOTime()
{
    // QTime wraps within the day: 23:59:30 becomes 00:00:30, and the date picker is not touched.
    DateTimePicker1->setTime(DateTimePicker1->time().addSecs(60));
}

void TForm2::DecQSOTime()
{
    DateTimePicker1->setTime(DateTimePicker1->time().addSecs(-60));
}

void TForm2::SpeedButton_Temps_ReelClick()
{
    SetRealTimeMode();
}

void TForm2::SpeedButton_temps_differeClick()
{
    SetDeferredTimeMode();
}

void TForm2::CheckBox_auto_inc_onClick()
{
    if (!CheckBox_auto_inc_on->isChecked()) {
        CheckBox_auto_inc_on->setText(QStringLiteral("OFF"));
        // Interpolation is offered only while the automatic minute is off.
        GroupBox_Interpolation->show();
    } else {
        CheckBox_auto_inc_on->setText(QStringLiteral("ON"));
        GroupBox_Interpolation->hide();
        CheckBox_interpol_ON->setText(QStringLiteral("OFF"));
        CheckBox_interpol_ON->setCheckState(Qt::Unchecked);
    }
}

void TForm2::CheckBox_interpol_ONClick()
{
    // The grey state of a new window is left for good once the box is ticked or unticked.
    if (CheckBox_interpol_ON->checkState() != Qt::PartiallyChecked)
        CheckBox_interpol_ON->setTristate(false);
    // With the automatic minute on, the caption stays at the OFF that the other handlers have set.
    if (CheckBox_auto_inc_on->isChecked())
        return;
    CheckBox_interpol_ON->setText(CheckBox_interpol_ON->checkState() == Qt::Checked ? QStringLiteral("ON")
                                                                                     : QStringLiteral("OFF"));
}
