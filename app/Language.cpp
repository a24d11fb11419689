// The language loader: the file's texts into the message texts and the windows.
#include "app/Language.h"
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
#include "platform/Dialogs.h"
#include "settings/Language.h"
#include "settings/windows/ThanksWindow.h"
#include "station/windows/SpeedWindow.h"
#include "station/windows/StationSetupWindow.h"

void Charger_langue(Program& prog, Windows& w)
{
    prog.LNG = LanguageNumber(prog.LNG);
    // A file that exists but cannot be read is reported before anything changes; one that
    // cannot be used is said, and the language's built-in texts stand in for its texts.
    const LanguageFile file = LanguageTexts::read(LanguageFilePath(prog.folders, prog.LNG), prog.LNG);
    file.texts.fill(prog.msg);
    w.applyLanguage(file.texts);
    if (!file.fault.isEmpty())
        prog.dialogs.showMessage(file.fault);
}

std::vector<std::pair<QString, QString>> LanguageWindowKeys()
{
    std::vector<std::pair<QString, QString>> keys;
    for (const auto& table :
         {TextKeys(TForm2::textTargets()), TextKeys(TForm_Grille::textTargets()), TextKeys(TForm_infos::textTargets()),
          TextKeys(TForm4::textTargets()), TextKeys(TForm_stats::textTargets()),
          TextKeys(TForm_setup_activator::textTargets()), TextKeys(TForm_Spots::textTargets()),
          TextKeys(TForm_speed::textTargets()), TextKeys(TForm_band::textTargets()), TextKeys(TForm_merci::textTargets()),
          TextKeys(TForm_setup_grille::textTargets()), TextKeys(TForm_chargements::textTargets())})
        keys.insert(keys.end(), table.begin(), table.end());
    return keys;
}
