// The Morse speed window (TForm_speed).
#include "station/windows/SpeedWindow.h"
#include "core/Program.h"

TForm_speed::TForm_speed(Program& prog, QWidget* parent) : QDialog(parent), m_prog(prog)
{
    setObjectName(QStringLiteral("Form_speed"));
    setWindowTitle(QStringLiteral("CW"));
    FormCreate();
}

TForm_speed::~TForm_speed()
{
}

void TForm_speed::FormCreate() {}
