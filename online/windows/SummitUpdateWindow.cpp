// The summit-list download window (TForm_chargements).
#include "online/windows/SummitUpdateWindow.h"
#include "core/Program.h"
#include "settings/windows/IniSettings.h"

TForm_chargements::TForm_chargements(Program& prog, QWidget* parent) : QWidget(parent, Qt::Window), m_prog(prog)
{
    setObjectName(QStringLiteral("Form_chargements"));
    setWindowTitle(QStringLiteral("Chargements"));
    FormCreate();
}

TForm_chargements::~TForm_chargements()
{
}

void TForm_chargements::FormCreate()
{
    // Created last, when every other window exists: the settings loader fills them all.
    Lire_INI(m_prog);
}
