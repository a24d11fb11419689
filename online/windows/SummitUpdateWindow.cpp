// The summit-list download window (TForm_chargements).
#include "online/windows/SummitUpdateWindow.h"
#include "platform/qt/PlaceKeeper.h"
#include "settings/Language.h"
#include "settings/StoredSettings.h"
#include "core/Program.h"
#include "platform/ErrorGuard.h"
#include "platform/Errors.h"
#include "platform/WebFetch.h"
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// Shows progress and a Cancel button during the summit list update, and serves as the view through
// which the update routine reports. MAJ_REF_KORU hands the window to a free function as its
// SummitUpdateView; the overrides show and hide the window or turn reports into signals. Cancel
// and closing the window both ask the shared web access to stop. m_busyCursor records whether the
// wait cursor is set, so that it is set and restored once.
TForm_chargements::TForm_chargements(Program& prog, QWidget* parent) : QWidget(parent, Qt::Window), m_prog(prog)
{
    setObjectName(QStringLiteral("Form_chargements"));
    setWindowTitle(QStringLiteral("Updating REF.... QRX !"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->hide();
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextFormat(Qt::PlainText);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setMinimumWidth(260);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    Button_Cancel = new QPushButton(QStringLiteral("Cancel"), this);
    Button_Cancel->setObjectName(QStringLiteral("Button_Cancel"));
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(ProgressBar1);
    layout->addWidget(Button_Cancel, 0, Qt::AlignHCenter);
    // Cancelling does not hide the window; that is left to closeUpdateWindow.
    ConnectGuarded(m_prog.dialogs, Button_Cancel, &QPushButton::clicked, this, [this] {
        if (m_prog.web)
            m_prog.web->cancel();
    });
    m_place = new PlaceKeeper(this);
    FormCreate();
}

TForm_chargements::~TForm_chargements()
{
    // Qt keeps override cursors on a stack for the whole application, so one left behind would
    // show the wait cursor in every window.
    if (m_busyCursor)
        QApplication::restoreOverrideCursor();
}

void TForm_chargements::FormCreate()
{
}

// The entry window is held by a QPointer and reads as null once destroyed. The clock is a plain
// pointer and must outlive any update that uses it.
void TForm_chargements::setEntryWindow(QWidget* entry, EntryClockControl* clock)
{
    m_entry = entry;
    m_clock = clock;
}

SummitUpdateResult TForm_chargements::MAJ_REF_KORU()
{
    if (!m_prog.web)
        throw TarvekError(QStringLiteral("The program has no web access."));
    // The leading :: selects the free function, since this method hides the name. The view is a
    // private base, so only the class itself can pass the window on as one.
    return ::MAJ_REF_KORU(m_prog, *m_prog.web, m_clock, *this);
}

QRect TForm_chargements::entryGeometry() const
{
    return m_entry ? m_entry->frameGeometry() : QRect();
}

void TForm_chargements::showUpdateWindow(const QString& text)
{
    Label2->setText(text);
    adjustSize();
    if (m_entry) {
        const QRect e = m_entry->frameGeometry();
        // Centres on the entry window: with its left edge at 100 and width 800, a window 300 wide
        // goes to 350. adjustSize comes first because the new text changes the width used here.
        move(e.left() + e.width() / 2 - width() / 2, e.top() + e.height() / 2 - height() / 2);
    }
    // While the download runs, this window alone takes input: its Cancel button.
    setWindowModality(Qt::ApplicationModal);
    // Qt applies a changed modality only to a window that is not yet visible, so it is set before
    // this call.
    show();
    raise();
    // Each new text comes through here, but only the first may push a cursor, as closeUpdateWindow
    // restores just one.
    if (!m_busyCursor) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_busyCursor = true;
    }
    // Paints at once, without waiting for the event loop to get round to it.
    Label2->repaint();
}

void TForm_chargements::closeUpdateWindow()
{
    // Hidden and not closed: close() would run closeEvent, which cancels the web access.
    hide();
    if (m_busyCursor) {
        QApplication::restoreOverrideCursor();
        m_busyCursor = false;
    }
}

void TForm_chargements::closeEvent(QCloseEvent* event)
{
    if (m_prog.web)
        m_prog.web->cancel();
    QWidget::closeEvent(event);
}

void TForm_chargements::showListDate(const QString& label)
{
    emit listDateChanged(label);
}

void TForm_chargements::requestSettingsSave()
{
    emit settingsSaveRequested();
}

void TForm_chargements::applySettings(const StoredSettings& s)
{
    m_place->apply(s.place(StoredWindow::Form_chargements));
}

void TForm_chargements::captureSettings(StoredSettings& s) const
{
    s.setPlace(StoredWindow::Form_chargements, m_place->shownPlace());
}

const TextTargets<TForm_chargements>& TForm_chargements::textTargets()
{
    // The language file holds no text of this window.
    static const TextTargets<TForm_chargements> targets;
    return targets;
}

void TForm_chargements::applyLanguage(const LanguageTexts& texts)
{
    ApplyTexts(*this, textTargets(), texts);
}
