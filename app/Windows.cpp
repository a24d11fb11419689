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
#include "settings/Language.h"
#include "settings/StoredSettings.h"
#include "settings/windows/ThanksWindow.h"
#include "station/windows/SpeedWindow.h"
#include "station/windows/StationSetupWindow.h"

namespace {

// The slot of each window class in the set.
TForm_Grille*& Slot(WindowSet& s, TForm_Grille*) { return s.Form_Grille; }
TForm_infos*& Slot(WindowSet& s, TForm_infos*) { return s.Form_infos; }
TForm4*& Slot(WindowSet& s, TForm4*) { return s.Form4; }
TForm_stats*& Slot(WindowSet& s, TForm_stats*) { return s.Form_stats; }
TForm_setup_activator*& Slot(WindowSet& s, TForm_setup_activator*) { return s.Form_setup_activator; }
TForm_Spots*& Slot(WindowSet& s, TForm_Spots*) { return s.Form_Spots; }
TForm_speed*& Slot(WindowSet& s, TForm_speed*) { return s.Form_speed; }
TForm_band*& Slot(WindowSet& s, TForm_band*) { return s.Form_band; }
TForm_merci*& Slot(WindowSet& s, TForm_merci*) { return s.Form_merci; }
TForm_setup_grille*& Slot(WindowSet& s, TForm_setup_grille*) { return s.Form_setup_grille; }
TForm2*& Slot(WindowSet& s, TForm2*) { return s.Form2; }
TForm_chargements*& Slot(WindowSet& s, TForm_chargements*) { return s.Form_chargements; }

template <class W>
void ShowOnTop(W& w)
{
    w.show();
    w.raise();
    w.activateWindow();
}

} // namespace

Windows::Windows(Program& prog, const CreationStep& step) : m_prog(prog)
{
    auto create = [&](const char* name, auto make) {
        const QString objectName = QString::fromLatin1(name);
        if (step)
            step(objectName, false);
        RunGuarded(&prog.dialogs, make);
        if (step)
            step(objectName, true);
    };
    create("Form_Grille", [this] { get<TForm_Grille>(); });
    // A creation step that asks the program to end (the country file is missing): end at
    // once, before any window waits for input and before anything is written.
    if (prog.flags.EndRequested)
        return;
    create("Form2", [this] { get<TForm2>(); });
    if (prog.flags.EndRequested || !Form_Grille || !Form2)
        return;
    wireMain();
}

Windows::~Windows()
{
    m_built.clear();
    while (!m_owned.empty())
        m_owned.pop_back();
}

template <class W>
W& Windows::get()
{
    W*& slot = Slot(*this, static_cast<W*>(nullptr));
    return slot ? *slot : build(slot);
}

template <class W>
W& Windows::build(W*& slot)
{
    auto owned = std::make_unique<W>(m_prog);
    W& w = *owned;
    slot = &w;
    m_owned.push_back(std::move(owned));
    m_built.push_back({&w, [&w](const StoredSettings& s) { w.applySettings(s); },
                       [&w](StoredSettings& s) { w.captureSettings(s); },
                       [&w](const LanguageTexts& t) { w.applyLanguage(t); }});
    wire(w);
    for (const auto& f : m_onBuilt[std::type_index(typeid(W))])
        f(w);
    // What is held for it: the settings read at start-up and the language loaded.
    if (const std::shared_ptr<LoadedSettings>& loaded = m_prog.loadedSettings; loaded && loaded->loaderRan)
        w.applySettings(loaded->stored);
    if (m_texts)
        w.applyLanguage(*m_texts);
    return w;
}

template <class W>
void Windows::onBuilt(std::function<void(W&)> f)
{
    auto run = [f](QWidget& w) { f(static_cast<W&>(w)); };
    m_onBuilt[std::type_index(typeid(W))].push_back(run);
    if (W* w = Slot(*this, static_cast<W*>(nullptr)))
        run(*w);
}

// The twelve window classes.
#define TARVEK_WINDOW(W) \
    template W& Windows::get<W>(); \
    template void Windows::onBuilt<W>(std::function<void(W&)>);
TARVEK_WINDOW(TForm_Grille)
TARVEK_WINDOW(TForm_infos)
TARVEK_WINDOW(TForm4)
TARVEK_WINDOW(TForm_stats)
TARVEK_WINDOW(TForm_setup_activator)
TARVEK_WINDOW(TForm_Spots)
TARVEK_WINDOW(TForm_speed)
TARVEK_WINDOW(TForm_band)
TARVEK_WINDOW(TForm_merci)
TARVEK_WINDOW(TForm_setup_grille)
TARVEK_WINDOW(TForm2)
TARVEK_WINDOW(TForm_chargements)
#undef TARVEK_WINDOW

