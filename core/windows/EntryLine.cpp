// The entry window's entry line: keys, live distance and bearing, validation and commit.
#include "core/entry/Commit.h"
#include "core/log/Dupes.h"
#include "core/entry/EntryParser.h"
#include "core/lookups/Names.h"
#include "core/entry/ModeTable.h"
#include "core/Program.h"
#include "core/lookups/Summits.h"
#include "core/windows/EntryWindow.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "platform/SoundPlayer.h"
#include "platform/Text.h"
#include "platform/qt/UpperCaseInput.h"
#include "station/MorseSender.h"
#include "platform/ErrorGuard.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

// Turns the operator's typing into a logged QSO. A text change recomputes a live view of distance
// and bearing, while Enter or BitBtn1 runs one path of parsing, checking and committing that
// clears the line on success and leaves text to correct otherwise. The key handlers are called
// from the window's event filter before the field sees the key, and their result says whether the
// key is used up. Parser and live view share the program's entry record, from which the
// own-reference code later takes his locator.
void TForm2::setupEntryLine()
{
    Edit_Saisie->setValidator(new UpperCaseInput(Edit_Saisie));
    ConnectGuarded(m_prog.dialogs, Edit_Saisie, &QLineEdit::textChanged, this, &TForm2::Edit_SaisieChange);
    ConnectGuarded(m_prog.dialogs, BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);
}

bool TForm2::Edit_SaisieKeyDown(int key, Qt::KeyboardModifiers shift)
{
    // Any key on the line marks the log as unsaved, which makes FormClose export it at the close.
    m_prog.flags.LogSaved = false;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F7) {
        // Memories count from 1, so F1 sends memory 1 and F7 sends memory 7.
        SendMorseMemory(key - Qt::Key_F1 + 1);
        return false;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // In real-time mode the clock owns the time box, so the arrows are used up without any
        // effect.
        if (!m_prog.time.RealTimeMode) {
            if (key == Qt::Key_Up)
                IncQSOTime();
            else
                DecQSOTime();
        }
        return true;
    }
    if (key == Qt::Key_Space) {
        // A lone callsign so far: its operator's name goes ahead into the trailing row.
        const QString t = text::Trim(Edit_Saisie->text());
        if (!t.contains(u' ')) {
            LogTable& log = m_prog.log;
            log.setCell(TLogColumn::his_name, log.trailingRow(), LookupOperatorName(m_prog.namesFile, BaseCallsign(t)));
        }
        // The space itself must still reach the field, so the key is not used up.
        return false;
    }
    // Other modifier bits, such as the keypad's, are masked out so that the exact comparison with
    // Alt holds; Ctrl+Alt+V does not match.
    const Qt::KeyboardModifiers mods = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (key == Qt::Key_V && mods == Qt::AltModifier) {
        emit speedRequested();
        return true;
    }
    return false;
}

bool TForm2::Edit_SaisieKeyPress(QChar& key)
{
    m_prog.flags.LogSaved = false;
    switch (key.unicode()) {
    case 27: // Escape
        m_prog.flags.StopMorse = true;
        return false;
    case u'\r':
    case u'\n':
        // No commit inside a sending started from this line.
        if (morseSending())
            return true;
        if (!Edit_Saisie->text().isEmpty()) {
            // The message is a reminder and does not stop the commit that follows.
            if (m_prog.station.value().OwnLocator.isEmpty())
                m_prog.dialogs.showMessage(QStringLiteral("Your Locator is empty; go to setup"));
            // Only a logged QSO moves the time on: a refused line is typed again at its time.
            if (ValidateAndCommitEntry() && CheckBox_auto_inc_on->isChecked())
                IncQSOTime();
        }
        return true;
    // Keys that are awkward on many keyboards have stand-ins.
    case 0xA3: // "£"
        key = QChar(u'$');
        return false;
    case 0xB5: // "µ"
        key = QChar(u'*');
        return false;
    case 0xA7: // "§"
        key = QChar(u'!');
        return false;
    default:
        return false;
    }
}

