// The entry window (TForm2): layout, creation, dispatch handlers and the closing sequence.
#include "core/windows/EntryWindow.h"
#include "core/entry/BandPlan.h"
#include "platform/Errors.h"
#include "core/AccessCodes.h"
#include "core/checks/Analysis.h"
#include "core/log/Dupes.h"
#include "core/files/Export.h"
#include "settings/Version.h"
#include "core/log/LogName.h"
#include "core/Program.h"
#include "core/entry/TimeKeeping.h"
#include "core/files/WorkFile.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "platform/WebFetch.h"
#include "station/TimerEntryClock.h"
#include "platform/ErrorGuard.h"
#include "platform/qt/BusyWait.h"
#include "platform/qt/PlaceKeeper.h"
#include "station/EntryClock.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

namespace {

// Builds the operator's main window, connects its controls to the program and ends the program in
// an orderly way. The constructor creates widgets and menus, then connects them, then fills in
// start values; each stage relies on the objects of the one before. Many handlers just emit a
// signal for the program to act on, while others open files, rename the log or change shared
// settings. Keys, mouse presses and focus losses of chosen widgets pass through eventFilter.
// Closing runs from closeEvent to FormClose, which saves and may ask the operator before it exits.
void SetColours(QWidget* w, const QColor& background, const QColor& text)
{
    QPalette p = w->palette();
    // Panels and labels paint with Window and WindowText, edit fields with Base and Text; setting
    // both pairs lets one helper serve both kinds.
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    w->setPalette(p);
    // A plain QWidget such as a panel paints its Window colour only when this is on.
    w->setAutoFillBackground(true);
}

void SetTextColour(QWidget* w, const QColor& text)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    w->setPalette(p);
}

// Hands the pointer back with its own type, so a widget can be created, named and stored in one
// expression.
template <class W>
W* Named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

TForm2::TForm2(Program& prog, QWidget* parent) : QMainWindow(parent), m_prog(prog)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("TARVEK"));
    buildLayout();
    buildMenu();
    // Created before setupTimeKeeping, which connects its timeout, and not started here: the mode
    // switches in the time keeping decide when it runs.
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1000);
    // The setup calls connect widgets and install event filters, so they must follow buildLayout
    // and buildMenu; a null pointer would be connected otherwise.
    setupShell();
    setupEntryLine();
    setupTimeKeeping();
    setupBandMode();
    setupOwnRefs();
    m_place = new PlaceKeeper(this);
    // Connected ahead of FormCreate, so a change of the station setup during creation already
    // reaches the labels.
    ConnectGuarded(m_prog.dialogs, &m_prog.station, &StationSetupHolder::changed, this, &TForm2::followStationSetup);
    // Start values come last, when the controls, the timer and the connections they touch all
    // exist.
    FormCreate();
}

// Defined here rather than in the class, because destroying a smart pointer such as m_entryClock
// needs the complete type, and this file includes the clock's headers.
TForm2::~TForm2() = default;

