// The quick-entry examples window (TForm_infos).
#include "core/windows/ExamplesWindow.h"
#include "core/Program.h"

TForm_infos::TForm_infos(Program& prog, QWidget* parent) : QWidget(parent, Qt::Window), m_prog(prog)
{
    setObjectName(QStringLiteral("Form_infos"));
    setWindowTitle(QStringLiteral("Saisie rapide, exemples"));
    FormCreate();
}

TForm_infos::~TForm_infos()
{
}

void TForm_infos::FormCreate() {}
