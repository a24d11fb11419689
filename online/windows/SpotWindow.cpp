// The spot window (TForm_Spots).
#include "online/windows/SpotWindow.h"
#include "platform/qt/PlaceKeeper.h"
#include "settings/Language.h"
#include "settings/StoredSettings.h"
#include "core/AccessCodes.h"
#include "core/Program.h"
#include "core/entry/BandPlan.h"
#include "online/Announcement.h"
#include "online/PageFetcher.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/Codec.h"
#include "platform/Dialogs.h"
#include "platform/ErrorGuard.h"
#include "platform/Errors.h"
#include "platform/FileOps.h"
#include "platform/MediaPlayer.h"
#include "platform/Numbers.h"
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

namespace {

// Fetches a page of spots, shows them in a grid, has the newest one spoken and passes a
// double-clicked row on by signal. Showing the window, the timer, the refresh button and the count
// list lead to loadPage; the fetcher answers later through pageLoaded or pageFailed. Loaded text
// goes into m_buffer, from which ParseSpotsPage fills the grid and m_comments and decides on an
// announcement; the test file enters at the same point. AnnounceSpot stops the timer and
// announcementEnded starts it again, with m_announcing, m_pending and m_last carrying the state
// between them.
const QString kTestFile = QStringLiteral("Testfile.txt");
const QString kAnnouncementFile = QStringLiteral("Annonce.mp3");

// Both roles are set because labels draw their text with WindowText and buttons with ButtonText,
// so one helper serves both.
void SetTextColour(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

// Plain text format matters for labels that later show outside text, such as a spot's comment or
// an error: by default a QLabel would render anything resembling HTML as rich text.
QLabel* PlainLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

TForm_Spots::TForm_Spots(Program& prog, QWidget* parent) : QWidget(parent, Qt::Window), m_prog(prog)
{
    setObjectName(QStringLiteral("Form_Spots"));
    setWindowTitle(QStringLiteral("KORUWATCH"));
    // The widgets must exist before FormCreate, which dereferences the grid, the count list and
    // the announcement button.
    buildLayout();
    m_place = new PlaceKeeper(this);
    FormCreate();
}

TForm_Spots::~TForm_Spots()
{
    // The player is shared through the program, so it is stopped only when the sound in progress
    // was started here.
    if (m_announcing && m_prog.media)
        m_prog.media->stop();
}

// Each widget gets a parent, so Qt deletes it with the window. The grid and the page view take the
// same stretch in the column; a hidden widget takes no room, so whichever is visible fills the
// middle.
void TForm_Spots::buildLayout()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* top = new QHBoxLayout(Panel1);
    top->setContentsMargins(4, 2, 4, 2);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The pictures come from the desktop's icon theme, a search through its folders: they are
    // set when the window first shows, not at every start of the program.
    Image1->setMinimumSize(24, 24);
    SpeedButton_refresh = new QToolButton(Panel1);
    SpeedButton_refresh->setObjectName(QStringLiteral("SpeedButton_refresh"));
    SpeedButton_refresh->setToolTip(QStringLiteral("Actualisation des spots"));
    Label_MAJ = PlainLabel(Panel1, "Label_MAJ", QStringLiteral("Mise a jour :"));
    Label_time_maj = PlainLabel(Panel1, "Label_time_maj", QStringLiteral("--"));
    SetTextColour(Label_time_maj, Qt::red);
    Label_nbr_spots = PlainLabel(Panel1, "Label_nbr_spots", QStringLiteral("Nbr Spots"));
    ComboBox_nbr_spots = new QComboBox(Panel1);
    ComboBox_nbr_spots->setObjectName(QStringLiteral("ComboBox_nbr_spots"));
    BitBtn_annonce = new QPushButton(QStringLiteral("ON"), Panel1);
    BitBtn_annonce->setObjectName(QStringLiteral("BitBtn_annonce"));
    BitBtn_annonce->setToolTip(QStringLiteral("Annonce sonore ON / OFF"));
    QFont bold = BitBtn_annonce->font();
    bold.setBold(true);
    BitBtn_annonce->setFont(bold);
    SetTextColour(BitBtn_annonce, Qt::darkGreen);
    top->addWidget(Image1);
    top->addWidget(SpeedButton_refresh);
    top->addWidget(Label_MAJ);
    top->addWidget(Label_time_maj);
    top->addStretch(1);
    top->addWidget(Label_nbr_spots);
    top->addWidget(ComboBox_nbr_spots);
    top->addWidget(BitBtn_annonce);
    root->addWidget(Panel1);

    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* mid = new QHBoxLayout(Panel3);
    mid->setContentsMargins(4, 2, 4, 2);
    Label1 = PlainLabel(Panel3, "Label1", QStringLiteral("N'oubliez pas de vous logger sur le KORUWATCH....!!"));
    Button_logging = new QPushButton(QStringLiteral("KORUWATCH"), Panel3);
    Button_logging->setObjectName(QStringLiteral("Button_logging"));
    mid->addWidget(Label1, 1);
    mid->addWidget(Button_logging);
    root->addWidget(Panel3);

    StringGrid_Spots = new QTableWidget(this);
    StringGrid_Spots->setObjectName(QStringLiteral("StringGrid_Spots"));
    WebBrowser_KORUWATCH = new QTextBrowser(this);
    WebBrowser_KORUWATCH->setObjectName(QStringLiteral("WebBrowser_KORUWATCH"));
    // Text only: no link is followed and nothing is fetched for the view.
    WebBrowser_KORUWATCH->setOpenLinks(false);
    WebBrowser_KORUWATCH->setOpenExternalLinks(false);
    WebBrowser_KORUWATCH->setUndoRedoEnabled(false);
    WebBrowser_KORUWATCH->setVisible(false);
    root->addWidget(StringGrid_Spots, 1);
    root->addWidget(WebBrowser_KORUWATCH, 1);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* bottom = new QHBoxLayout(Panel2);
    bottom->setContentsMargins(4, 2, 4, 2);
    Label_commentaire = PlainLabel(Panel2, "Label_commentaire", QStringLiteral("--"));
    Label_commentaire->setWordWrap(true);
    SetTextColour(Label_commentaire, Qt::darkGreen);
    bottom->addWidget(Label_commentaire, 1);
    root->addWidget(Panel2);

    Timer_spots = new QTimer(this);
    Timer_spots->setObjectName(QStringLiteral("Timer_spots"));
    Timer_spots->setInterval(kTimerMs);

    fetcher = new PageFetcher(this);

    Dialogs& d = m_prog.dialogs;
    ConnectGuarded(d, Timer_spots, &QTimer::timeout, this, &TForm_Spots::Timer_spotsTimer);
    ConnectGuarded(d, SpeedButton_refresh, &QToolButton::clicked, this, &TForm_Spots::SpeedButton_refreshClick);
    // activated fires only on a choice by the user, not on setCurrentIndex. showSpotCount can
    // therefore follow the setting without storing it again or starting a load.
    ConnectGuarded(d, ComboBox_nbr_spots, &QComboBox::activated, this, &TForm_Spots::ComboBox_nbr_spotsChange);
    ConnectGuarded(d, &m_prog.spots, &SpotSettingsHolder::changed, this, &TForm_Spots::followSpotSettings);
    ConnectGuarded(d, StringGrid_Spots, &QTableWidget::cellDoubleClicked, this, [this] { StringGrid_SpotsDblClick(); });
    ConnectGuarded(d, Button_logging, &QPushButton::clicked, this, &TForm_Spots::Button_loggingClick);
    ConnectGuarded(d, BitBtn_annonce, &QPushButton::clicked, this, &TForm_Spots::BitBtn_annonceClick);
    ConnectGuarded(d, fetcher, &PageFetcher::loaded, this, [this](const QString& text) { pageLoaded(text); });
    ConnectGuarded(d, fetcher, &PageFetcher::failed, this, [this](const QString& reason) { pageFailed(reason); });
    // A QLabel has no click signal, and a table receives its mouse events on the viewport, so the
    // filters sit on the label and on the two viewports rather than on the table itself.
    Image1->installEventFilter(this);
    StringGrid_Spots->viewport()->installEventFilter(this);
    StringGrid_Spots->horizontalHeader()->viewport()->installEventFilter(this);
    resize(440, 260);
}

void TForm_Spots::FormCreate()
{
    QTableWidget* g = StringGrid_Spots;
    g->setColumnCount(5);
    g->setHorizontalHeaderLabels({QStringLiteral("   QTR"), QStringLiteral("      Call"), QStringLiteral("      KORU Ref"),
                                  QStringLiteral("      QRG"), QStringLiteral("   Mode")});
    const int widths[] = {50, 100, 100, 100, 50};
    for (int c = 0; c < 5; ++c)
        g->setColumnWidth(c, widths[c]);
    g->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    g->horizontalHeader()->setFixedHeight(kRowHeight);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setMinimumSectionSize(kRowHeight);
    g->verticalHeader()->setDefaultSectionSize(kRowHeight);
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QFont f = g->font();
    f.setBold(true);
    g->setFont(f);
    g->horizontalHeader()->setFont(f);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);

