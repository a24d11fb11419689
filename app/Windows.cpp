// The program's twelve windows and the wiring between them.
#include "app/Windows.h"
#include "core/Program.h"
#include "core/windows/BandPlanWindow.h"
#include "core/windows/ColumnChooserWindow.h"
#include "core/windows/EntryWindow.h"
#include "core/windows/ExamplesWindow.h"
#include "core/windows/LogGridWindow.h"
#include "core/windows/StatsWindow.h"
#include "core/windows/ZoomWindow.h"
#include "online/windows/SpotWindow.h"
#include "online/windows/SummitUpdateWindow.h"
#include "platform/ErrorGuard.h"
#include "settings/windows/ThanksWindow.h"
#include "station/windows/SpeedWindow.h"
#include "station/windows/StationSetupWindow.h"

namespace {

template <class W>
std::function<QWidget*()> Creation(Program& prog, W*& slot)
{
    return [&prog, &slot] {
        slot = new W(prog);
        return static_cast<QWidget*>(slot);
    };
}

} // namespace

Windows::Windows(Program& prog, const CreationStep& step) : m_prog(prog)
{
    struct Step {
        const char* name;
        std::function<QWidget*()> create;
    };
    const Step steps[] = {
        {"Form_Grille", Creation(prog, Form_Grille)},
        {"Form_infos", Creation(prog, Form_infos)},
        {"Form4", Creation(prog, Form4)},
        {"Form_stats", Creation(prog, Form_stats)},
        {"Form_setup_activator", Creation(prog, Form_setup_activator)},
        {"Form_Spots", Creation(prog, Form_Spots)},
        {"Form_speed", Creation(prog, Form_speed)},
        {"Form_band", Creation(prog, Form_band)},
        {"Form_merci", Creation(prog, Form_merci)},
        {"Form_setup_grille", Creation(prog, Form_setup_grille)},
        {"Form2", Creation(prog, Form2)},
        {"Form_chargements", Creation(prog, Form_chargements)},
    };
    for (const Step& s : steps) {
        const QString name = QString::fromLatin1(s.name);
        if (step)
            step(name, false);
        RunGuarded(&prog.dialogs, [&] { m_owned.emplace_back(s.create()); });
        if (step)
            step(name, true);
        // A creation that asks the program to end (the country file is missing): end at once,
        // before any window waits for input and before anything is written.
        if (prog.flags.EndRequested)
            return;
    }
    WireWindows(prog, *this);
    // Start-up ends in real-time mode: the entry window's clock runs.
    if (Form2)
        RunGuarded(&prog.dialogs, [this] { Form2->SetRealTimeMode(); });
}

Windows::~Windows()
{
    while (!m_owned.empty())
        m_owned.pop_back();
}

std::vector<QWidget*> Windows::all() const
{
    std::vector<QWidget*> v;
    for (const auto& w : m_owned)
        v.push_back(w.get());
    return v;
}

void Windows::showMain()
{
    if (Form_Grille)
        Form_Grille->show();
    if (Form2) {
        Form2->show();
        Form2->raise();
        Form2->activateWindow();
    }
}

namespace {

template <class Window>
void ShowOnTop(Window* w)
{
    w->show();
    w->raise();
    w->activateWindow();
}

} // namespace

void WireWindows(Program& prog, const WindowSet& w)
{
    Dialogs& d = prog.dialogs;
    // What the entry window asks of the others, and what it follows.
    if (TForm2* entry = w.Form2) {
        if (TForm_setup_activator* setup = w.Form_setup_activator)
            ConnectGuarded(d, entry, &TForm2::stationSetupRequested, setup, [setup] { setup->exec(); });

        // The zoom window mirrors the entry window's lists and clock.
        if (TForm4* zoom = w.Form4) {
            entry->setMirror(zoom);
            ConnectGuarded(d, entry, &TForm2::zoomRequested, zoom, [zoom] { ShowOnTop(zoom); });
        }
        if (TForm_infos* examples = w.Form_infos)
            ConnectGuarded(d, entry, &TForm2::examplesRequested, examples, [examples] { examples->show(); });
        if (TForm_band* bandPlan = w.Form_band) {
            ConnectGuarded(d, entry, &TForm2::bandPlanRequested, bandPlan, [bandPlan] { bandPlan->exec(); });
            ConnectGuarded(d, bandPlan, &TForm_band::bandPlanClosed, entry, [entry] { entry->FillBandLists(); });
        }
        if (TForm_merci* thanks = w.Form_merci)
            ConnectGuarded(d, entry, &TForm2::thanksRequested, thanks, [thanks] { thanks->exec(); });
        if (TForm_speed* speed = w.Form_speed)
            ConnectGuarded(d, entry, &TForm2::speedRequested, speed, [speed] { speed->exec(); });

        if (TForm_Grille* grid = w.Form_Grille) {
            ConnectGuarded(d, entry, &TForm2::logRowChosen, grid, &TForm_Grille::setCurrentRow);
            ConnectGuarded(d, entry, &TForm2::bonusMenuRequested, grid, &TForm_Grille::showBonusMenu);
            ConnectGuarded(d, grid, &TForm_Grille::bandOfFrequencyFound, entry, &TForm2::ChooseBand);
        }
    }
}
