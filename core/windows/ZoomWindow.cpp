// The zoom window (TForm4): a second, large-font entry window.
#include "core/windows/ZoomWindow.h"
#include "core/Program.h"

TForm4* Form4 = nullptr;

TForm4::TForm4(Program& prog, QWidget* parent) : QWidget(parent, Qt::Window), m_prog(prog)
{
    Form4 = this;
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Zoom"));
    FormCreate();
}

TForm4::~TForm4()
{
    if (Form4 == this)
        Form4 = nullptr;
}

void TForm4::FormCreate() {}
