// The zoom window (TForm4): a second, large-font entry window.
#include "core/windows/ZoomWindow.h"
#include "core/entry/Commit.h"
#include "core/entry/EntryParser.h"
#include "core/entry/ModeTable.h"
#include "core/entry/ZoomCommit.h"
#include "core/entry/ZoomParser.h"
#include "core/log/Dupes.h"
#include "core/lookups/Names.h"
#include "core/lookups/Summits.h"
#include "core/Program.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ErrorGuard.h"
#include "platform/Errors.h"
#include "platform/qt/PlaceKeeper.h"
#include "settings/Language.h"
#include "settings/StoredSettings.h"
#include "platform/SoundPlayer.h"
#include "platform/Text.h"
#include "platform/qt/UpperCaseInput.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kBaseFontSize = 16;
constexpr int kFontStep = 2;
// Line, name box, distance box, bearing box, mode list, band list.
constexpr std::array<int, 6> kBaseWidths = {395, 177, 80, 100, 110, 100};
// Differs from kBaseWidths in the band list alone, 90 against 100. Both arrays are indexed by
// position in fontControls(), so a control that is added or moved there needs the same change in
// both.
constexpr std::array<int, 6> kResetWidths = {395, 177, 80, 100, 110, 90};

QFont ZoomFont()
{
    QFont f(QStringLiteral("Tahoma"));
    f.setBold(true);
    f.setPointSize(kBaseFontSize);
    return f;
}

// Works on a copy of the widget's present palette, so several calls for one widget add up, as with
// the background and text of the distance box.
void Colour(QWidget* w, QPalette::ColorRole role, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}

} // namespace