void TForm2::buildLayout()
{
    // The widgets get a Qt parent, which deletes them; the member pointers merely refer to them
    // and must not be deleted by hand.
    auto* central = new QWidget(this);
    auto* vbox = new QVBoxLayout(central);
    vbox->setContentsMargins(0, 0, 0, 0);
    vbox->setSpacing(0);

    // Top panel: own references, station strip, file and mode buttons.
    Panel1 = Named(new QWidget(central), "Panel1");
    auto* top = new QGridLayout(Panel1);
    Label_Ma_REF_KORU = Named(new QLabel(QStringLiteral("Ma REF KORU"), Panel1), "Label_Ma_REF_KORU");
    Edit_ref_KORU = Named(new QLineEdit(Panel1), "Edit_ref_KORU");
    Label_sommet = Named(new QLabel(QStringLiteral("Summit"), Panel1), "Label_sommet");
    // By default a QLabel guesses the format, and text from the summit file that resembles markup
    // would be shown as rich text.
    Label_sommet->setTextFormat(Qt::PlainText);
    QFont bold = Label_sommet->font();
    bold.setBold(true);
    Label_sommet->setFont(bold);
    SetTextColour(Label_sommet, QColor(0, 0, 128));
    Label_ADIF_MY_KORU_REF = Named(new QLabel(m_prog.station.value().ShownMyKoruTag, Panel1), "Label_ADIF_MY_KORU_REF");
    Label_ADIF_MY_KORU_REF->setTextFormat(Qt::PlainText);
    SetTextColour(Label_ADIF_MY_KORU_REF, QColor(0, 128, 0));
    Label_Mon_WFF = Named(new QLabel(QStringLiteral("Mon WFF"), Panel1), "Label_Mon_WFF");
    Edit_FFF = Named(new QLineEdit(Panel1), "Edit_FFF");
    Edit_FFF->setFocusPolicy(Qt::ClickFocus); // skipped by the Tab key
    Label_WFF = Named(new QLabel(m_prog.station.value().ShownWffTag, Panel1), "Label_WFF");
    Label_WFF->setTextFormat(Qt::PlainText);
    SetTextColour(Label_WFF, QColor(0, 128, 0));
    // The fields and the summit label keep their widths whatever the label shows, so nothing
    // moves while a reference is typed.
    for (QLineEdit* field : {Edit_ref_KORU, Edit_FFF})
        field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("MMMM/MM-MMMM")));
    // Measured with the bold font set above, as 64 zeros; measuring before setFont would give the
    // width of the normal face.
    Label_sommet->setFixedWidth(Label_sommet->fontMetrics().horizontalAdvance(QString(64, u'0')));
    top->addWidget(Label_Ma_REF_KORU, 0, 0);
    top->addWidget(Edit_ref_KORU, 0, 1);
    top->addWidget(Label_sommet, 0, 2, 1, 3);
    top->addWidget(Label_ADIF_MY_KORU_REF, 0, 5);
    top->addWidget(Label_Mon_WFF, 1, 0);
    top->addWidget(Edit_FFF, 1, 1);
    top->addWidget(Label_WFF, 1, 2);

    // Made without a parent: addLayout further down hands it to the panel's grid.
    auto* strip = new QHBoxLayout();
    Label_station = Named(new QLabel(QStringLiteral("CALL"), Panel1), "Label_station");
    Label_station->setTextFormat(Qt::PlainText);
    Label_station->setFont(bold);
    Label_station->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the press reaches Label_stationClick by way of
    // eventFilter.
    Label_station->installEventFilter(this);
    Label_Locator = Named(new QLabel(Panel1), "Label_Locator");
    Label_Locator->setTextFormat(Qt::PlainText);
    strip->addWidget(Label_station);
    strip->addWidget(Label_Locator);
    // Each call appends its button to the strip, so the order of the calls below is the order on
    // the screen.
    auto tool = [&](const char* name, const QString& caption) {
        auto* b = Named(new QToolButton(Panel1), name);
        b->setText(caption);
        strip->addWidget(b);
        return b;
    };
    SpeedButton_Charger_ADIF = tool("SpeedButton_Charger_ADIF", QStringLiteral("ADIF"));
    SpeedButton_Charger_CSV = tool("SpeedButton_Charger_CSV", QStringLiteral("CSV"));
    SpeedButton_workfile = tool("SpeedButton_workfile", QStringLiteral("WorkFile"));
    SpeedButton_Save_ADIF_CSV = tool("SpeedButton_Save_ADIF_CSV", QStringLiteral("Save"));
    SpeedButton_temps_differe = tool("SpeedButton_temps_differe", QStringLiteral("☾"));
    SpeedButton_Temps_Reel = tool("SpeedButton_Temps_Reel", QStringLiteral("◷"));
    Label_temps = Named(new QLabel(Panel1), "Label_temps");
    Label_temps->setTextFormat(Qt::PlainText); // a language text
    strip->addWidget(Label_temps);
    SpeedButton_zoom = tool("SpeedButton_zoom", QStringLiteral("Zoom"));
    SpeedButton_stats = tool("SpeedButton_stats", QStringLiteral("Stats"));
    SpeedButton_mail = tool("SpeedButton_mail", QStringLiteral("Web"));
    SpeedButton_help = tool("SpeedButton_help", QStringLiteral("?"));
    strip->addStretch(1);
    Button_Quit = Named(new QPushButton(QStringLiteral("&Quit"), Panel1), "Button_Quit");
    strip->addWidget(Button_Quit);
    top->addLayout(strip, 2, 0, 1, 7);
    // Column 6 alone takes spare width, which keeps the reference fields and labels together on
    // the left.
    top->setColumnStretch(6, 1);
    vbox->addWidget(Panel1);

    // Middle panel: the entry line and the controls of the next QSO.
    Panel4 = Named(new QWidget(central), "Panel4");
    auto* mid = new QGridLayout(Panel4);
    Label_Saisie = Named(new QLabel(QStringLiteral("Saisie"), Panel4), "Label_Saisie");
    SpeedButton1 = Named(new QToolButton(Panel4), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("i"));
    Edit_Saisie = Named(new QLineEdit(Panel4), "Edit_Saisie");
    SetColours(Edit_Saisie, QColor(0xE0, 0xFF, 0xFF), Qt::black);
    QFont entryFont = Edit_Saisie->font();
    entryFont.setPointSize(14);
    entryFont.setBold(true);
    Edit_Saisie->setFont(entryFont);
    // Lets eventFilter see the keys before the field does, which the time arrows, the Morse keys
    // and Enter depend on.
    Edit_Saisie->installEventFilter(this);
    BitBtn1 = Named(new QPushButton(QStringLiteral("OK"), Panel4), "BitBtn1");
    mid->addWidget(Label_Saisie, 0, 1);
    mid->addWidget(SpeedButton1, 1, 0);
    mid->addWidget(Edit_Saisie, 1, 1, 1, 4);
    mid->addWidget(BitBtn1, 1, 5);

    Label_Distance = Named(new QLabel(QStringLiteral("Distance"), Panel4), "Label_Distance");
    Edit_QRB = Named(new QLineEdit(Panel4), "Edit_QRB");
    // Results are shown here, not typed: read-only and without focus, the box is passed over by
    // Tab.
    Edit_QRB->setReadOnly(true);
    Edit_QRB->setFocusPolicy(Qt::NoFocus);
    SetColours(Edit_QRB, Qt::black, Qt::white);
    Label_Beaming = Named(new QLabel(QStringLiteral("Beaming"), Panel4), "Label_Beaming");
    Edit_QTF = Named(new QLineEdit(Panel4), "Edit_QTF");
    Edit_QTF->setReadOnly(true);
    Edit_QTF->setFocusPolicy(Qt::NoFocus);
    SetColours(Edit_QTF, QColor(128, 0, 0), Qt::white);
    Label_TIME = Named(new QLabel(QStringLiteral("TIME UTC"), Panel4), "Label_TIME");
    DateTimePicker1 = Named(new QTimeEdit(Panel4), "DateTimePicker1");
    DateTimePicker1->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    Label_DATE = Named(new QLabel(QStringLiteral("DATE"), Panel4), "Label_DATE");
    DateTimePicker2 = Named(new QDateEdit(Panel4), "DateTimePicker2");
    DateTimePicker2->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DateTimePicker2->setCalendarPopup(true);
    Label_MODE = Named(new QLabel(QStringLiteral("MODE"), Panel4), "Label_MODE");
    ComboBox_mode = Named(new QComboBox(Panel4), "ComboBox_mode");
    ComboBox_mode->setMaxVisibleItems(16);
    Label_BANDE = Named(new QLabel(QStringLiteral("BANDE"), Panel4), "Label_BANDE");
    ComboBox_band = Named(new QComboBox(Panel4), "ComboBox_band");
    ComboBox_band->setMaxVisibleItems(20);
    // Each pair takes one column, with the label in row 2 above its field in row 3. TIME UTC is
    // the third pair, so it stands in column 2; a new pair goes at the place in the list where it
    // is to appear.
    int c = 0;
    for (auto [label, field] : std::initializer_list<std::pair<QWidget*, QWidget*>>{
             {Label_Distance, Edit_QRB}, {Label_Beaming, Edit_QTF}, {Label_TIME, DateTimePicker1},
             {Label_DATE, DateTimePicker2}, {Label_MODE, ComboBox_mode}, {Label_BANDE, ComboBox_band}}) {
        mid->addWidget(label, 2, c);
        mid->addWidget(field, 3, c);
        ++c;
    }

    GroupBox_auto_inc = Named(new QGroupBox(QStringLiteral("QTR Auto inc"), Panel4), "GroupBox_auto_inc");
    CheckBox_auto_inc_on = Named(new QCheckBox(QStringLiteral("ON"), GroupBox_auto_inc), "CheckBox_auto_inc_on");
    (new QVBoxLayout(GroupBox_auto_inc))->addWidget(CheckBox_auto_inc_on);
    GroupBox_Interpolation =
        Named(new QGroupBox(QStringLiteral("QTR Interpol"), Panel4), "GroupBox_Interpolation");
    CheckBox_interpol_ON = Named(new QCheckBox(QStringLiteral("ON"), GroupBox_Interpolation), "CheckBox_interpol_ON");
    // The grey state means that nothing has been chosen yet. CommitQSO counts only Qt::Checked as
    // interpolation, so grey acts as off.
    CheckBox_interpol_ON->setTristate(true);
    CheckBox_interpol_ON->setCheckState(Qt::PartiallyChecked);
    (new QVBoxLayout(GroupBox_Interpolation))->addWidget(CheckBox_interpol_ON);
    mid->addWidget(GroupBox_auto_inc, 4, 0, 1, 2);
    mid->addWidget(GroupBox_Interpolation, 4, 2, 1, 2);

    // The two grids and their switch buttons share one place of a fixed size: showing one and
    // hiding the other never changes the window's layout.
    auto* gridPlace = Named(new QWidget(Panel4), "Panel_grids");
    auto* gridBox = new QVBoxLayout(gridPlace);
    gridBox->setContentsMargins(0, 0, 0, 0);
    gridBox->setSpacing(4);
    BitBtn_VHF = Named(new QPushButton(QStringLiteral("->VHF"), gridPlace), "BitBtn_VHF");
    BitBtn_HF = Named(new QPushButton(QStringLiteral("->HF"), gridPlace), "BitBtn_HF");
    // The window opens on the HF grid, so only the button that leads to VHF is offered; the VHF
    // grid is hidden to match further down.
    BitBtn_HF->hide();
    gridBox->addWidget(BitBtn_VHF);
    gridBox->addWidget(BitBtn_HF);
    StringGrid_HF = Named(new QTableWidget(7, 12, gridPlace), "StringGrid_HF");
    StringGrid_VHF = Named(new QTableWidget(7, 12, gridPlace), "StringGrid_VHF");
    for (QTableWidget* g : {StringGrid_HF, StringGrid_VHF}) {
        g->horizontalHeader()->hide();
        g->verticalHeader()->hide();
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->horizontalHeader()->setDefaultSectionSize(31);
        g->verticalHeader()->setDefaultSectionSize(14);
        // Left alone, the minimum follows the style and font and could be larger than the 14-pixel
        // rows wanted here.
        g->horizontalHeader()->setMinimumSectionSize(10);
        g->verticalHeader()->setMinimumSectionSize(10);
        g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Twelve columns of 31 pixels plus 4 make 376, and seven rows of 14 plus 4 make 102, so
        // all the cells fit without scroll bars. The figures repeat the grid's dimensions and
        // section sizes above and must change with them.
        g->setFixedSize(12 * 31 + 4, 7 * 14 + 4);
        gridBox->addWidget(g);
    }
    StringGrid_VHF->hide();
    gridBox->addStretch(1);
    mid->addWidget(gridPlace, 2, 6, 3, 1, Qt::AlignTop);
    Image1 = Named(new QLabel(Panel4), "Image1");
    // Like the station label, the picture gets its mouse presses through eventFilter.
    Image1->installEventFilter(this);
    mid->addWidget(Image1, 0, 6, 2, 1);
    vbox->addWidget(Panel4, 1);

    // Bottom panel: the log name and the date of the summit list.
    Panel5 = Named(new QWidget(central), "Panel5");
    SetColours(Panel5, Qt::black, Qt::yellow);
    auto* bottom = new QHBoxLayout(Panel5);
    BitBtn_nouveau_nom =
        Named(new QPushButton(QStringLiteral("Nouveau nom de fichier"), Panel5), "BitBtn_nouveau_nom");
    Label_FICHIER = Named(new QLabel(QStringLiteral("Fichier:"), Panel5), "Label_FICHIER");
    Label_nom_fichier = Named(new QLabel(Panel5), "Label_nom_fichier");
    Label_nom_fichier->setTextFormat(Qt::PlainText);
    Label_KORU_REF_Database =
        Named(new QLabel(QStringLiteral(" KORU REF Database : "), Panel5), "Label_KORU_REF_Database");
    Label_MAJ = Named(new QLabel(Panel5), "Label_MAJ");
    Label_MAJ->setTextFormat(Qt::PlainText);
    Label_signature = Named(new QLabel(QStringLiteral("Q0ZUK"), Panel5), "Label_signature");
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn_nouveau_nom, Label_FICHIER, Label_nom_fichier,
                                                     Label_KORU_REF_Database, Label_MAJ})
        bottom->addWidget(w);
    bottom->addStretch(1);
    bottom->addWidget(Label_signature);
    vbox->addWidget(Panel5);

    setCentralWidget(central);
}