    // The order counts: the list is filled, showSpotCount selects the stored position, and only
    // then can spotCount read a number from the selected text.
    ComboBox_nbr_spots->clear();
    ComboBox_nbr_spots->addItems({QStringLiteral("6"), QStringLiteral("10"), QStringLiteral("20")});
    showSpotCount();
    // One row more than the count is kept. Comments are shifted by one, since entry 0 belongs to
    // the header, and so need two more: with 10 spots there are 11 rows, 0 to 10, and 12 comments,
    // 0 to 11.
    g->setRowCount(spotCount() + 1);
    m_comments = QStringList(spotCount() + 2);
    forgetLastSpot();
    SetAnnounceButton();
}

void TForm_Spots::showSpotCount()
{
    // A stored position outside the list leaves it without a selection.
    const int pos = m_prog.spots.value().count;
    // The setting holds a position and not a number of spots: 2 selects "20". A stored 3 selects
    // nothing, and spotCount then gives 0.
    ComboBox_nbr_spots->setCurrentIndex(pos >= 0 && pos < ComboBox_nbr_spots->count() ? pos : -1);
}

// Only the controls are brought into line here. The grid takes on a new count at the next
// ParseSpotsPage.
void TForm_Spots::followSpotSettings(SpotField what)
{
    if (what == SpotField::Count)
        showSpotCount();
    else if (what == SpotField::Announce)
        SetAnnounceButton();
}

