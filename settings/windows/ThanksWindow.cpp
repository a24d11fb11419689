// The thanks window (TForm_merci).
#include "settings/windows/ThanksWindow.h"
#include "core/Program.h"

TForm_merci* Form_merci = nullptr;

TForm_merci::TForm_merci(Program& prog, QWidget* parent) : QDialog(parent), m_prog(prog)
{
    Form_merci = this;
    setObjectName(QStringLiteral("Form_merci"));
    setWindowTitle(QStringLiteral("Remerciements"));
    FormCreate();
}

TForm_merci::~TForm_merci()
{
    if (Form_merci == this)
        Form_merci = nullptr;
}

void TForm_merci::FormCreate() {}
