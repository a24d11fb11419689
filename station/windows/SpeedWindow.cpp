// The Morse speed window (TForm_speed).
#include "station/windows/SpeedWindow.h"
#include "core/Program.h"

TForm_speed* Form_speed = nullptr;

TForm_speed::TForm_speed(Program& prog, QWidget* parent) : QDialog(parent), m_prog(prog)
{
    Form_speed = this;
    setObjectName(QStringLiteral("Form_speed"));
    setWindowTitle(QStringLiteral("CW"));
    FormCreate();
}

TForm_speed::~TForm_speed()
{
    if (Form_speed == this)
        Form_speed = nullptr;
}

void TForm_speed::FormCreate() {}