// Creates all the widgets before the last steps, because ResetZoomFonts goes through the controls
// of fontControls() without checking for null. The event filter and the click handlers are
// connected before the first key can arrive.
TForm4::TForm4(Program& prog, QWidget* parent) : QWidget(parent, Qt::Window), m_prog(prog)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Zoom"));
    auto* box = new QVBoxLayout(this);

    auto label = [this](const char* name, const QString& caption) {
        auto* l = new QLabel(caption, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };

    // Top panel: the title and the font buttons.
    auto* top = new QHBoxLayout;
    Label_titre = label("Label_titre", QStringLiteral("Saisie en temps réel"));
    top->addWidget(Label_titre);
    top->addStretch(1);
    SpeedButton_inc_font = new QToolButton(this);
    SpeedButton_inc_font->setObjectName(QStringLiteral("SpeedButton_inc_font"));
    SpeedButton_inc_font->setText(QStringLiteral("A+"));
    SpeedButton_RAZ_fonte = new QToolButton(this);
    SpeedButton_RAZ_fonte->setObjectName(QStringLiteral("SpeedButton_RAZ_fonte"));
    SpeedButton_RAZ_fonte->setText(QStringLiteral("A"));
    top->addWidget(SpeedButton_inc_font);
    top->addWidget(SpeedButton_RAZ_fonte);
    Button_OK = new QPushButton(QStringLiteral("OK"), this);
    Button_OK->setObjectName(QStringLiteral("Button_OK"));
    // The button is in no layout and stays hidden. A click raised by code would run the same path
    // as Enter in the entry line.
    Button_OK->hide();
    box->addLayout(top);

    auto* grid = new QGridLayout;
    Label1_saisie = label("Label1_saisie", QStringLiteral("Saisie"));
    Edit1_saisie_zoom = edit("Edit1_saisie_zoom");
    Edit1_saisie_zoom->setValidator(new UpperCaseInput(Edit1_saisie_zoom));
    Label1 = label("Label1", QStringLiteral("Prénom"));
    Edit_prenom_zoom = edit("Edit_prenom_zoom");
    grid->addWidget(Label1_saisie, 0, 0, 1, 2);
    grid->addWidget(Label1, 0, 2, 1, 2);
    grid->addWidget(Edit1_saisie_zoom, 1, 0, 1, 2);
    grid->addWidget(Edit_prenom_zoom, 1, 2, 1, 2);

    Label_QRB = label("Label_QRB", QStringLiteral("QRB"));
    Colour(Label_QRB, QPalette::WindowText, Qt::blue);
    Edit_QRB_zoom = edit("Edit_QRB_zoom");
    Colour(Edit_QRB_zoom, QPalette::Base, Qt::black);
    Colour(Edit_QRB_zoom, QPalette::Text, Qt::white);
    Label_QTF = label("Label_QTF", QStringLiteral("QTF"));
    Colour(Label_QTF, QPalette::WindowText, Qt::red);
    Edit_QTF_zoom = edit("Edit_QTF_zoom");
    Colour(Edit_QTF_zoom, QPalette::Base, Qt::red);
    Colour(Edit_QTF_zoom, QPalette::Text, Qt::white);
    grid->addWidget(Label_QRB, 2, 0);
    grid->addWidget(Edit_QRB_zoom, 2, 1, Qt::AlignLeft);
    grid->addWidget(Label_QTF, 2, 2);
    grid->addWidget(Edit_QTF_zoom, 2, 3, Qt::AlignLeft);

    Label1_Mode = label("Label1_Mode", QStringLiteral("Mode"));
    ComboBox_Mode_zoom = new QComboBox(this);
    ComboBox_Mode_zoom->setObjectName(QStringLiteral("ComboBox_Mode_zoom"));
    Label1_band = label("Label1_band", QStringLiteral("Bande"));
    ComboBox_Bande_zoom = new QComboBox(this);
    ComboBox_Bande_zoom->setObjectName(QStringLiteral("ComboBox_Bande_zoom"));
    grid->addWidget(Label1_Mode, 3, 0);
    grid->addWidget(ComboBox_Mode_zoom, 3, 1, Qt::AlignLeft);
    grid->addWidget(Label1_band, 3, 2);
    grid->addWidget(ComboBox_Bande_zoom, 3, 3, Qt::AlignLeft);
    grid->setColumnStretch(4, 1);
    box->addLayout(grid);
    box->addStretch(1);

    // The name, distance and bearing boxes only show.
    for (QLineEdit* shown : {Edit_prenom_zoom, Edit_QRB_zoom, Edit_QTF_zoom}) {
        // Read-only stops the operator's typing but not setText, through which the lookups fill
        // these boxes. Without a focus policy they cannot take the keyboard away from the entry
        // line by a click or Tab.
        shown->setReadOnly(true);
        shown->setFocusPolicy(Qt::NoFocus);
    }

    // These two hidden boxes hold the date and time that CommitZoomEntry logs: the date is set at
    // each show event, the time by setQsoTime.
    DateTimePicker2_zoom = new QDateEdit(this);
    DateTimePicker2_zoom->setObjectName(QStringLiteral("DateTimePicker2_zoom"));
    DateTimePicker2_zoom->hide();
    DateTimePicker1_zoom = new QTimeEdit(this);
    DateTimePicker1_zoom->setObjectName(QStringLiteral("DateTimePicker1_zoom"));
    DateTimePicker1_zoom->hide();

    // The two lists are watched as well as the entry line, so Enter commits the line even while a
    // list has the focus.
    for (QWidget* w : {static_cast<QWidget*>(Edit1_saisie_zoom), static_cast<QWidget*>(ComboBox_Mode_zoom),
                       static_cast<QWidget*>(ComboBox_Bande_zoom)})
        w->installEventFilter(this);
    // Operator choices only: positions set by code run no handler.
    Dialogs& d = m_prog.dialogs;
    ConnectGuarded(d, ComboBox_Mode_zoom, &QComboBox::activated, this, &TForm4::ComboBox_Mode_zoomChange);
    ConnectGuarded(d, ComboBox_Bande_zoom, &QComboBox::activated, this, &TForm4::ComboBox_Bande_zoomChange);
    ConnectGuarded(d, SpeedButton_inc_font, &QToolButton::clicked, this, &TForm4::SpeedButton_inc_fontClick);
    ConnectGuarded(d, SpeedButton_RAZ_fonte, &QToolButton::clicked, this, &TForm4::SpeedButton_RAZ_fonteClick);
    ConnectGuarded(d, Button_OK, &QPushButton::clicked, this, &TForm4::Button_OKClick);

    m_place = new PlaceKeeper(this);
    FormCreate();
    // Font sizes are not kept between starts.
    ResetZoomFonts();
}