std::vector<QWidget*> Windows::all() const
{
    std::vector<QWidget*> v;
    for (const auto& w : m_owned)
        v.push_back(w.get());
    return v;
}

QWidget* Windows::byName(const QString& objectName)
{
    const std::pair<const char*, std::function<QWidget*()>> windows[] = {
        {"Form_Grille", [this] { return &get<TForm_Grille>(); }},
        {"Form_infos", [this] { return &get<TForm_infos>(); }},
        {"Form4", [this] { return &get<TForm4>(); }},
        {"Form_stats", [this] { return &get<TForm_stats>(); }},
        {"Form_setup_activator", [this] { return &get<TForm_setup_activator>(); }},
        {"Form_Spots", [this] { return &get<TForm_Spots>(); }},
        {"Form_speed", [this] { return &get<TForm_speed>(); }},
        {"Form_band", [this] { return &get<TForm_band>(); }},
        {"Form_merci", [this] { return &get<TForm_merci>(); }},
        {"Form_setup_grille", [this] { return &get<TForm_setup_grille>(); }},
        {"Form2", [this] { return &get<TForm2>(); }},
        {"Form_chargements", [this] { return &get<TForm_chargements>(); }},
    };
    for (const auto& [name, window] : windows)
        if (objectName == QLatin1String(name))
            return window();
    return nullptr;
}

void Windows::applySettings(const StoredSettings& s)
{
    for (const Built& b : m_built)
        b.applySettings(s);
}

void Windows::captureSettings(StoredSettings& s) const
{
    for (const Built& b : m_built)
        b.captureSettings(s);
}

void Windows::applyLanguage(const LanguageTexts& texts)
{
    m_texts = std::make_unique<LanguageTexts>(texts);
    for (const Built& b : m_built)
        b.applyLanguage(texts);
}

void Windows::showMain()
{
    if (Form_Grille)
        Form_Grille->show();
    if (Form2)
        ShowOnTop(*Form2);
}

void Windows::saveSettings()
{
    Ecrire_INI(m_prog, *this);
}

void Windows::wireMain()
{
    Dialogs& d = m_prog.dialogs;
    TForm2* entry = Form2;
    TForm_Grille* grid = Form_Grille;

    // The windows the entry window and the log grid window open, built when first asked for.
    ConnectGuarded(d, entry, &TForm2::stationSetupRequested, entry, [this] { get<TForm_setup_activator>().exec(); });
    ConnectGuarded(d, entry, &TForm2::zoomRequested, entry, [this] { get<TForm4>().showForEntry(); });
    ConnectGuarded(d, entry, &TForm2::examplesRequested, entry, [this] { get<TForm_infos>().show(); });
    ConnectGuarded(d, entry, &TForm2::bandPlanRequested, entry, [this] { get<TForm_band>().exec(); });
    ConnectGuarded(d, entry, &TForm2::thanksRequested, entry, [this] { get<TForm_merci>().exec(); });
    ConnectGuarded(d, entry, &TForm2::speedRequested, entry, [this] { get<TForm_speed>().exec(); });
    ConnectGuarded(d, entry, &TForm2::statsRequested, entry, [this] { get<TForm_stats>().ComputeStats(); });
    ConnectGuarded(d, entry, &TForm2::summitListUpdateRequested, entry, [this] { get<TForm_chargements>().MAJ_REF_KORU(); });
    ConnectGuarded(d, grid, &TForm_Grille::columnChooserRequested, grid, [this] { get<TForm_setup_grille>().exec(); });
    // The spot window opens and closes with its switch.
    ConnectGuarded(d, &m_prog.spots, &SpotSettingsHolder::changed, entry, [this](SpotField what) {
        if (what != SpotField::Switch)
            return;
        if (m_prog.spots.value().on) {
            TForm_Spots& spots = get<TForm_Spots>();
            spots.show();
            spots.raise();
        } else if (Form_Spots) {
            Form_Spots->close();
        }
    });

    // The language menu: the chosen language goes into every window at once.
    ConnectGuarded(d, entry, &TForm2::languageChosen, entry, [this](int lng) {
        m_prog.LNG = lng;
        Charger_langue(m_prog, *this);
        MarkSettingsChanged(m_prog, GroupLanguage);
    });
    ConnectGuarded(d, entry, &TForm2::protectedLevelChosen, entry, [this] { MarkSettingsChanged(m_prog, GroupModeFnt); });
    // What the operator changes in the program's values is saved from then on, even when
    // start-up did not get as far as loading it.
    FollowSettingsChanges(m_prog, entry);

    ConnectGuarded(d, entry, &TForm2::logRowChosen, grid, &TForm_Grille::setCurrentRow);
    ConnectGuarded(d, entry, &TForm2::bonusMenuRequested, grid, &TForm_Grille::showBonusMenu);
    ConnectGuarded(d, grid, &TForm_Grille::bandOfFrequencyFound, entry, &TForm2::ChooseBand);
    // An import hides the log grid's error count; after it the grid shows the log's trailing
    // row.
    ConnectGuarded(d, entry, &TForm2::importStarting, grid, [grid] { grid->hideErrorCount(); });
    ConnectGuarded(d, entry, &TForm2::importEnded, grid, [this, grid] { grid->setCurrentRow(m_prog.log.trailingRow()); });
    ConnectGuarded(d, grid, &TForm_Grille::logSortedByDate, entry, &TForm2::TakeOverSortedQso);

    // The settings file is written where the entry window asks for it: the closing sequence
    // and a new log name.
    entry->setSettingsSaver([this] { saveSettings(); });
}

