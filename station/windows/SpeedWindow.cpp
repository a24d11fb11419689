// The Morse speed window (TForm_speed).
#include "station/windows/SpeedWindow.h"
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
    Edit_cw_speed->setText(QStringLiteral("20"));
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
    ConnectGuarded(d, BitBtn1, &QPushButton::clicked, this, &TForm_speed::BitBtn1Click);
    ConnectGuarded(d, Button2, &QPushButton::clicked, this, &TForm_speed::Button2Click);
    FormCreate();
}

TForm_speed::~TForm_speed()
{
}

void TForm_speed::FormCreate() {}

void TForm_speed::attachSender(MorseSender* sender, std::function<QString()> weightText)
{
    m_sender = sender;
    m_weightText = std::move(weightText);
}

QString TForm_speed::speedText() const
{
    return Edit_cw_speed->text();
}

void TForm_speed::Edit_cw_speedChange()
{
    if (m_sender)
        m_sender->Compute_CW_timing(speedText(), m_weightText ? m_weightText() : QString());
}

void TForm_speed::BitBtn1Click()
{
    Edit_cw_speedChange();
    accept();
}

void TForm_speed::Button2Click()
{
    if (m_sender)
        m_sender->Send_CW_text(QStringLiteral("TEST"));
}