int TForm_Spots::spotCount() const
{
    // With no selection the text is empty and toInt gives 0, so callers get a number that is zero
    // or more.
    return std::max(ComboBox_nbr_spots->currentText().toInt(), 0);
}

void TForm_Spots::showEvent(QShowEvent* event)
{
    if (!m_iconsSet) {
        m_iconsSet = true;
        Image1->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(24, 24));
        SpeedButton_refresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    }
    QWidget::showEvent(event);
    // Runs at each showing, not just the first. Clearing m_last lets the newest spot be judged
    // without regard to what was spoken before the window was hidden. The load answers later, so
    // the time label first shows the moment of the request, until pageLoaded stamps it again.
    RunGuarded(&m_prog.dialogs, [this] {
        forgetLastSpot();
        loadPage();
        Timer_spots->start();
        stampTime();
    });
}

void TForm_Spots::closeEvent(QCloseEvent* event)
{
    // The timer and the running load both end here, so a closed window fetches nothing. A sound
    // still playing runs on; announcementEnded checks visibility and leaves the timer off.
    Timer_spots->stop();
    fetcher->abort();
    QWidget::closeEvent(event);
    emit closed();
}

// The filter only listens: it returns the base class's answer, so the grid still gets its clicks
// for selection and double-clicks.
bool TForm_Spots::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched == StringGrid_Spots->viewport()) {
        auto* me = static_cast<QMouseEvent*>(event);
        // The position is relative to the viewport, which is what rowAt expects.
        RunGuarded(&m_prog.dialogs, [&] { StringGrid_SpotsMouseUp(me->button(), me->position().toPoint()); });
    } else if (event->type() == QEvent::MouseButtonRelease && watched == StringGrid_Spots->horizontalHeader()->viewport()) {
        // The fixed row: its comment is empty.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            Label_commentaire->setText(m_comments.value(0));
    } else if (event->type() == QEvent::MouseButtonPress && watched == Image1) {
        auto* me = static_cast<QMouseEvent*>(event);
        RunGuarded(&m_prog.dialogs, [&] { Image1MouseDown(me->button()); });
    }
    return QWidget::eventFilter(watched, event);
}

void TForm_Spots::stampTime()
{
    Label_time_maj->setText(QLocale::system().toString(m_prog.clock.nowLocal().time(), QLocale::ShortFormat));
}

void TForm_Spots::showStatus(const QString& text)
{
    Label_commentaire->setText(text);
}

