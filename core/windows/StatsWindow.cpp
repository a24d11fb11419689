// The statistics window (TForm_stats).
#include "core/windows/StatsWindow.h"
#include "core/lookups/CountryTable.h"
#include "core/Program.h"
#include "platform/ErrorGuard.h"

TForm_stats::TForm_stats(Program& prog, QWidget* parent) : QWidget(parent, Qt::Window), m_prog(prog)
{
    setObjectName(QStringLiteral("Form_stats"));
    setWindowTitle(QStringLiteral("Statistiques"));
    FormCreate();
}

TForm_stats::~TForm_stats()
{
}

void TForm_stats::FormCreate()
{
    // The country table; without its file the program is asked to end. A file that cannot be
    // read is reported here, so that the window is still created.
    RunGuarded(&m_prog.dialogs, [this] { LoadCountryFile(m_prog); });
}
