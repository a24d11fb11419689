// The thanks window (TForm_merci): the acknowledgements of Cfg/Merci.txt.
#include "settings/windows/ThanksWindow.h"
#include "platform/qt/PlaceKeeper.h"
#include "settings/Language.h"
#include "settings/StoredSettings.h"
#include "core/Program.h"
#include "platform/ErrorGuard.h"
#include "settings/ThanksList.h"
#include "settings/windows/SummitPicture.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the controls but leaves the list empty; showEvent fills it. m_place must be set here,
// because applySettings and captureSettings use it without a null check.
TForm_merci::TForm_merci(Program& prog, QWidget* parent) : QDialog(parent), m_prog(prog)
{
    setObjectName(QStringLiteral("Form_merci"));
    setWindowTitle(QStringLiteral("Thanks"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(73, 73);
    Image1->setPixmap(SummitPicture(73));
    Label1 = new QLabel(QStringLiteral("Thanks to"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ListBox_remerciements = new QListWidget(this);
    ListBox_remerciements->setObjectName(QStringLiteral("ListBox_remerciements"));
    ListBox_remerciements->setFixedSize(161, 337);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Buttons in a QDialog are auto-default otherwise, and Enter in the list would then press OK
    // and ask for a save.
    Button1->setAutoDefault(false);

    auto* box = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(Image1);
    top->addWidget(Label1, 1);
    box->addLayout(top);
    box->addWidget(ListBox_remerciements, 0, Qt::AlignHCenter);
    box->addWidget(Button1, 0, Qt::AlignHCenter);

    ConnectGuarded(m_prog.dialogs, Button1, &QPushButton::clicked, this, &TForm_merci::Button1Click);
    m_place = new PlaceKeeper(this);
    FormCreate();
}

TForm_merci::~TForm_merci()
{
}

void TForm_merci::FormCreate() {}

void TForm_merci::FormActivate()
{
    // addItems appends, so without this a second showing would list the names twice.
    ListBox_remerciements->clear();
    // A missing file is reported; the window still opens with an empty list.
    RunGuarded(&m_prog.dialogs, [&] {
        ListBox_remerciements->addItems(ReadThanksList(apppaths::Join(m_prog.folders.CfgDir, QStringLiteral("Merci.txt"))));
    });
}

void TForm_merci::Button1Click()
{
    // Emitted before accept(), so a directly connected receiver finishes its save while the dialog
    // is still open.
    emit settingsSaveRequested();
    accept();
}

void TForm_merci::showEvent(QShowEvent* event)
{
    // Qt also sends this event when a minimised window is restored, so the file is read again then
    // too.
    QDialog::showEvent(event);
    FormActivate();
}

void TForm_merci::applySettings(const StoredSettings& s)
{
    m_place->apply(s.place(StoredWindow::Form_merci));
}

// Must use the same Form_merci key as applySettings, or the place would not be found again.
void TForm_merci::captureSettings(StoredSettings& s) const
{
    s.setPlace(StoredWindow::Form_merci, m_place->shownPlace());
}

const TextTargets<TForm_merci>& TForm_merci::textTargets()
{
    // The table holds member pointers, not widgets, so one table built at the first call serves
    // every instance.
    static const TextTargets<TForm_merci> targets = {
        {"Form_merci", "Label1.Caption", Caption(&TForm_merci::Label1)},
    };
    return targets;
}

void TForm_merci::applyLanguage(const LanguageTexts& texts)
{
    ApplyTexts(*this, textTargets(), texts);
}
