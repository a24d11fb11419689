// The windows' side of the log's hooks: the progress window and the error-count labels of the
// log grid window.
#include "core/windows/GridWindowHooks.h"
#include "core/Program.h"
#include "core/windows/LogGridWindow.h"
#include "core/windows/ProgressWindow.h"
#include <QLabel>

namespace {

// Lets code that knows only LogWindowHooks reach the log grid window: the overrides pass their
// calls on to the grid or open a progress window. prog.windowHooks owns the object, which holds
// only references, so it must be removed before the grid is gone.
class GridWindowHooks : public LogWindowHooks {
public:
    GridWindowHooks(Program& prog, TForm_Grille& grid) : m_prog(prog), m_grid(grid) {}

    std::unique_ptr<Progress> openProgress(int maximum) override
    {
        return OpenProgressWindow(m_prog.msg.Msg_Analyse_KORU_LOG, maximum);
    }
    void hideErrorCaption() override { m_grid.Label_nbr_err->hide(); }
    void showErrorCount() override { m_grid.CountLogErrors(); }
    void keepingCurrentRow(const std::function<void()>& work) override { m_grid.keepingCurrentRow(work); }
    void showBlockedRow(int row) override { m_grid.ShowBlockedRow(row); }
    const TForm_Grille& grid() const { return m_grid; }

private:
    Program& m_prog;
    TForm_Grille& m_grid;
};

} // namespace

void InstallGridWindowHooks(Program& prog, TForm_Grille& grid)
{
    prog.windowHooks = std::make_unique<GridWindowHooks>(prog, grid);
}

void RemoveGridWindowHooks(Program& prog, const TForm_Grille& grid)
{
    const auto* hooks = dynamic_cast<const GridWindowHooks*>(prog.windowHooks.get());
    // Compares addresses: if a second grid has installed its hooks since, removing the first one's
    // leaves them in place. With no hooks, or hooks of another type, the cast gives null and
    // nothing is reset.
    if (hooks && &hooks->grid() == &grid)
        prog.windowHooks.reset();
}