void Windows::wire(TForm4& zoom)
{
    Dialogs& d = m_prog.dialogs;
    TForm2& entry = get<TForm2>();
    // The zoom window mirrors the entry window's lists and clock, from their current items and
    // time on.
    entry.setMirror(&zoom);
    ConnectGuarded(d, &entry, &TForm2::clockTicked, &zoom, &TForm4::setQsoTime);
    ConnectGuarded(d, &zoom, &TForm4::modeChosen, &entry, &TForm2::FollowZoomMode);
    ConnectGuarded(d, &zoom, &TForm4::bandChosen, &entry, &TForm2::FollowZoomBand);
    ConnectGuarded(d, &zoom, &TForm4::qsoCommitted, &get<TForm_Grille>(), &TForm_Grille::setCurrentRow);
}

void Windows::wire(TForm_stats& stats)
{
    // An import closes the statistics.
    ConnectGuarded(m_prog.dialogs, &get<TForm2>(), &TForm2::importStarting, &stats, [&stats] { stats.close(); });
}

void Windows::wire(TForm_setup_activator& setup)
{
    ConnectGuarded(m_prog.dialogs, &setup, &TForm_setup_activator::speedWindowRequested, &setup,
                   [this] { get<TForm_speed>().exec(); });
}

void Windows::wire(TForm_Spots& spots)
{
    Dialogs& d = m_prog.dialogs;
    // A spot chosen fills the entry line and the zoom window's line.
    ConnectGuarded(d, &spots, &TForm_Spots::spotChosen, &get<TForm2>(), &TForm2::TakeSpot);
    ConnectGuarded(d, &spots, &TForm_Spots::spotChosen, &spots,
                   [this](const QString& line) { get<TForm4>().TakeSpotLine(line); });
    // Closing the window turns its switch off.
    ConnectGuarded(d, &spots, &TForm_Spots::closed, &spots, [this] { m_prog.spots.setOn(false); });
}

void Windows::wire(TForm_band& bandPlan)
{
    ConnectGuarded(m_prog.dialogs, &bandPlan, &TForm_band::bandPlanClosed, &get<TForm2>(), &TForm2::ReloadBandLists);
}

void Windows::wire(TForm_merci& thanks)
{
    ConnectGuarded(m_prog.dialogs, &thanks, &TForm_merci::settingsSaveRequested, &thanks, [this] { saveSettings(); });
}

void Windows::wire(TForm_setup_grille& chooser)
{
    Dialogs& d = m_prog.dialogs;
    // The log grid's columns follow the boxes at once; OK saves the settings.
    TForm_Grille& grid = get<TForm_Grille>();
    ConnectGuarded(d, &chooser, &TForm_setup_grille::gridColumnChanged, &grid, &TForm_Grille::setGridColumn);
    ConnectGuarded(d, &chooser, &TForm_setup_grille::gridColumnsApplied, &grid, &TForm_Grille::setGridColumns);
    ConnectGuarded(d, &chooser, &TForm_setup_grille::settingsSaveRequested, &chooser, [this] {
        MarkSettingsChanged(m_prog, GroupColumns);
        saveSettings();
    });
}

void Windows::wire(TForm_chargements& update)
{
    Dialogs& d = m_prog.dialogs;
    TForm2& entry = get<TForm2>();
    update.setEntryWindow(&entry, &entry.entryClock());
    ConnectGuarded(d, &update, &TForm_chargements::listDateChanged, &entry, &TForm2::showListDate);
    // The update's date is saved at once.
    ConnectGuarded(d, &update, &TForm_chargements::settingsSaveRequested, &update, [this] {
        MarkSettingsChanged(m_prog, GroupDateMaj);
        saveSettings();
    });
}