TForm4::~TForm4() = default;

void TForm4::FormCreate() {}

void TForm4::applySettings(const StoredSettings& s)
{
    m_place->apply(s.place(StoredWindow::Form4));
}

void TForm4::captureSettings(StoredSettings& s) const
{
    s.setPlace(StoredWindow::Form4, m_place->shownPlace());
}

const TextTargets<TForm4>& TForm4::textTargets()
{
    using Z = TForm4;
    static const TextTargets<TForm4> targets = {
        {"Form4", "Caption", Title<Z>},
        {"Form4", "Label_titre.Caption", Caption(&Z::Label_titre)},
        {"Form4", "SpeedButton_inc_font.Hint", Hint(&Z::SpeedButton_inc_font)},
        {"Form4", "SpeedButton_RAZ_fonte.Hint", Hint(&Z::SpeedButton_RAZ_fonte)},
        {"Form4", "Label1_saisie.Caption", Caption(&Z::Label1_saisie)},
        {"Form4", "Label1_Mode.Caption", Caption(&Z::Label1_Mode)},
        {"Form4", "Label1_band.Caption", Caption(&Z::Label1_band)},
    };
    return targets;
}

void TForm4::applyLanguage(const LanguageTexts& texts)
{
    ApplyTexts(*this, textTargets(), texts);
}

// The order is part of the contract: the font functions pair each control with the width at the
// same position in kBaseWidths or kResetWidths.
std::array<QWidget*, 6> TForm4::fontControls() const
{
    return {Edit1_saisie_zoom, Edit_prenom_zoom, Edit_QRB_zoom, Edit_QTF_zoom, ComboBox_Mode_zoom, ComboBox_Bande_zoom};
}

// Sets fixed values instead of undoing steps, so the result is the same however often the font was
// enlarged before.
void TForm4::ResetZoomFonts()
{
    const auto controls = fontControls();
    for (size_t i = 0; i < controls.size(); ++i) {
        controls[i]->setFont(ZoomFont());
        controls[i]->setFixedWidth(kResetWidths[i]);
    }
}

void TForm4::SpeedButton_RAZ_fonteClick()
{
    ResetZoomFonts();
}

void TForm4::SpeedButton_inc_fontClick()
{
    const auto controls = fontControls();
    for (size_t i = 0; i < controls.size(); ++i) {
        QFont f = controls[i]->font();
        f.setPointSize(f.pointSize() + kFontStep);
        controls[i]->setFont(f);
        controls[i]->setFixedWidth(2 * f.pointSize() + kBaseWidths[i]);
    }
}

void TForm4::showEvent(QShowEvent* event)
{
    DateTimePicker2_zoom->setDate(m_prog.clock.nowLocal().date());
    QWidget::showEvent(event);
}

void TForm4::showForEntry()
{
    show();
    raise();
    activateWindow();
    Edit1_saisie_zoom->setFocus();
}

// Replaces whatever has been typed so far. Setting the text raises no key event, so the name and
// the live distance and bearing are not worked out until the next key arrives.
void TForm4::TakeSpotLine(const QString& line)
{
    Edit1_saisie_zoom->setText(line);
}

void TForm4::setQsoTime(const QTime& utc)
{
    DateTimePicker1_zoom->setTime(utc);
}