void TForm2::buildMenu()
{
    // The object name is set beside the caption because the caption changes with the language,
    // while the name stays the same.
    auto action = [](QMenu* m, const char* name, const QString& caption) {
        QAction* a = m->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    Langues1 = Named(menuBar()->addMenu(QStringLiteral("Langues")), "Langues1");
    FR1 = action(Langues1, "FR1", QStringLiteral("French"));
    EN1 = action(Langues1, "EN1", QStringLiteral("English"));
    SPanish1 = action(Langues1, "SPanish1", QStringLiteral("Spanish"));
    Cseck1 = action(Langues1, "Cseck1", QStringLiteral("Czech"));
    Portugese1 = action(Langues1, "Portugese1", QStringLiteral("Portuguese"));
    OTHER1 = action(Langues1, "OTHER1", QStringLiteral("OTHER"));
    // The items are in no exclusive group: a click toggles the clicked one alone, and
    // applyLanguage then sets all six from the language number.
    for (QAction* a : {FR1, EN1, SPanish1, Cseck1, Portugese1, OTHER1})
        a->setCheckable(true);
    REF_KORU = Named(menuBar()->addMenu(QStringLiteral("REF KORU")), "REF_KORU");
    MisejourREFKORU1 = action(REF_KORU, "MisejourREFKORU1", QStringLiteral("Mise a jour"));
    Setup1 = Named(menuBar()->addMenu(QStringLiteral("Setup")), "Setup1");
    Station = action(Setup1, "Station", QStringLiteral("Station"));
    Setup1->addSeparator();
    KORUWATCH1 = action(Setup1, "KORUWATCH1", QStringLiteral("KORUWATCH"));
    KORUWATCH1->setCheckable(true);
    // The item starts hidden, yet setupShell connects it and keeps its check mark current all the
    // same.
    KORUWATCH1->setVisible(false);
    Setup1->addSeparator();
    Plandebandes1 = action(Setup1, "Plandebandes1", QStringLiteral("Plan de bandes"));
    Infos1 = Named(menuBar()->addMenu(QStringLiteral("Infos")), "Infos1");
    R1 = action(Infos1, "R1", QStringLiteral("Remerciements"));
}

void TForm2::setupShell()
{
    // Each connection here passes the program's dialogs to ConnectGuarded, so an error thrown by a
    // handler can be shown to the operator instead of travelling into Qt's event loop.
    ConnectGuarded(m_prog.dialogs, BitBtn_nouveau_nom, &QPushButton::clicked, this, &TForm2::BitBtn_nouveau_nomClick);
    ConnectGuarded(m_prog.dialogs, SpeedButton_help, &QToolButton::clicked, this, &TForm2::SpeedButton_helpClick);
    ConnectGuarded(m_prog.dialogs, SpeedButton_zoom, &QToolButton::clicked, this, &TForm2::SpeedButton_zoomClick);
    ConnectGuarded(m_prog.dialogs, FR1, &QAction::triggered, this, &TForm2::FR1Click);
    ConnectGuarded(m_prog.dialogs, EN1, &QAction::triggered, this, &TForm2::EN1Click);
    ConnectGuarded(m_prog.dialogs, SPanish1, &QAction::triggered, this, &TForm2::SPanish1Click);
    ConnectGuarded(m_prog.dialogs, Cseck1, &QAction::triggered, this, &TForm2::Cseck1Click);
    ConnectGuarded(m_prog.dialogs, Portugese1, &QAction::triggered, this, &TForm2::Portugese1Click);
    ConnectGuarded(m_prog.dialogs, OTHER1, &QAction::triggered, this, &TForm2::OTHER1Click);
    // The activated signal answers the operator's choices and not an index set by the program, so
    // restoring the stored mode and band leaves the focus where it is.
    ConnectGuarded(m_prog.dialogs, ComboBox_band, &QComboBox::activated, this, &TForm2::ComboBox_bandClick);
    ConnectGuarded(m_prog.dialogs, ComboBox_mode, &QComboBox::activated, this, &TForm2::ComboBox_modeClick);
    // Unlike activated, dateChanged also fires when code sets the date, which is why Timer2Timer
    // blocks the picker's signals.
    ConnectGuarded(m_prog.dialogs, DateTimePicker2, &QDateEdit::dateChanged, this, &TForm2::DateTimePicker2Change);
    ConnectGuarded(m_prog.dialogs, SpeedButton1, &QToolButton::clicked, this, &TForm2::SpeedButton1Click);
    ConnectGuarded(m_prog.dialogs, Station, &QAction::triggered, this, &TForm2::StationClick);
    ConnectGuarded(m_prog.dialogs, SpeedButton_Charger_ADIF, &QToolButton::clicked, this, &TForm2::SpeedButton_Charger_ADIFClick);
    ConnectGuarded(m_prog.dialogs, SpeedButton_Charger_CSV, &QToolButton::clicked, this, &TForm2::SpeedButton_Charger_CSVClick);
    ConnectGuarded(m_prog.dialogs, SpeedButton_workfile, &QToolButton::clicked, this, &TForm2::SpeedButton_workfileClick);
    ConnectGuarded(m_prog.dialogs, SpeedButton_Save_ADIF_CSV, &QToolButton::clicked, this, &TForm2::SpeedButton_Save_ADIF_CSVClick);
    ConnectGuarded(m_prog.dialogs, SpeedButton_mail, &QToolButton::clicked, this, &TForm2::SpeedButton_mailClick);
    ConnectGuarded(m_prog.dialogs, SpeedButton_stats, &QToolButton::clicked, this, &TForm2::SpeedButton_statsClick);
    // setChecked does not send triggered, so the check mark can be set from the spot settings
    // without running the click handler.
    ConnectGuarded(m_prog.dialogs, KORUWATCH1, &QAction::triggered, this, &TForm2::KORUWATCH1Click);
    // The item's check mark is the spot window's switch.
    ConnectGuarded(m_prog.dialogs, &m_prog.spots, &SpotSettingsHolder::changed, this,
                   [this] { KORUWATCH1->setChecked(m_prog.spots.value().on); });
    // The connection reports later changes only, so the present state is copied once by hand.
    KORUWATCH1->setChecked(m_prog.spots.value().on);
    ConnectGuarded(m_prog.dialogs, Plandebandes1, &QAction::triggered, this, &TForm2::Plandebandes1Click);
    ConnectGuarded(m_prog.dialogs, MisejourREFKORU1, &QAction::triggered, this, &TForm2::MisejourREFKORU1Click);
    ConnectGuarded(m_prog.dialogs, R1, &QAction::triggered, this, &TForm2::R1Click);
    ConnectGuarded(m_prog.dialogs, Button_Quit, &QPushButton::clicked, this, &TForm2::Button_QuitClick);
}

// Tells the operator of faults in the band plan without stopping the start. An exception other
// than TarvekError still goes up to the caller.
void TForm2::ReportBandPlanFaults()
{
    try {
        const QString faults = bandplan::PlanFaultText(bandplan::ReadCheckedPlan(m_prog.folders));
        if (!faults.isEmpty())
            m_prog.dialogs.showMessage(faults);
    } catch (const TarvekError&) {
        // A missing or unreadable plan file is reported where the band lists are filled.
    }
}

void TForm2::FormCreate()
{
    m_prog.time.UTCOffsetHours = GetUTCOffsetHours(m_prog.clock);
    // Dates, times and numbers of the log are read and written by the platform's fixed log
    // format ("DD/MM/YYYY", "HH:MM", "."), whatever the user's locale.

    // The mode table, both mode lists and both band lists.
    LoadModeTable();
    ReportBandPlanFaults();

    // The QSO date and time pickers of both entry windows: the current UTC date and time.
    Timer2Timer();

    m_prog.names.set(QStringLiteral("noname"));
    // Shows the name as the names record holds it after the set, here and wherever the label is
    // refreshed.
    Label_nom_fichier->setText(m_prog.names.LogBaseName);

    // Headers and selections of the two band/mode grids.
    InitBandModeGrids();

    Timer2->stop();
    Label_temps->setText(m_prog.msg.msg_tps_differe);
    m_prog.time.RealTimeMode = true;
    m_prog.flags.AppClosing = false;
}

// ---- Dispatch handlers ----

void TForm2::BitBtn_nouveau_nomClick()
{
    AskNewFileName();
}

void TForm2::AskNewFileName()
{
    const std::optional<QString> answer =
        m_prog.dialogs.inputQuery(QStringLiteral("Test program"), QStringLiteral("Nouveau nom"), QStringLiteral("noname"));
    // Cancel keeps the current name: renaming to the preset could overwrite another log's files.
    if (!answer)
        return;
    // An answer that PlainLogName reduces to nothing counts like Cancel, so the log never loses
    // its name.
    const QString name = PlainLogName(*answer);
    if (name.isEmpty())
        return;
    m_prog.names.set(name);
    Label_nom_fichier->setText(m_prog.names.LogBaseName);
    // The callback is optional; without one the new name holds but is not stored at this point.
    if (m_saveSettings)
        m_saveSettings();
}

void TForm2::SpeedButton_helpClick()
{
    // Language number 1 opens the French page, and each other number opens the English one.
    const QString file = m_prog.LNG == 1 ? QStringLiteral("Tarvek_F.html") : QStringLiteral("Tarvek_EN.html");
    m_prog.shell.open(apppaths::Join(m_prog.folders.CfgDir, file));
}

void TForm2::SpeedButton_zoomClick()
{
    emit zoomRequested();
}

// Each language item asks for its language number; the program loads it.
void TForm2::FR1Click()
{
    // The numbers in these handlers must match the order of the items in applyLanguage, which
    // ticks item 1 for language 1 and so on up to 6.
    emit languageChosen(1);
}

void TForm2::EN1Click()
{
    emit languageChosen(2);
}

void TForm2::SPanish1Click()
{
    emit languageChosen(3);
}

void TForm2::Cseck1Click()
{
    emit languageChosen(4);
}

void TForm2::Portugese1Click()
{
    emit languageChosen(5);
}

void TForm2::OTHER1Click()
{
    emit languageChosen(6);
}

namespace {
// Whether the keyboard focus is in the list, its edit or its open item list. A list also
// reports a choice when the operator leaves it after typing an item name (Tab, a click
// elsewhere): the focus has then already gone where the operator sent it.
bool FocusInList(const QComboBox* list)
{
    // Climbs from the focused widget through its parents, so focus in a child such as the list's
    // edit counts as well. Without any focused widget the loop does not run and the answer is
    // false.
    for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w == list)
            return true;
    return false;
}
} // namespace