void TForm2::Edit_SaisieChange()
{
    const EntryLiveView v = ComputeEntryLiveView(Edit_Saisie->text(), m_prog.station.value().OwnLocator,
                                                 [this](const QString& ref) { return SummitLocator(m_prog.summitFile, ref); });
    EntryParse& e = m_prog.entry;
    // His locator stays in the record until a later view brings a new one.
    if (v.hisLocatorSet)
        e.EntryHisLocator = v.hisLocator;
    // Any value other than Show and Clear leaves both boxes as they are.
    if (v.boxes == EntryLiveView::Boxes::Show) {
        e.EntryQRB = v.qrb;
        e.EntryQTF = v.qtf;
        if (!e.EntryQRB.isEmpty())
            Edit_QRB->setText(e.EntryQRB);
        if (!e.EntryQTF.isEmpty())
            Edit_QTF->setText(e.EntryQTF + QStringLiteral("°"));
    } else if (v.boxes == EntryLiveView::Boxes::Clear) {
        Edit_QRB->clear();
        Edit_QTF->clear();
    }
    // Setting a different text fires textChanged, so this handler runs again, nested, on the new
    // line.
    if (v.lineReplaced) {
        Edit_Saisie->setText(v.newLine);
        Edit_Saisie->end(false);
    }
}

void TForm2::BitBtn1Click()
{
    if (morseSending() || Edit_Saisie->text().isEmpty())
        return;
    if (ValidateAndCommitEntry() && CheckBox_auto_inc_on->isChecked())
        IncQSOTime();
}

bool TForm2::ValidateAndCommitEntry()
{
    EntryParse& e = m_prog.entry;
    ParseEntryLine(e, Edit_Saisie->text(), ModeCategoryOf(m_prog.bandMode.ModeTable, ComboBox_mode->currentText()),
                   [this](const QString& ref) { return SummitLocator(m_prog.summitFile, ref); });
    // BitBtn1 may have taken the focus, so it comes back to the line whatever the outcome.
    Edit_Saisie->setFocus();
    const int code = e.EntryErrorCode;
    if (code == 0) {
        // Without a band or a mode nothing is logged; the line stays as typed.
        if (!HasBandAndMode(ComboBox_band->currentText(), ComboBox_mode->currentText())) {
            m_prog.sound.play(apppaths::Join(m_prog.folders.AppDir, kGeneralErrorSound));
            return false;
        }
        if (const QString why = LineRefusal(e, m_prog.msg); !why.isEmpty()) {
            m_prog.sound.play(apppaths::Join(m_prog.folders.AppDir, kGeneralErrorSound));
            m_prog.dialogs.showMessage(why);
            return false;
        }
        CommitQSO();
        // Cleared after the commit, because clearing runs Edit_SaisieChange, which can write to
        // the entry record that the commit receives through m_prog.
        Edit_Saisie->clear();
        return true;
    }
    // Nothing is logged: the line comes back with the faulty word selected.
    const TL_D faulty = e.EntryWords[size_t(ErrorWordIndex(code))];
    // The line is rebuilt before the field is cleared, since the text changes below can write to
    // the same entry record.
    const QString rebuilt = RebuildEntryLine(e);
    Edit_Saisie->clear();
    Edit_Saisie->setText(rebuilt);
    m_prog.sound.play(apppaths::Join(m_prog.folders.ErrorDir, ErrorSoundName(code)));
    // The selection has to follow setText, which drops any earlier one.
    Edit_Saisie->setSelection(faulty.Start, faulty.Len);
    return false;
}

void TForm2::CommitQSO()
{
    // The controls are copied into one plain record, so the free CommitQSO needs no widgets; the
    // leading :: keeps the call from finding this method again.
    QsoInputs in;
    in.station = m_prog.station.value();
    in.date = DateTimePicker2->date();
    in.time = DateTimePicker1->time();
    in.modeText = ComboBox_mode->currentText();
    in.modeCategory = ModeCategoryOf(m_prog.bandMode.ModeTable, in.modeText);
    in.bandText = ComboBox_band->currentText();
    in.ownRef = Edit_ref_KORU->text();
    in.ownWff = Edit_FFF->text();
    in.interpolationTicked = CheckBox_interpol_ON->checkState() == Qt::Checked;
    // The caption decides here, not the tick: CheckBox_auto_inc_onClick sets it to OFF when the
    // box is unticked.
    in.autoIncOff = CheckBox_auto_inc_on->text() == QLatin1String("OFF");
    ::CommitQSO(m_prog, in, ProgramLookups(m_prog), [this](int trailingRow) { emit logRowChosen(trailingRow); });
}