// Sees each key before the watched widget does, so the handlers read the line as it was without
// that key and get the key passed separately. The base class result lets the key go on to the
// widget, which then inserts it or acts on it.
bool TForm4::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // The name lookup belongs to the entry line; a Space pressed in one of the lists must not
        // start it.
        if (watched == Edit1_saisie_zoom)
            Edit1_saisie_zoomKeyDown(k->key());
        // Both Enter keys are turned into the same carriage return, which
        // Edit1_saisie_zoomKeyPress takes as the order to commit. Keys without text, such as the
        // arrows or Shift, are not passed to it.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            Edit1_saisie_zoomKeyPress(QChar(u'\r'));
        else if (!k->text().isEmpty())
            Edit1_saisie_zoomKeyPress(k->text().at(0));
    }
    return QWidget::eventFilter(watched, event);
}

// Looks up the operator's name when Space ends the first word. The Space itself is not in the text
// yet, so a line that has no inner space after trimming is still at its first word; once a second
// word has begun, the name is left alone.
void TForm4::Edit1_saisie_zoomKeyDown(int key)
{
    if (key != Qt::Key_Space)
        return;
    const QString t = text::Trim(Edit1_saisie_zoom->text());
    if (!t.contains(u' '))
        Edit_prenom_zoom->setText(LookupOperatorName(m_prog.namesFile, BaseCallsign(t)));
}

// Updates the distance and bearing with each key and commits on Enter. The key is passed beside
// the text because the line does not contain it yet. A result that is not set means no change, so
// a box keeps what it shows until a new value is worked out.
void TForm4::Edit1_saisie_zoomKeyPress(QChar key)
{
    const ZoomLiveView v =
        ComputeZoomLiveView(Edit1_saisie_zoom->text(), key, m_prog.station.value().OwnLocator,
                            [this](const QString& ref) { return SummitLocator(m_prog.summitFile, ref); });
    if (v.qrb)
        ZoomQRB = *v.qrb;
    if (v.qtf)
        ZoomQTF = *v.qtf;
    if (v.qrbBox)
        Edit_QRB_zoom->setText(*v.qrbBox);
    if (v.qtfBox)
        Edit_QTF_zoom->setText(*v.qtfBox);
    // This is the program's shared entry state, the same object that ValidateAndCommitZoomEntry
    // parses the line into.
    if (v.hisLocator)
        m_prog.entry.EntryHisLocator = *v.hisLocator;
    // Comes after the updates above, so the values of the finished line are in place before the
    // commit. The focus and the name box are reset whether or not the line was accepted.
    if (key == u'\r') {
        ValidateAndCommitZoomEntry();
        Edit1_saisie_zoom->setFocus();
        Edit_prenom_zoom->clear();
    }
}

void TForm4::Button_OKClick()
{
    Edit1_saisie_zoomKeyPress(QChar(u'\r'));
}

// Decides what becomes of the line: an empty one is ignored, a valid one is logged and then
// cleared, and any other stays in the box for correction. The checks run from the parser's error
// code through band and mode to LineRefusal, and the first that fails ends the attempt.
void TForm4::ValidateAndCommitZoomEntry()
{
    if (Edit1_saisie_zoom->text().isEmpty())
        return;
    // A reference, not a copy: the parse result has to be in m_prog when CommitZoomEntry hands the
    // program over to CommitZoomQSO.
    EntryParse& e = m_prog.entry;
    ParseZoomEntry(e, Edit1_saisie_zoom->text(), ComboBox_Mode_zoom->currentText(),
                   [this](const QString& ref) { return SummitLocator(m_prog.summitFile, ref); });
    const int code = e.EntryErrorCode;
    const QString generalError = apppaths::Join(m_prog.folders.AppDir, kGeneralErrorSound);
    if (code == 0) {
        // Without a band or a mode nothing is logged; the line stays as typed.
        if (!HasBandAndMode(ComboBox_Bande_zoom->currentText(), ComboBox_Mode_zoom->currentText())) {
            m_prog.sound.play(generalError);
            return;
        }
        // A line that parses without an error can still be refused. An empty reason means it is
        // accepted; otherwise the reason is shown and the text is kept.
        if (const QString why = LineRefusal(e, m_prog.msg); !why.isEmpty()) {
            m_prog.sound.play(generalError);
            m_prog.dialogs.showMessage(why);
            return;
        }
        // Clearing comes after the commit, so an error thrown while logging leaves the typed line
        // in the box.
        CommitZoomEntry();
        Edit1_saisie_zoom->clear();
        return;
    }
    // Nothing is logged: the line comes back with the faulty word selected. This window's
    // sounds are those of the program folder.
    m_prog.sound.play(generalError);
    // The word's position is applied to the rebuilt line, not to the text as typed. The selection
    // has to follow setText, which drops any earlier one. A word with Start 7 and Len 4 selects
    // the characters at positions 7 to 10.
    const TL_D faulty = e.EntryWords[size_t(ErrorWordIndex(code))];
    Edit1_saisie_zoom->setText(RebuildEntryLine(e));
    m_prog.sound.play(apppaths::Join(m_prog.folders.AppDir, ErrorSoundName(code)));
    Edit1_saisie_zoom->setSelection(faulty.Start, faulty.Len);
}

