// The entry window's import buttons: an ADIF or CSV file read into the log, and the controls
// taking over from the last imported QSO.
#include "core/Program.h"
#include "core/files/AdifImport.h"
#include "core/files/CsvImport.h"
#include "core/windows/EntryWindow.h"
#include "platform/Dialogs.h"
#include "platform/Memory.h"
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>

namespace {

// The hourglass while an import runs; the normal cursor comes back on every way out.
class Hourglass {
public:
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

QStringList Items(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// File names are case-sensitive here: the filter takes both cases of the extension, so the
// program's own lower-case exports show.
const QString kAdifFilter = QStringLiteral("Fichier ADIF (*.ADI *.adi)");
const QString kCsvFilter = QStringLiteral("Fichier CSV (*.CSV *.csv)");

} // namespace

std::optional<ImportPlace> TForm2::askImportPlace()
{
    if (m_prog.log.rowCount() <= 2)
        return ImportPlace::Replace;
    const QRect frame = frameGeometry();
    const QPoint at(frame.left() + frame.width() / 3, frame.top() + frame.height() / 2);
    switch (m_prog.dialogs.question(m_prog.msg.Msg_ecrasement, MsgKind::Confirmation, BtnYes | BtnNo | BtnCancel, at)) {
    case BtnYes:
        return ImportPlace::Replace;
    case BtnNo:
        return ImportPlace::Append;
    default:
        return std::nullopt;
    }
}

void TForm2::applyImportTakeOver(const ImportTakeOver& t)
{
    if (t.date)
        DateTimePicker2->setDate(*t.date);
    if (t.time)
        DateTimePicker1->setTime(*t.time);
    IncQSOTime();
    if (t.modePos >= 0)
        ComboBox_mode->setCurrentIndex(t.modePos);
    if (t.bandPos >= 0)
        ComboBox_band->setCurrentIndex(t.bandPos);
    SyncBandModeGrids();
    if (t.ownRef)
        Edit_ref_KORU->setText(*t.ownRef); // its change handler looks the summit up
    if (t.ownWwff)
        Edit_FFF->setText(*t.ownWwff);
}

void TForm2::SpeedButton_Charger_ADIFClick()
{
    // Whatever the button ends with, the log counts as not analysed.
    struct ClearAnalysis {
        bool& done;
        ~ClearAnalysis() { done = false; }
    } clearAnalysis{m_prog.flags.Analyse_faite};

    const QString path = m_prog.dialogs.openFile(QString(), m_prog.folders.ActivatorDir, kAdifFilter);
    if (path.isEmpty()) {
        emit importEnded();
        return;
    }
    const std::optional<ImportPlace> place = askImportPlace();
    if (!place)
        return;
    emit importStarting();
    const Hourglass wait;
    AdifImportResult result;
    try {
        result = ImportADIFFile(m_prog, path, *place, m_prog.station.value());
    } catch (...) {
        emit importEnded();
        throw;
    }
    // What the reading took besides the log itself goes back to the system.
    memory::GiveBackFreedMemoryInBackground();
    if (!result.outcome.fileFound) {
        emit importEnded();
        return;
    }
    m_prog.station.setOperator(result.setup.Operator);
    m_prog.station.setStationCall(result.setup.StationCall);
    m_prog.station.setOwnLocator(result.setup.OwnLocator);
    Label_nom_fichier->setText(m_prog.names.LogBaseName);
    if (const std::optional<ImportTakeOver> t = AdifTakeOver(m_prog.log, Items(ComboBox_mode), Items(ComboBox_band))) {
        SetRealTimeMode();
        applyImportTakeOver(*t);
    }
    if (const QString end = ImportEndText(result.outcome); !end.isEmpty())
        m_prog.dialogs.showMessage(end);
    emit importEnded();
}

void TForm2::SpeedButton_Charger_CSVClick()
{
    const QString path = m_prog.dialogs.openFile(QString(), m_prog.folders.FilesDir, kCsvFilter);
    if (path.isEmpty())
        return;
    const std::optional<ImportPlace> place = askImportPlace();
    if (!place)
        return;
    emit importStarting();
    ImportOutcome outcome;
    {
        const Hourglass wait;
        try {
            outcome = Charger_CSV(m_prog, path, *place);
        } catch (...) {
            // Rows kept from before the error are not analysed either.
            m_prog.flags.Analyse_faite = false;
            emit importEnded();
            throw;
        }
    }
    if (!outcome.fileFound) {
        emit importEnded();
        return;
    }
    // The log holds rows no analysis has seen: the next export analyses it again.
    m_prog.flags.Analyse_faite = false;
    Label_nom_fichier->setText(m_prog.names.LogBaseName);
    if (const std::optional<ImportTakeOver> t = CsvTakeOver(m_prog.log, Items(ComboBox_mode), Items(ComboBox_band))) {
        SetDeferredTimeMode();
        applyImportTakeOver(*t);
    }
    if (const QString end = ImportEndText(outcome); !end.isEmpty())
        m_prog.dialogs.showMessage(end);
    emit importEnded();
}
