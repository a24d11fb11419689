// The quick-entry examples window (TForm_infos).
#include "core/windows/ExamplesWindow.h"
#include "core/Program.h"

TForm_infos* Form_infos = nullptr;

TForm_infos::TForm_infos(Program& prog, QWidget* parent) : QWidget(parent, Qt::Window), m_prog(prog)
{
    Form_infos = this;
    setObjectName(QStringLiteral("Form_infos"));
    setWindowTitle(QStringLiteral("Saisie rapide, exemples"));
    FormCreate();
}

TForm_infos::~TForm_infos()
{
    if (Form_infos == this)
        Form_infos = nullptr;
}

void TForm_infos::FormCreate() {}
