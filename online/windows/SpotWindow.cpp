// The spot window (TForm_Spots).
#include "online/windows/SpotWindow.h"
#include "core/Program.h"

TForm_Spots* Form_Spots = nullptr;

TForm_Spots::TForm_Spots(Program& prog, QWidget* parent) : QWidget(parent, Qt::Window), m_prog(prog)
{
    Form_Spots = this;
    setObjectName(QStringLiteral("Form_Spots"));
    setWindowTitle(QStringLiteral("KORUWATCH"));
    FormCreate();
}

TForm_Spots::~TForm_Spots()
{
    if (Form_Spots == this)
        Form_Spots = nullptr;
}

void TForm_Spots::FormCreate() {}