// Collects the QSO's surroundings from this window's own boxes and the program's settings. The
// line itself is not among these inputs: it travels in m_prog.entry, so ParseZoomEntry must have
// run without an error just before.
void TForm4::CommitZoomEntry()
{
    QsoInputs in;
    in.station = m_prog.station.value();
    in.date = DateTimePicker2_zoom->date();
    in.time = DateTimePicker1_zoom->time();
    in.modeText = ComboBox_Mode_zoom->currentText();
    in.modeCategory = ModeCategoryOf(m_prog.bandMode.ModeTable, in.modeText);
    in.bandText = ComboBox_Bande_zoom->currentText();
    in.ownRef = m_prog.ownRefs.value().summit;
    in.ownWff = m_prog.ownRefs.value().wwff;
    // A work file that cannot be written is shown by its writer; the QSO is in the log all the
    // same and reaches the files at the next save.
    CommitZoomQSO(m_prog, in, ProgramLookups(m_prog));
    // Edit1_saisie_zoomKeyPress leaves these values alone when a line yields none, so without
    // clearing them here the next QSO could keep the distance and bearing of this one.
    ZoomQRB.clear();
    ZoomQTF.clear();
    // Sent last, when the QSO is in the log, so the row number is the one after the commit and
    // receivers can read the finished log.
    emit qsoCommitted(m_prog.log.trailingRow());
}

void TForm4::ComboBox_Mode_zoomChange()
{
    // Runs on the operator's choice alone. When a receiver answers through setModePos, the list
    // changes without activated being sent, so the two windows do not set each other off in a
    // circle.
    emit modeChosen(ComboBox_Mode_zoom->currentIndex());
}

void TForm4::ComboBox_Bande_zoomChange()
{
    emit bandChosen(ComboBox_Mode_zoom->currentIndex(), ComboBox_Bande_zoom->currentIndex());
}

void TForm4::setModeItems(const QStringList& items)
{
    ComboBox_Mode_zoom->clear();
    // Filling an empty list makes Qt select its first item, so a setModePos call has to come after
    // this one, not before it.
    ComboBox_Mode_zoom->addItems(items);
}

void TForm4::setBandItems(const QStringList& items)
{
    ComboBox_Bande_zoom->clear();
    ComboBox_Bande_zoom->addItems(items);
    // Takes back the first item that Qt selects while the list is being filled. Otherwise a band
    // that nobody chose would pass the band and mode check and be logged.
    ComboBox_Bande_zoom->setCurrentIndex(-1);
}

void TForm4::setModePos(int pos)
{
    ComboBox_Mode_zoom->setCurrentIndex(pos);
}

void TForm4::setBandPos(int pos)
{
    ComboBox_Bande_zoom->setCurrentIndex(pos);
}

void TForm4::setClockTime(const QTime& time)
{
    // The time goes into the hidden time box, so the last value received before Enter is the one
    // logged with the QSO.
    setQsoTime(time);
}