void TForm2::ComboBox_bandClick()
{
    // Once an item is chosen the operator can go on typing the QSO without a click.
    if (FocusInList(ComboBox_band))
        Edit_Saisie->setFocus();
}

void TForm2::ComboBox_modeClick()
{
    if (FocusInList(ComboBox_mode))
        Edit_Saisie->setFocus();
}

void TForm2::DateTimePicker2Change()
{
    // Reached for dates the operator sets; the clock's own updates arrive with the picker's
    // signals blocked.
    Edit_Saisie->setFocus();
}

void TForm2::SpeedButton1Click()
{
    emit examplesRequested();
}

void TForm2::StationClick()
{
    emit stationSetupRequested();
}

void TForm2::SpeedButton_workfileClick()
{
    const QString path =
        m_prog.dialogs.openFile(QString(), m_prog.folders.FilesDir, QStringLiteral("Workfile (*.wrk)"));
    // An empty path means that no file was chosen, and the log stays untouched.
    if (path.isEmpty())
        return;
    // The file is read whole before the log is touched: a file that cannot be read leaves the
    // current log as it is. A write of the work file still under way finishes first.
    m_prog.journal.wait();
    const WorkFileContent content = ReadWorkFile(path);
    ApplyWorkFile(m_prog, content, path);
    // The power is optional in the file's content; without it the station keeps its present value.
    if (content.power)
        m_prog.station.setPower(*content.power);
    Label_nom_fichier->setText(m_prog.names.LogBaseName);
    // A false result ends the load here: the log is in place, but no row is chosen.
    if (!AnalyseAndMarkDupes(m_prog))
        return;
    emit logRowChosen(1);
}

