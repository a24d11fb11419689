// The band-plan editor (TForm_band).
#include "core/windows/BandPlanWindow.h"
#include "core/Program.h"

TForm_band* Form_band = nullptr;

TForm_band::TForm_band(Program& prog, QWidget* parent) : QDialog(parent), m_prog(prog)
{
    Form_band = this;
    setObjectName(QStringLiteral("Form_band"));
    setWindowTitle(QStringLiteral("Plan de bandes"));
    FormCreate();
}

TForm_band::~TForm_band()
{
    if (Form_band == this)
        Form_band = nullptr;
}

void TForm_band::FormCreate() {}