// Starts a load and returns at once; the result arrives through the fetcher's loaded or failed
// signal. The address is asked for at each load and not kept in the window. When it cannot be
// used, a load already running is aborted too, otherwise its page could still arrive and replace
// the message.
void TForm_Spots::loadPage()
{
    const QString site = ReadInstallationSettings(m_prog.folders.CfgDir).SpotPageAddress;
    const QUrl url = spots::SpotPageUrl(site);
    if (url.isEmpty()) {
        fetcher->abort();
        // The wording depends on what was entered: an address of nothing but blanks trims to empty
        // and gets the hint on where to set it, while other text that yields no URL is quoted
        // back.
        showStatus(site.trimmed().isEmpty()
                       ? tr("No spotting page address, or not an https address: set [Web] SpotPageAddress in "
                            "Cfg/Installation.ini.")
                       : tr("The spotting page address is not usable: %1").arg(site));
        return;
    }
    if (!PageFetcher::IsAllowedAddress(url)) {
        fetcher->abort();
        showStatus(tr("The spotting page address must be an https address: %1").arg(url.toDisplayString()));
        return;
    }
    fetcher->load(url);
}

void TForm_Spots::pageLoaded(const QString& text)
{
    // ParseSpotsPage reads m_buffer and not the argument, so the text has to be stored before the
    // call.
    m_buffer = text;
    WebBrowser_KORUWATCH->setPlainText(text);
    stampTime();
    ParseSpotsPage();
}

// The grid, m_buffer and m_last stay as they were, and the timer is left alone, so its next tick
// tries again.
void TForm_Spots::pageFailed(const QString& reason)
{
    showStatus(tr("The spotting page could not be loaded: %1").arg(reason));
}

void TForm_Spots::Timer_spotsTimer()
{
    loadPage();
    stampTime();
}

void TForm_Spots::SpeedButton_refreshClick()
{
    // Unlike a timer tick, a refresh by hand forgets the last announced spot, so even an unchanged
    // newest spot is judged afresh.
    forgetLastSpot();
    loadPage();
}

void TForm_Spots::ComboBox_nbr_spotsChange()
{
    // The position is stored, so choosing "10" stores 1. The load that follows is what brings the
    // grid to the new number of rows.
    m_prog.spots.setCount(ComboBox_nbr_spots->currentIndex());
    loadPage();
}

// FreqToBand is handed the dialogs and an error text, so the number check comes first and keeps
// other text away from it. A TarvekError can still come out: ParseSpotsPage catches it, a
// double-click does not.
QString TForm_Spots::bandOfFrequency(const QString& qrg) const
{
    // Only a number names a band; anything else gives no band and no message.
    if (!logfmt::TryParseFloat(qrg))
        return QString();
    return FreqToBand(m_prog.folders, m_prog.dialogs, m_prog.msg.MSG_convert_error, qrg);
}

void TForm_Spots::ParseSpotsPage()
{
    // The same count goes to the parser and sizes the grid and the comments. The loop below relies
    // on this: m_comments has count + 2 entries, so m_comments[r + 1] is in range only while there
    // are at most count + 1 rows.
    const int count = spotCount();
    const std::vector<spots::Spot> rows = spots::ParseSpotsPage(m_buffer, count);
    // A page without spots (an error or maintenance page, an empty answer) is no news: the grid
    // keeps the spots it shows and nothing is spoken.
    if (rows.empty() || rows.front().QTR.isEmpty()) {
        showStatus(tr("The spotting page held no spots."));
        return;
    }
    QTableWidget* g = StringGrid_Spots;
    // Old items are deleted first, so rows beyond the new spots end up empty instead of showing
    // earlier ones. The grid owns the items given to it by setItem.
    g->clearContents();
    g->setRowCount(count + 1);
    m_comments = QStringList(count + 2);
    for (int r = 0; r < int(rows.size()); ++r) {
        const spots::Spot& s = rows[r];
        // The order must match the headings set in FormCreate and the column numbers used in
        // StringGrid_SpotsDblClick: 1 call, 2 reference, 3 frequency, 4 mode.
        const QString cells[] = {s.QTR, s.Call, s.Ref, s.QRG, s.Mode};
        for (int c = 0; c < 5; ++c)
            g->setItem(r, c, new QTableWidgetItem(cells[c]));
        m_comments[r + 1] = s.Comment;
    }
    g->viewport()->update();

    // The first row is taken as the newest spot, and it alone is considered for an announcement.
    const spots::Spot& newest = rows.front();
    // A band plan that cannot be read must not raise a box on every reload of an unattended
    // window: the spot is then spoken without its band.
    const auto bandOf = [this](const QString& qrg) {
        try {
            return bandOfFrequency(qrg);
        } catch (const TarvekError&) {
            return QString();
        }
    };
    // While a sound is playing, an Announce decision is dropped without touching m_last, so the
    // spot can still be chosen at a later load.
    const spots::AnnounceDecision d = spots::DecideAnnouncement(newest, m_prog.spots.value().announce, m_last, bandOf);
    if (d.action == spots::AnnounceDecision::Forget) {
        forgetLastSpot();
    } else if (d.action == spots::AnnounceDecision::Announce && !m_announcing) {
        // The spot waits in m_pending and becomes m_last only once announcementEnded reports
        // success, so a failed announcement does not count as made.
        m_pending = spots::LastSpot{newest.Call, newest.QTR};
        AnnounceSpot(d.Mode, d.Call, d.Band);
    }
}