void TForm2::SpeedButton_Save_ADIF_CSVClick()
{
    // The export may analyse the log first; the log grid keeps the operator's row.
    KeepingLogRow(m_prog, [this] { ExportLogFiles(m_prog, Lire_version(), kBuildDateText); });
}

void TForm2::Label_stationClick()
{
    const std::optional<QString> answer =
        m_prog.dialogs.inputQuery(QStringLiteral("Accès aux modes protégés, return pour général"),
                                  QStringLiteral("Mot de passe"), QString(), true);
    // Read again at each click, so a changed settings file takes effect without a restart.
    const InstallationSettings codes = ReadInstallationSettings(m_prog.folders.CfgDir);
    // Each code's derivation may take seconds: the windows keep painting meanwhile.
    ProtectedModeAnswer r;
    // The result comes back through the captured r, so the lines below rely on the check having
    // ended when RunWhileBusy returns. Cancel and an empty answer are passed on alike, as an empty
    // string.
    RunWhileBusy([&] { r = CheckProtectedModeAnswer(codes, answer.value_or(QString())); });
    // Stored before the signal is emitted, so a receiver that reads the flag finds the new level.
    m_prog.flags.Mode_fnt = r.level;
    emit protectedLevelChosen(r.level);
    if (r.bandPlan)
        emit bandPlanRequested();
}

