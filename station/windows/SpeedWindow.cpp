// The Morse speed window (TForm_speed).
#include "station/windows/SpeedWindow.h"
#include "platform/qt/PlaceKeeper.h"
#include "settings/Language.h"
#include "settings/StoredSettings.h"
#include "core/Program.h"
#include "platform/ErrorGuard.h"
#include "station/MorseSender.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm_speed::TForm_speed(Program& prog, QWidget* parent) : QDialog(parent), m_prog(prog)
{
    setObjectName(QStringLiteral("Form_speed"));
    setWindowTitle(QStringLiteral("CW speed"));
    // Only the minimise button in the title bar: OK is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);

    Edit_cw_speed = new QLineEdit(this);
    Edit_cw_speed->setObjectName(QStringLiteral("Edit_cw_speed"));
    Edit_cw_speed->setText(m_prog.keyer.value().speed);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Test"), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto* speedRow = new QHBoxLayout();
    speedRow->addWidget(Edit_cw_speed);
    speedRow->addWidget(new QLabel(QStringLiteral("WPM"), this));
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(Button2);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(speedRow);
    outer->addLayout(buttons);

    Dialogs& d = m_prog.dialogs;
    ConnectGuarded(d, Edit_cw_speed, &QLineEdit::textChanged, this, &TForm_speed::Edit_cw_speedChange);
    ConnectGuarded(d, &m_prog.keyer, &KeyerSettingsHolder::changed, this, [this](KeyerField what) {
        if (what == KeyerField::Speed && Edit_cw_speed->text() != m_prog.keyer.value().speed)
            Edit_cw_speed->setText(m_prog.keyer.value().speed);
    });
    ConnectGuarded(d, BitBtn1, &QPushButton::clicked, this, &TForm_speed::BitBtn1Click);
    ConnectGuarded(d, Button2, &QPushButton::clicked, this, &TForm_speed::Button2Click);
    m_place = new PlaceKeeper(this);
    FormCreate();
}

TForm_speed::~TForm_speed()
{
}

void TForm_speed::FormCreate() {}

void TForm_speed::attachSender(MorseSender* sender)
{
    m_sender = sender;
}

QString TForm_speed::speedText() const
{
    return Edit_cw_speed->text();
}

void TForm_speed::Edit_cw_speedChange()
{
    m_prog.keyer.setSpeed(speedText());
}

void TForm_speed::BitBtn1Click()
{
    if (m_sender)
        m_sender->Compute_CW_timing(m_prog.keyer.value().speed, m_prog.keyer.value().weight);
    accept();
}

void TForm_speed::Button2Click()
{
    if (m_sender)
        m_sender->Send_CW_text(QStringLiteral("TEST"));
}

void TForm_speed::applySettings(const StoredSettings& s)
{
    m_place->apply(s.place(StoredWindow::Form_speed));
}

void TForm_speed::captureSettings(StoredSettings& s) const
{
    s.setPlace(StoredWindow::Form_speed, m_place->shownPlace());
}

const TextTargets<TForm_speed>& TForm_speed::textTargets()
{
    // The language file holds no text of this window.
    static const TextTargets<TForm_speed> targets;
    return targets;
}

void TForm_speed::applyLanguage(const LanguageTexts& texts)
{
    ApplyTexts(*this, textTargets(), texts);
}