void TForm_Spots::AnnounceSpot(const QString& mode, const QString& call, const QString& band)
{
    if (!m_prog.spots.value().announce || m_announcing)
        return;
    // From here on each return, and the player's callback, goes through announcementEnded. A new
    // path that skipped it would leave the timer stopped and m_announcing set, which blocks
    // further announcements.
    Timer_spots->stop();
    m_announcing = true;
    const QString target = apppaths::Join(m_prog.folders.AppDir, kAnnouncementFile);
    QStringList pieces;
    QStringList left;
    try {
        pieces = announce::AnnouncementPieces(mode, call, band, m_prog.LNG, m_prog.folders.AppDir);
        // The result lists the pieces that were left out. With 5 pieces and 2 left out, the other
        // 3 are played; with all 5 left out, the test below ends the announcement.
        left = announce::ConcatSoundFiles(pieces, target);
    } catch (const TarvekError& e) {
        announcementEnded(false, e.message());
        return;
    }
    // Missing pieces are left out; with none at all there is nothing to play.
    if (left.size() == pieces.size() || !m_prog.media) {
        // Reported as played, so no failure box appears and the spot is remembered instead of
        // being tried again at each reload.
        announcementEnded(true, QString());
        return;
    }
    // The sound may end after the window is destroyed. The callback holds a QPointer, which is
    // then null, instead of this.
    QPointer<TForm_Spots> self(this);
    m_prog.media->play(target, [self](bool played, const QString& error) {
        if (self)
            RunGuarded(&self->m_prog.dialogs, [&] { self->announcementEnded(played, error); });
    });
}

void TForm_Spots::announcementEnded(bool played, const QString& error)
{
    m_announcing = false;
    // m_pending is emptied whatever the outcome, so a spot cannot be carried into the next
    // announcement. If the sound failed, or announcements were switched off meanwhile, m_last
    // keeps its old value.
    const std::optional<spots::LastSpot> spot = std::exchange(m_pending, std::nullopt);
    if (played && spot && m_prog.spots.value().announce)
        m_last = *spot;
    if (isVisible())
        Timer_spots->start();
    // An unattended window must not stack a box every minute: the first failure is told,
    // the later ones are not.
    if (!played && !m_announceFailureShown) {
        // The flag is set before the box opens: the timer is already running again, and a second
        // failure arriving while the box is up must not open another.
        m_announceFailureShown = true;
        m_prog.dialogs.showMessage(tr("The spot announcement could not be played: %1").arg(error));
    }
}

void TForm_Spots::SetAnnounceButton()
{
    const bool on = m_prog.spots.value().announce;
    BitBtn_annonce->setText(on ? QStringLiteral("ON") : QStringLiteral("OFF"));
    SetTextColour(BitBtn_annonce, on ? QColor(Qt::darkGreen) : QColor(Qt::red));
}

// A click writes only the setting. Its change signal comes back through followSpotSettings to
// SetAnnounceButton, which sets the new caption.
void TForm_Spots::BitBtn_annonceClick()
{
    // The button's caption is the state; the button follows the setting.
    m_prog.spots.setAnnounce(BitBtn_annonce->text() != QLatin1String("ON"));
}