void TForm2::SpeedButton_mailClick()
{
    // The address is taken from the installation settings at each click. An empty result covers
    // both cases the message names: not set, or neither http nor https.
    const QString address = DatabaseSiteAddress(ReadInstallationSettings(m_prog.folders.CfgDir));
    if (address.isEmpty()) {
        m_prog.dialogs.showMessage(QStringLiteral("The database web site address is not set, or is not an http or "
                                                  "https address: see DatabaseSite in Cfg/Installation.ini."));
        return;
    }
    m_prog.shell.open(address);
}

void TForm2::SpeedButton_statsClick()
{
    emit statsRequested();
}

void TForm2::KORUWATCH1Click()
{
    // The click has already toggled the check mark: unchecked now means the window was open.
    if (!KORUWATCH1->isChecked()) {
        // Only the shared setting is changed here; its changed signal brings the check mark along
        // and tells any other listener.
        m_prog.spots.setOn(false);
        return;
    }
    // Without a connection the window stays closed (a missing connection test counts as
    // connected, as everywhere).
    if (m_prog.web && !m_prog.web->connected()) {
        // Takes back the toggle that Qt made before this handler ran, so the mark again shows the
        // window as closed.
        KORUWATCH1->setChecked(false);
        m_prog.dialogs.showMessage(QString(12, u' ') + m_prog.msg.MSG_connexion_internet + QString(11, u' '));
        return;
    }
    m_prog.spots.setOn(true);
}

