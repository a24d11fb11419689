// The program's twelve windows and the wiring between them.
#include "app/Windows.h"
#include "app/Language.h"
#include "app/Settings.h"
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
#include "settings/StoredSettings.h"
#include "settings/windows/ThanksWindow.h"
#include "station/windows/SpeedWindow.h"
#include "station/windows/StationSetupWindow.h"
#include <QLineEdit>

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
            ConnectGuarded(d, bandPlan, &TForm_band::bandPlanClosed, entry, [entry] { entry->ReloadBandLists(); });
        }
        if (TForm_merci* thanks = w.Form_merci)
            ConnectGuarded(d, entry, &TForm2::thanksRequested, thanks, [thanks] { thanks->exec(); });
        if (TForm_speed* speed = w.Form_speed)
            ConnectGuarded(d, entry, &TForm2::speedRequested, speed, [speed] { speed->exec(); });

        // The language menu: the chosen language goes into every window at once.
        ConnectGuarded(d, entry, &TForm2::languageChosen, entry, [&prog, w](int lng) {
            prog.LNG = lng;
            Charger_langue(prog, w);
            MarkSettingsChanged(prog, GroupLanguage);
        });
        ConnectGuarded(d, entry, &TForm2::protectedLevelChosen, entry,
                       [&prog] { MarkSettingsChanged(prog, GroupModeFnt); });

        if (TForm_Grille* grid = w.Form_Grille) {
            ConnectGuarded(d, entry, &TForm2::logRowChosen, grid, &TForm_Grille::setCurrentRow);
            ConnectGuarded(d, entry, &TForm2::bonusMenuRequested, grid, &TForm_Grille::showBonusMenu);
            ConnectGuarded(d, grid, &TForm_Grille::bandOfFrequencyFound, entry, &TForm2::ChooseBand);
        }
    }

    // Statistics: the entry window's button computes them; the own summit reference is the
    // entry window's, at each computation and each printout.
    if (w.Form_stats) {
        TForm_stats* stats = w.Form_stats;
        if (w.Form2) {
            TForm2* entry = w.Form2;
            stats->setOwnRefSource([entry] { return entry->ownSummitRef(); });
            ConnectGuarded(d, entry, &TForm2::statsRequested, stats, &TForm_stats::ComputeStats);
        }
    }

    // Column chooser: opened from the log grid, whose columns follow its boxes at once; its OK
    // saves the settings.
    if (w.Form_setup_grille) {
        TForm_setup_grille* chooser = w.Form_setup_grille;
        ConnectGuarded(d, chooser, &TForm_setup_grille::settingsSaveRequested, chooser, [&prog, w] {
            MarkSettingsChanged(prog, GroupColumns);
            Ecrire_INI(prog, w);
        });
        if (w.Form_Grille) {
            TForm_Grille* grid = w.Form_Grille;
            ConnectGuarded(d, grid, &TForm_Grille::columnChooserRequested, chooser, [chooser] { chooser->exec(); });
            ConnectGuarded(d, chooser, &TForm_setup_grille::gridColumnChanged, grid, &TForm_Grille::setGridColumn);
            ConnectGuarded(d, chooser, &TForm_setup_grille::gridColumnsApplied, grid, &TForm_Grille::setGridColumns);
            // The column settings as the settings file left them: the boxes follow the flags
            // and the grid follows the boxes.
            chooser->Checked_to_CheckBoxes();
            chooser->Apply_grid_columns();
        }
    }
    // An import hides the log grid's error count and closes the statistics; after it the grid
    // shows the log's trailing row.
    if (w.Form2 && w.Form_Grille) {
        TForm_Grille* grid = w.Form_Grille;
        ConnectGuarded(d, w.Form2, &TForm2::importStarting, grid, [grid] { grid->hideErrorCount(); });
        ConnectGuarded(d, w.Form2, &TForm2::importEnded, grid,
                       [grid, &prog] { grid->setCurrentRow(prog.log.trailingRow()); });
    }
    if (w.Form2 && w.Form_stats) {
        TForm_stats* stats = w.Form_stats;
        ConnectGuarded(d, w.Form2, &TForm2::importStarting, stats, [stats] { stats->close(); });
    }
    if (w.Form2 && w.Form_Spots) {
        TForm2* entry = w.Form2;
        TForm_Spots* spots = w.Form_Spots;
        ConnectGuarded(d, spots, &TForm_Spots::spotChosen, entry, &TForm2::TakeSpot);
        ConnectGuarded(d, entry, &TForm2::spotWindowToggled, spots, [spots](bool on) {
            if (on) {
                spots->show();
                spots->raise();
            } else {
                spots->close();
            }
        });
        ConnectGuarded(d, spots, &TForm_Spots::closed, entry, [entry] { entry->setSpotWindowChecked(false); });
    }
    if (w.Form2 && w.Form4) {
        TForm2* entry = w.Form2;
        TForm4* zoom = w.Form4;
        ConnectGuarded(d, entry, &TForm2::zoomRequested, zoom, &TForm4::showForEntry);
        ConnectGuarded(d, entry, &TForm2::clockTicked, zoom, &TForm4::setQsoTime);
        zoom->setQsoTime(entry->clockTime());
        ConnectGuarded(d, zoom, &TForm4::modeChosen, entry, &TForm2::FollowZoomMode);
        ConnectGuarded(d, zoom, &TForm4::bandChosen, entry, &TForm2::FollowZoomBand);
        // A spot handed over from the spot window fills the zoom line too.
        if (w.Form_Spots)
            ConnectGuarded(d, w.Form_Spots, &TForm_Spots::spotChosen, zoom,
                           [zoom](const QString& line) { zoom->Edit1_saisie_zoom->setText(line); });
        zoom->setOwnRefsSource([entry] { return TForm4::OwnRefs{entry->ownSummitRef(), entry->ownWffRef()}; });
    }
    if (w.Form4 && w.Form_Grille) {
        TForm_Grille* grid = w.Form_Grille;
        ConnectGuarded(d, w.Form4, &TForm4::qsoCommitted, grid, &TForm_Grille::setCurrentRow);
    }
    if (w.Form_Grille && w.Form2)
        ConnectGuarded(d, w.Form_Grille, &TForm_Grille::logSortedByDate, w.Form2, &TForm2::TakeOverSortedQso);
    if (w.Form2 && w.Form_chargements) {
        TForm2* entry = w.Form2;
        TForm_chargements* update = w.Form_chargements;
        update->setEntryWindow(entry, &entry->entryClock());
        ConnectGuarded(d, entry, &TForm2::summitListUpdateRequested, update, [update] { update->MAJ_REF_KORU(); });
        ConnectGuarded(d, update, &TForm_chargements::listDateChanged, entry,
                       [entry](const QString& label) { entry->showListDate(label); });
    }

    // The settings file is written where the windows ask for it: the closing sequence and a
    // new log name (the entry window), the thanks window's OK, a summit-list update.
    if (TForm2* entry = w.Form2)
        entry->setSettingsSaver([&prog, w] { Ecrire_INI(prog, w); });
    if (TForm_merci* thanks = w.Form_merci)
        ConnectGuarded(d, thanks, &TForm_merci::settingsSaveRequested, thanks, [&prog, w] { Ecrire_INI(prog, w); });
    if (TForm_chargements* update = w.Form_chargements)
        ConnectGuarded(d, update, &TForm_chargements::settingsSaveRequested, update, [&prog, w] {
            MarkSettingsChanged(prog, GroupDateMaj);
            Ecrire_INI(prog, w);
        });
    // What the operator confirms is saved from then on, even when start-up did not get as far
    // as loading it.
    if (TForm_setup_activator* setup = w.Form_setup_activator)
        ConnectGuarded(d, setup, &QDialog::accepted, setup,
                       [&prog] { MarkSettingsChanged(prog, GroupStation | GroupLists | GroupStationCall | GroupKeyer); });
    if (TForm_speed* speed = w.Form_speed)
        ConnectGuarded(d, speed, &QDialog::accepted, speed, [&prog] { MarkSettingsChanged(prog, GroupKeyer); });
    if (TForm2* entry = w.Form2)
        ConnectGuarded(d, entry, &TForm2::spotWindowToggled, entry, [&prog] { MarkSettingsChanged(prog, GroupSpots); });
}
