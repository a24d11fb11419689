// The log-grid column chooser (TForm_setup_grille).
#include "core/windows/ColumnChooserWindow.h"
#include "core/Program.h"

TForm_setup_grille::TForm_setup_grille(Program& prog, QWidget* parent) : QDialog(parent), m_prog(prog)
{
    setObjectName(QStringLiteral("Form_setup_grille"));
    setWindowTitle(QStringLiteral("Setup grille"));
    FormCreate();
}

TForm_setup_grille::~TForm_setup_grille()
{
}

void TForm_setup_grille::FormCreate() {}