void TForm2::Plandebandes1Click()
{
    emit bandPlanRequested();
}

void TForm2::MisejourREFKORU1Click()
{
    emit summitListUpdateRequested();
}

void TForm2::showListDate(const QString& label)
{
    Label_MAJ->setText(label);
}

void TForm2::SetPanelColours()
{
    // Panel5 is not in the list because buildLayout has already given it its colours.
    for (const auto& [panel, colour] : {std::pair{Panel1, QColor(192, 192, 192)}, std::pair{Panel4, QColor(153, 168, 172)}}) {
        QPalette p = panel->palette();
        p.setColor(QPalette::Window, colour);
        panel->setPalette(p);
        panel->setAutoFillBackground(true);
    }
}

void TForm2::R1Click()
{
    emit thanksRequested();
}

void TForm2::Image1MouseDown(Qt::MouseButton button)
{
    // Other buttons do nothing, although eventFilter uses up their press too.
    if (button == Qt::RightButton)
        emit bonusMenuRequested();
}

void TForm2::Button_QuitClick()
{
    // Goes through closeEvent, so the button meets the same checks as the window's own close
    // control.
    close();
}

// ---- Closing ----

namespace {

// The question asked when a file could not be written at the close; qsos is the number of the
// log's QSOs the log files will not hold, or nothing when they were written.
QString CloseAnywayQuestion(const MessageTexts& msg, std::optional<int> qsos, bool settings)
{
    // No count means that the settings alone failed. A count of 1 has its own wording, and any
    // other, 0 included, takes the plural with the number filled in: 3 QSOs with failed settings
    // give Msg_close_qsos_settings with 3 in its place marker.
    QString lost;
    if (!qsos)
        lost = msg.Msg_close_settings;
    else if (*qsos == 1)
        lost = settings ? msg.Msg_close_qso_settings : msg.Msg_close_qso;
    else
        lost = (settings ? msg.Msg_close_qsos_settings : msg.Msg_close_qsos).arg(*qsos);
    return lost + QStringLiteral("\n\n") + msg.Msg_close_anyway;
}

} // namespace