void TForm_Spots::StringGrid_SpotsDblClick()
{
    const int row = StringGrid_Spots->currentRow();
    if (row < 0)
        return;
    auto cell = [&](int c) {
        // Cells without an item, such as those of the spare last row, read as empty text.
        const QTableWidgetItem* it = StringGrid_Spots->item(row, c);
        return it ? it->text() : QString();
    };
    const QString call = cell(1);
    // A row without a spot hands nothing over.
    if (call.isEmpty())
        return;
    // Call AB1C with reference R-12 gives "AB1C $R-12". The band is worked out before the signal
    // goes out, so an error there means that nothing is handed over.
    emit spotChosen(call + QStringLiteral(" $") + cell(2), cell(4), bandOfFrequency(cell(3)));
}

void TForm_Spots::StringGrid_SpotsMouseUp(Qt::MouseButton button, const QPoint& pos)
{
    if (button != Qt::RightButton)
        return;
    // The row under the pointer, the grid's scroll position taken into account.
    const int row = StringGrid_Spots->rowAt(pos.y());
    if (row < 0)
        return;
    // Grid row 0 has its comment at entry 1. value() returns an empty string for an index outside
    // the list, so this also clears the label for a row without a comment.
    Label_commentaire->setText(m_comments.value(row + 1));
}

void TForm_Spots::Image1MouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        LoadSpotsTestFile();
}

// Takes the same way as a loaded page from m_buffer on, but leaves the time label alone. The timer
// keeps running, so its next tick loads the real page over the test data.
void TForm_Spots::LoadSpotsTestFile()
{
    const QString path = apppaths::Join(m_prog.folders.AppDir, kTestFile);
    if (!QFileInfo(path).isFile())
        return;
    forgetLastSpot();
    // The file stands for the page: a load still running would replace it.
    fetcher->abort();
    m_buffer = codec::DecodeUtf8OrLatin1(ReadFileBytes(path));
    WebBrowser_KORUWATCH->setPlainText(m_buffer);
    ParseSpotsPage();
}

void TForm_Spots::Button_loggingClick()
{
    if (!m_pageShown) {
        m_pageShown = true;
        WebBrowser_KORUWATCH->setVisible(true);
        Button_logging->setText(QStringLiteral("Close"));
        StringGrid_Spots->setVisible(false);
        // Saved before the window is widened, and restored by the second click, which discards any
        // move or resize made in between.
        m_savedGeometry = geometry();
        const int screenWidth = screen() ? screen()->geometry().width() : width() * 2;
        // On a screen 1920 wide the window goes to x 480 with width 960, keeping its top and
        // height. Without a screen the doubled width above leaves the width as it was.
        setGeometry(screenWidth / 4, y(), screenWidth / 2, height());
    } else {
        m_pageShown = false;
        WebBrowser_KORUWATCH->setVisible(false);
        Button_logging->setText(QStringLiteral("KORUWATCH"));
        StringGrid_Spots->setVisible(true);
        setGeometry(m_savedGeometry);
    }
}

void TForm_Spots::applySettings(const StoredSettings& s)
{
    m_place->apply(s.place(StoredWindow::Form_Spots));
}

void TForm_Spots::captureSettings(StoredSettings& s) const
{
    s.setPlace(StoredWindow::Form_Spots, m_place->shownPlace());
}

const TextTargets<TForm_Spots>& TForm_Spots::textTargets()
{
    using P = TForm_Spots;
    // The entries hold member pointers, so one table built at the first call serves each window
    // object. BitBtn_annonce has only its hint here: its caption is compared with "ON" and must
    // not be translated.
    static const TextTargets<TForm_Spots> targets = {
        {"Form_spots", "Label_MAJ.caption", Caption(&P::Label_MAJ)},
        {"Form_spots", "Label_nbr_spots.caption", Caption(&P::Label_nbr_spots)},
        {"Form_spots", "SpeedButton_refresh.Hint", Hint(&P::SpeedButton_refresh)},
        {"Form_spots", "StringGrid_Spots.Hint", Hint(&P::StringGrid_Spots)},
        {"Form_spots", "BitBtn_annonce.Hint", Hint(&P::BitBtn_annonce)},
        {"Form_spots", "Label1.Caption", Caption(&P::Label1)},
    };
    return targets;
}

void TForm_Spots::applyLanguage(const LanguageTexts& texts)
{
    ApplyTexts(*this, textTargets(), texts);
}
