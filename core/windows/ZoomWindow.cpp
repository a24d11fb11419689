// The zoom window (TForm4): a second, large-font entry window.
#include "core/windows/ZoomWindow.h"
#include "core/Program.h"
#include <QComboBox>
#include <QTimeEdit>
#include <QVBoxLayout>

TForm4::TForm4(Program& prog, QWidget* parent) : QWidget(parent, Qt::Window), m_prog(prog)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Zoom"));
    auto* box = new QVBoxLayout(this);
    ComboBox_Mode_zoom = new QComboBox(this);
    ComboBox_Mode_zoom->setObjectName(QStringLiteral("ComboBox_Mode_zoom"));
    ComboBox_Bande_zoom = new QComboBox(this);
    ComboBox_Bande_zoom->setObjectName(QStringLiteral("ComboBox_Bande_zoom"));
    DateTimePicker1_zoom = new QTimeEdit(this);
    DateTimePicker1_zoom->setObjectName(QStringLiteral("DateTimePicker1_zoom"));
    DateTimePicker1_zoom->hide();
    box->addWidget(ComboBox_Mode_zoom);
    box->addWidget(ComboBox_Bande_zoom);
    FormCreate();
}

TForm4::~TForm4() = default;

void TForm4::FormCreate() {}

void TForm4::setModeItems(const QStringList& items)
{
    ComboBox_Mode_zoom->clear();
    ComboBox_Mode_zoom->addItems(items);
}

void TForm4::setBandItems(const QStringList& items)
{
    ComboBox_Bande_zoom->clear();
    ComboBox_Bande_zoom->addItems(items);
    ComboBox_Bande_zoom->setCurrentIndex(-1);
}

void TForm4::setModePos(int pos)
{
    ComboBox_Mode_zoom->setCurrentIndex(pos);
}

void TForm4::setBandPos(int pos)
{
    ComboBox_Bande_zoom->setCurrentIndex(pos);
}

void TForm4::setClockTime(const QTime& time)
{
    DateTimePicker1_zoom->setTime(time);
}
