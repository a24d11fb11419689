// The zoom window (TForm4): a second, large-font entry window.
#include "core/windows/ZoomWindow.h"
#include "core/Program.h"
#include <QComboBox>
#include <QTimeEdit>
#include <QVBoxLayout>

TForm4* Form4 = nullptr;

TForm4::TForm4(Program& prog, QWidget* parent) : QWidget(parent, Qt::Window), m_prog(prog)
{
    Form4 = this;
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

TForm4::~TForm4()
{
    if (Form4 == this)
        Form4 = nullptr;
}

void TForm4::FormCreate() {}
