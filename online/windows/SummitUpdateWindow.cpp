// The summit-list download window (TForm_chargements).
#include "online/windows/SummitUpdateWindow.h"
#include "core/Program.h"

TForm_chargements* Form_chargements = nullptr;

TForm_chargements::TForm_chargements(Program& prog, QWidget* parent) : QWidget(parent, Qt::Window), m_prog(prog)
{
    Form_chargements = this;
    setObjectName(QStringLiteral("Form_chargements"));
    setWindowTitle(QStringLiteral("Chargements"));
    FormCreate();
}

TForm_chargements::~TForm_chargements()
{
    if (Form_chargements == this)
        Form_chargements = nullptr;
}

void TForm_chargements::FormCreate() {}
