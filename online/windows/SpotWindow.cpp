// The spot window (TForm_Spots).
#include "online/windows/SpotWindow.h"
#include "core/Program.h"

TForm_Spots::TForm_Spots(Program& prog, QWidget* parent) : QWidget(parent, Qt::Window), m_prog(prog)
{
    setObjectName(QStringLiteral("Form_Spots"));
    setWindowTitle(QStringLiteral("KORUWATCH"));
    FormCreate();
}

TForm_Spots::~TForm_Spots()
{
}

void TForm_Spots::FormCreate() {}
