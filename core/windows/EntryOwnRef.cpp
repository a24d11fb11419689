// The entry window's own summit reference and own WWFF reference fields.
#include "core/lookups/Locator.h"
#include "core/Program.h"
#include "core/lookups/Summits.h"
#include "core/windows/EntryWindow.h"
#include "platform/Clock.h"
#include "platform/SoundPlayer.h"
#include "platform/Text.h"
#include "core/lookups/OwnLocator.h"
#include "platform/ErrorGuard.h"
#include "platform/qt/UpperCaseInput.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace {

// Keeps the operator's own summit and WWFF references in step between their fields, the program's
// reference holder and the displays that depend on them. An edit of the summit field first updates
// the holder and then looks the reference up, which sets the own locator, the coloured label and
// the distance and bearing boxes. A failed look-up leaves a fixed text in the label, and the Enter
// and focus handlers test that text before they let the operator move on. Changes to the station
// setup come back through followStationSetup.
const QString kRefNotValid = QStringLiteral("REF not valid");

void SetLabelColour(QLabel* label, const QColor& colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

void FocusAtEnd(QLineEdit* edit)
{
    edit->setFocus(Qt::OtherFocusReason);
    edit->setCursorPosition(int(edit->text().size()));
}

} // namespace

void TForm2::setupOwnRefs()
{
    Edit_ref_KORU->setValidator(new UpperCaseInput(Edit_ref_KORU));
    Edit_FFF->setValidator(new UpperCaseInput(Edit_FFF));
    // Enter and the loss of focus reach the handlers below through eventFilter, which sees these
    // fields only once the filters are installed.
    Edit_ref_KORU->installEventFilter(this);
    Edit_FFF->installEventFilter(this);
    // The fields edit the program's own references (before the look-up runs, so that what it
    // starts reads the new reference) and follow them when another routine sets them.
    OwnReferencesHolder& refs = m_prog.ownRefs;
    Dialogs& d = m_prog.dialogs;
    // Qt calls slots in the order they were connected, so this connection has to stay ahead of the
    // next one.
    ConnectGuarded(d, Edit_ref_KORU, &QLineEdit::textChanged, &refs, [&refs](const QString& t) { refs.setSummit(t); });
    ConnectGuarded(d, Edit_ref_KORU, &QLineEdit::textChanged, this, &TForm2::Edit_ref_KORUChange);
    ConnectGuarded(d, Edit_FFF, &QLineEdit::textChanged, &refs, [&refs](const QString& t) { refs.setWwff(t); });
    ConnectGuarded(d, &refs, &OwnReferencesHolder::changed, this, [this] {
        // Setting a line edit's text moves its cursor to the end, so a field that already holds
        // the value is left alone; otherwise typing in the middle of a reference would lose its
        // place.
        const OwnReferences& v = m_prog.ownRefs.value();
        if (Edit_ref_KORU->text() != v.summit)
            Edit_ref_KORU->setText(v.summit);
        if (Edit_FFF->text() != v.wwff)
            Edit_FFF->setText(v.wwff);
    });
}

void TForm2::LookupMySummitRef()
{
    Label_sommet->setText(QString());
    const QString ref = Edit_ref_KORU->text();
    const SummitScan scan = m_prog.summitFile.find(ref, text::Trim(ref));
    // This branch also runs for each half-typed reference. The station keeps its previous locator
    // here; the boxes are emptied and the label gets the text that ownRefMayBeLeft looks for.
    if (!scan.line) {
        Edit_QRB->clear();
        Edit_QTF->clear();
        Label_sommet->setText(kRefNotValid);
        return;
    }
    const QString& line = *scan.line;
    QString display = SummitDisplayText(line);
    const QString locator = SummitField(line, 4);
    m_prog.station.setOwnLocator(locator);
    // Read back from the holder, so the calculation below uses what the station setup now
    // contains.
    const QString myLocator = m_prog.station.value().OwnLocator;
    Label_Locator->setText(locator);

    // A valid-to field that is no date stops here: the guard reports it, the label stays empty.
    if (SummitExpired(line, m_prog.clock.nowLocal().date())) {
        display.prepend(QStringLiteral("{Error= not valid} "));
        SetLabelColour(Label_sommet, QColor(255, 0, 0));
    } else {
        SetLabelColour(Label_sommet, QColor(0, 0, 255));
    }
    Label_sommet->setText(display);

    EntryParse& e = m_prog.entry;
    // With either locator missing there is nothing to measure, so no old figures may stay in the
    // boxes.
    if (myLocator.isEmpty() || e.EntryHisLocator.isEmpty()) {
        Edit_QRB->clear();
        Edit_QTF->clear();
        return;
    }
    const QString mine = text::UpperAscii(myLocator);
    const QString his = text::UpperAscii(e.EntryHisLocator);
    e.EntryQRB = LocatorDistanceText(mine, his);
    if (!e.EntryQRB.isEmpty())
        Edit_QRB->setText(e.EntryQRB);
    e.EntryQTF = LocatorBearingText(mine, his);
    if (!e.EntryQTF.isEmpty())
        Edit_QTF->setText(e.EntryQTF + QStringLiteral("°"));
}