// Returns true when the program is to end and false when the operator chooses to stay. The log and
// the settings are each tried even if the other fails, and one question covers both.
bool TForm2::FormClose()
{
    // Set first, so that Edit_ref_KORUExit does not pull the focus back to a wrong reference while
    // the window closes.
    m_prog.flags.AppClosing = true;
    // Runs one step; an error of a file is kept to be shown, any other ends the close at once.
    auto step = [this](const std::function<void()>& run) -> std::optional<QString> {
        // The result is empty when the step succeeded and otherwise carries the message, which
        // lets the next step run before anything is shown.
        try {
            run();
        } catch (const TarvekError& e) {
            return e.message();
        } catch (...) {
            // The program keeps running after such an error, so the flag must not go on claiming a
            // close.
            m_prog.flags.AppClosing = false;
            throw;
        }
        return std::nullopt;
    };
    // The log files first: a settings file that cannot be written never holds a QSO back.
    const std::optional<QString> logFailure = step([this] {
        SaveWorkFile(m_prog);
        // The work file is written at each close, the export only when something has marked the
        // log as unsaved, as a key on the entry line does.
        if (!m_prog.flags.LogSaved)
            ExportLogFiles(m_prog, Lire_version(), kBuildDateText);
    });
    const std::optional<QString> settingsFailure = step([this] {
        if (m_saveSettings)
            m_saveSettings();
    });
    if (logFailure || settingsFailure) {
        // The details come first, one box for each failure, so the operator knows the causes
        // before answering the question.
        for (const std::optional<QString>& failure : {logFailure, settingsFailure})
            if (failure)
                m_prog.dialogs.showError(*failure);
        // Without a log failure there is no count, which selects the wording for the settings
        // alone. A negative count is raised to 0, so the question never shows a number below zero.
        const std::optional<int> lostQsos =
            logFailure ? std::optional<int>(std::max(m_prog.log.qsoCount(), 0)) : std::nullopt;
        const QString question = CloseAnywayQuestion(m_prog.msg, lostQsos, settingsFailure.has_value());
        // Any answer but Yes keeps the program open.
        if (m_prog.dialogs.question(question, MsgKind::Warning, BtnYes | BtnNo, std::nullopt, BtnNo) != BtnYes) {
            // The program goes on running as before the close: later saves report as usual.
            m_prog.flags.AppClosing = false;
            return false;
        }
    }
    // Emitted before the exit, while the event loop and the windows still exist for whoever
    // listens.
    emit closing();
    // exit(), not quit(): quit() would first ask every window to close, and the log grid
    // window refuses.
    QApplication::exit(0);
    return true;
}

// Accepting the event lets Qt close the window and ignoring it keeps it open, so it is accepted
// only after FormClose has returned true.
void TForm2::closeEvent(QCloseEvent* event)
{
    // Never inside a sending: the operator closes once it has ended.
    if (morseSending()) {
        event->ignore();
        return;
    }
    bool ends = false;
    try {
        ends = FormClose();
    } catch (...) {
        // The window stays open and the program keeps running; the guard shows the error.
        event->ignore();
        throw;
    }
    if (ends)
        event->accept();
    else
        event->ignore();
}

// ---- Event routing: the handlers of the entry line, the own-reference fields and the labels ----

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    // True stops an event before the watched widget sees it. Whatever is not used up here goes to
    // the base class and from there to the widget as usual.
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        if (watched == Edit_Saisie) {
            // Runs for each key, including those without text such as the arrows and F1 to F7.
            // Keys that it lets pass and that carry text go on to the character handler below.
            if (Edit_SaisieKeyDown(k->key(), k->modifiers()))
                return true;
            if (!k->text().isEmpty()) {
                QChar c = k->text().at(0);
                // Kept for comparison, because the handler may exchange the character through its
                // reference.
                const QChar typed = c;
                if (Edit_SaisieKeyPress(c))
                    return true;
                // A typed "§" comes back as "!", which is inserted at the cursor. The original key
                // is then used up, or both characters would appear.
                if (c != typed && !c.isNull()) {
                    Edit_Saisie->insert(QString(c));
                    return true;
                }
            }
        } else if (watched == Edit_ref_KORU && !k->text().isEmpty()) {
            // This handler takes the character by value: it can use up Enter but cannot exchange a
            // key.
            if (Edit_ref_KORUKeyPress(k->text().at(0)))
                return true;
        } else if (watched == Edit_FFF && !k->text().isEmpty()) {
            if (Edit_FFFKeyPress(k->text().at(0)))
                return true;
        }
        break;
    }
    case QEvent::FocusOut:
        // The result is not used and the event goes on, since the field must finish its own
        // handling of the lost focus even when the focus is called back.
        if (watched == Edit_ref_KORU)
            Edit_ref_KORUExit();
        break;
    case QEvent::MouseButtonPress:
        if (watched == Label_station) {
            Label_stationClick();
            return true;
        }
        if (watched == Image1) {
            // The cast holds because the switch has already established that this is a mouse
            // press.
            Image1MouseDown(static_cast<QMouseEvent*>(event)->button());
            return true;
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}