void TForm2::Edit_ref_KORUChange()
{
    LookupMySummitRef();
}

// The field may be left when it names a summit, and always when it is empty: a chaser has
// no summit of his own.
bool TForm2::ownRefMayBeLeft() const
{
    // The label's text is the sole record of a failed look-up, so the comparison needs the very
    // constant that LookupMySummitRef writes.
    return Label_sommet->text() != kRefNotValid || Edit_ref_KORU->text().isEmpty();
}

bool TForm2::Edit_ref_KORUKeyPress(QChar key)
{
    // Other keys go on to the field; Enter is used up whether or not the reference is accepted.
    if (key != u'\r')
        return false;
    if (ownRefMayBeLeft()) {
        FocusAtEnd(Edit_Saisie);
    } else {
        m_prog.sound.play(apppaths::Join(m_prog.folders.AppDir, QStringLiteral("Er_REF.wav")));
        FocusAtEnd(Edit_ref_KORU);
    }
    return true;
}

// True reports that the focus was called back to the field.
bool TForm2::Edit_ref_KORUExit()
{
    // Focus lost to another application, a menu or a message box is no leaving of the field.
    if (m_prog.flags.AppClosing || !isActiveWindow() || QApplication::activePopupWidget() ||
        QApplication::activeModalWidget())
        return false;
    if (ownRefMayBeLeft())
        return false;
    m_prog.sound.play(apppaths::Join(m_prog.folders.AppDir, QStringLiteral("Er_REF.wav")));
    FocusAtEnd(Edit_ref_KORU);
    QApplication::beep();
    return true;
}

bool TForm2::Edit_FFFKeyPress(QChar key)
{
    // No look-up guards this field, so Enter moves on whatever it contains.
    if (key != u'\r')
        return false;
    FocusAtEnd(Edit_Saisie);
    return true;
}

void TForm2::followStationSetup(StationField what)
{
    const StationSetup& v = m_prog.station.value();
    switch (what) {
    case StationField::StationCall:
        Label_station->setText(v.StationCall);
        break;
    case StationField::OwnLocator: {
        Label_Locator->setText(v.OwnLocator);
        const OwnLocatorUpdate u = OwnLocatorDistanceBearing(v.OwnLocator, m_prog.entry.EntryHisLocator);
        // Leaves before the entry record is written, so clearing concerns the boxes alone.
        if (u.clearBoxes) {
            Edit_QRB->clear();
            Edit_QTF->clear();
            break;
        }
        // The record takes both results even when empty, while an empty one leaves its box
        // unchanged.
        m_prog.entry.EntryQRB = u.qrb;
        m_prog.entry.EntryQTF = u.qtf;
        if (!u.qrb.isEmpty())
            Edit_QRB->setText(u.qrb);
        if (!u.qtf.isEmpty())
            Edit_QTF->setText(u.qtf + QStringLiteral("°"));
        break;
    }
    case StationField::ShownTags:
        Label_ADIF_MY_KORU_REF->setText(v.ShownMyKoruTag);
        Label_WFF->setText(v.ShownWffTag);
        break;
    default:
        break;
    }
}
