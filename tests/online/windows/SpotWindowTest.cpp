// The spot window offscreen, loading its page from a local HTTP server: the refresh cycle with
// its announcements, the load failures, the hand-over to the entry line and the comments.
#include "app/Windows.h"
#include "core/entry/BandPlan.h"
#include "core/windows/BandPlanWindow.h"
#include "core/windows/EntryWindow.h"
#include "core/windows/LogGridWindow.h"
#include "core/windows/ZoomWindow.h"
#include "online/Announcement.h"
#include "online/PageFetcher.h"
#include "online/windows/SpotWindow.h"
#include "platform/AppPaths.h"
#include "platform/FileOps.h"
#include "platform/WebFetch.h"
#include "platform/qt/ModulePlayers.h"
#include "support/LocalHttpServer.h"
#include "support/WindowSupport.h"
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QByteArray Fixture(const char* name)
{
    return ReadFileBytes(FixturePath(QStringLiteral("spots/") + QLatin1String(name)));
}

LocalHttpServer::Reply Html(const QByteArray& body)
{
    LocalHttpServer::Reply r;
    r.body = body;
    r.contentType = "text/html; charset=utf-8";
    return r;
}

struct SpotFixture {
    TestProgram t;
    LocalHttpServer server;
    std::unique_ptr<TForm_Spots> owned;
    TForm_Spots* w = nullptr;
    const QString page = QStringLiteral("/en/");

    // The spot window on its own, or (ownWindow false) the program's, handed over by useWindow.
    explicit SpotFixture(bool withAddress = true, bool ownWindow = true)
    {
        for (const QString& name : QDir(QStringLiteral(TARVEK_SOURCE_DIR "/resources/program/Sounds_F")).entryList(QDir::Files))
            t.dir.copyShipped(QStringLiteral("Sounds_F/") + name);
        if (withAddress)
            t.dir.write(QStringLiteral("Cfg/Installation.ini"),
                        "[Web]\nSpotPageAddress=http://127.0.0.1:" + QByteArray::number(server.port()) + "\n");
        server.route(page, Html(Fixture("page.html")));
        if (ownWindow) {
            owned = std::make_unique<TForm_Spots>(t.prog);
            useWindow(*owned);
        }
    }
    void useWindow(TForm_Spots& spots)
    {
        w = &spots;
        w->fetcher->setTimeoutMs(500);
    }
    QString cell(int row, int col) const
    {
        const QTableWidgetItem* it = w->StringGrid_Spots->item(row, col);
        return it ? it->text() : QString();
    }
    // Waits for the load asked for to end.
    bool loaded(int requests)
    {
        return WaitFor([&] { return server.hits(page) >= requests && !w->fetcher->running(); });
    }
    // The announcement file the spot gives, joined from the shipped pieces.
    QByteArray spoken(const char* mode, const char* call, const char* qrg)
    {
        QByteArray bytes;
        for (const QString& p : announce::AnnouncementPieces(QString::fromLatin1(mode), QString::fromLatin1(call),
                                                             FreqToBand(t.prog.folders, t.dialogs, t.prog.msg.MSG_convert_error,
                                                                        QString::fromLatin1(qrg)),
                                                             1,
                                                             t.prog.folders.AppDir))
            bytes += ReadFileBytes(p);
        return bytes;
    }
};

TEST(SpotWindow, RefreshCycleAnnouncesANewSpotOnce)
{
    SpotFixture f;
    FakeMediaPlayer& media = f.t.media;
    const QString announcement = apppaths::Join(f.t.prog.folders.AppDir, QStringLiteral("Annonce.mp3"));

    // Showing the window loads the page and speaks its newest spot while the timer is off.
    f.w->show();
    ASSERT_TRUE(WaitFor([&] { return media.playing(); }));
    EXPECT_EQ(f.cell(0, 0), QStringLiteral("12:41"));
    EXPECT_EQ(f.cell(0, 1), QStringLiteral("F4ABC"));
    EXPECT_EQ(f.cell(0, 2), QStringLiteral("F/AB-123"));
    EXPECT_EQ(f.cell(0, 3), QStringLiteral("14.285"));
    EXPECT_EQ(f.cell(0, 4), QStringLiteral("SSB"));
    EXPECT_EQ(f.cell(1, 1), QStringLiteral("EA2XYZ/P"));
    EXPECT_EQ(f.w->StringGrid_Spots->rowCount() + 1, 8); // the header row and 7 spots
    EXPECT_EQ(media.played, QStringList{announcement});
    EXPECT_EQ(media.playedBytes.value(0), f.spoken("SSB", "F4ABC", "14.285"));
    EXPECT_FALSE(f.w->Timer_spots->isActive());
    EXPECT_TRUE(f.w->lastSpot().Call.isEmpty());

    media.finish();
    EXPECT_TRUE(f.w->Timer_spots->isActive());
    EXPECT_EQ(f.w->lastSpot().Call, QStringLiteral("F4ABC"));
    EXPECT_EQ(f.w->lastSpot().Time, QStringLiteral("12:41"));

    // The timer's reload of the same page speaks nothing.
    f.w->Timer_spotsTimer();
    ASSERT_TRUE(f.loaded(2));
    EXPECT_EQ(media.played.size(), 1);

    // A new newest spot is spoken once.
    QByteArray next = Fixture("page.html");
    next.replace("12:41", "12:50").replace("F4ABC", "OE5XYZ/M").replace("14.285", "7.118").replace(">ssb<", ">cw<");
    f.server.route(f.page, Html(next));
    f.w->Timer_spotsTimer();
    ASSERT_TRUE(WaitFor([&] { return media.playing(); }));
    EXPECT_EQ(media.playedBytes.value(1), f.spoken("CW", "OE5XYZ/M", "7.118"));
    media.finish();
    f.w->Timer_spotsTimer();
    ASSERT_TRUE(f.loaded(4));
    EXPECT_EQ(media.played.size(), 2);

    // The refresh button forgets the last spot: the newest one is spoken again.
    f.w->SpeedButton_refresh->click();
    ASSERT_TRUE(WaitFor([&] { return media.playing(); }));
    EXPECT_EQ(media.played.size(), 3);
    // While it is spoken, a reload that finds another newest spot does not start a second one.
    f.server.route(f.page, Html(Fixture("page.html")));
    f.w->ComboBox_nbr_spotsChange();
    ASSERT_TRUE(f.loaded(6));
    EXPECT_EQ(media.played.size(), 3);
    media.finish();
    EXPECT_EQ(f.w->lastSpot().Call, QStringLiteral("OE5XYZ/M"));

    // Announcements off: nothing is spoken and the last spot is forgotten.
    f.w->BitBtn_annonce->click();
    EXPECT_EQ(f.w->BitBtn_annonce->text(), QStringLiteral("OFF"));
    EXPECT_FALSE(f.t.prog.spots.value().announce);
    f.w->Timer_spotsTimer();
    ASSERT_TRUE(f.loaded(7));
    EXPECT_EQ(media.played.size(), 3);
    EXPECT_TRUE(f.w->lastSpot().Call.isEmpty());
    f.w->BitBtn_annonce->click();
    EXPECT_EQ(f.w->BitBtn_annonce->text(), QStringLiteral("ON"));

    // Closed while speaking: the timer stays off.
    f.w->SpeedButton_refresh->click();
    ASSERT_TRUE(WaitFor([&] { return media.playing(); }));
    f.w->close();
    media.finish();
    EXPECT_FALSE(f.w->Timer_spots->isActive());
    EXPECT_TRUE(f.t.dialogs.shown.empty());
}

TEST(SpotWindow, APlayerThatCannotPlayIsToldOnce)
{
    SpotFixture f;
    f.w->show();
    ASSERT_TRUE(WaitFor([&] { return f.t.media.playing(); }));
    f.t.media.finish(false, QStringLiteral("no audio device"));
    // Not remembered: the next load tries again, and says nothing more.
    EXPECT_TRUE(f.w->lastSpot().Call.isEmpty());
    EXPECT_TRUE(f.w->Timer_spots->isActive());
    f.w->Timer_spotsTimer();
    ASSERT_TRUE(WaitFor([&] { return f.t.media.playing(); }));
    f.t.media.finish(false, QStringLiteral("no audio device"));
    ASSERT_EQ(f.t.dialogs.shown.size(), 1u);
    EXPECT_TRUE(f.t.dialogs.shown[0].text.contains(QStringLiteral("no audio device")));
}

// The announcement through the player the program uses, the sound module of the built program
// folder on this machine's sound system (on a test machine: no sound device, no sound server).
// Whatever that lacks, the window goes on: the joined file is written, each announcement ends
// (played, or failed) and a failure is told once.
TEST(SpotWindow, TheRealPlayerSpeaksSpotsOrTellsOnceWhyNot)
{
    SpotFixture f;
    MediaModule module([&](const QString& why) { f.t.dialogs.showMessage(why); },
                       QStringLiteral(TARVEK_BUILT_PROGRAM_DIR));
    ModuleMediaPlayer player(module);
    f.t.prog.media = &player;
    const QString announcement = apppaths::Join(f.t.prog.folders.AppDir, QStringLiteral("Annonce.mp3"));

    f.w->show();
    ASSERT_TRUE(f.loaded(1));
    ASSERT_TRUE(WaitFor([&] { return !f.w->announcing(); }, 60000)) << "the announcement never ended";
    EXPECT_EQ(ReadFileBytes(announcement), f.spoken("SSB", "F4ABC", "14.285"));
    EXPECT_TRUE(f.w->Timer_spots->isActive());
    EXPECT_LE(f.t.dialogs.shown.size(), 1u);
    const bool played = f.t.dialogs.shown.empty();
    EXPECT_EQ(f.w->lastSpot().Call, played ? QStringLiteral("F4ABC") : QString());

    // The refresh button speaks the newest spot again; a second failure says nothing more.
    f.w->SpeedButton_refresh->click();
    ASSERT_TRUE(f.loaded(2));
    ASSERT_TRUE(WaitFor([&] { return !f.w->announcing(); }, 60000)) << "the second announcement never ended";
    EXPECT_EQ(f.t.dialogs.shown.size(), played ? 0u : 1u);
    f.w->close();
    f.t.prog.media = &f.t.media;
}

// An answer that holds no spot (a maintenance page, an empty answer, lines after the marker
// that are no spot lines) is no news: the grid keeps its spots, nothing is spoken, the window
// says that the page held none.
TEST(SpotWindow, APageWithoutSpotsKeepsTheGridAndSpeaksNothing)
{
    const struct {
        const char* what;
        QByteArray body;
    } cases[] = {
        {"maintenance page", "<html><body><p>Down for maintenance until 14:30 UTC</p></body></html>"},
        {"empty answer", ""},
        {"no spot line after the marker", "<html><body><div>Post a new spot</div><div>: login to post</div>"
                                          "<div>QRV now</div></body></html>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SpotFixture f;
        f.w->show();
        ASSERT_TRUE(WaitFor([&] { return f.t.media.playing(); }));
        f.t.media.finish();
        ASSERT_EQ(f.cell(0, 1), QStringLiteral("F4ABC"));

        f.server.route(f.page, Html(c.body));
        // The refresh button forgets the last spot: a spot in the answer would be spoken.
        f.w->SpeedButton_refresh->click();
        ASSERT_TRUE(f.loaded(2));
        EXPECT_EQ(f.cell(0, 0), QStringLiteral("12:41"));
        EXPECT_EQ(f.cell(0, 1), QStringLiteral("F4ABC"));
        EXPECT_EQ(f.cell(1, 1), QStringLiteral("EA2XYZ/P"));
        EXPECT_EQ(f.t.media.played.size(), 1);
        EXPECT_FALSE(f.t.media.playing());
        EXPECT_TRUE(f.w->Label_commentaire->text().contains(QStringLiteral("no spots")))
            << f.w->Label_commentaire->text().toStdString();
        EXPECT_TRUE(f.w->Timer_spots->isActive());
        EXPECT_TRUE(f.t.dialogs.shown.empty());
    }
}

TEST(SpotWindow, LoadFailuresAreShownInTheWindow)
{
    LocalHttpServer::Reply missing;
    missing.status = 404;
    LocalHttpServer::Reply hang;
    hang.hang = true;
    LocalHttpServer::Reply big = Html(QByteArray(PageFetcher::kMaxBodyBytes + 1, 'x'));
    const struct {
        const char* what;
        LocalHttpServer::Reply answer;
        const char* told;
    } cases[] = {
        {"404", missing, "404"},
        {"timeout", hang, "no answer"},
        {"larger than the cap", big, "larger"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SpotFixture f;
        f.server.route(f.page, c.answer);
        f.w->show();
        ASSERT_TRUE(WaitFor([&] { return f.w->Label_commentaire->text().contains(QString::fromLatin1(c.told)); }))
            << f.w->Label_commentaire->text().toStdString();
        EXPECT_TRUE(f.cell(0, 1).isEmpty());
        EXPECT_TRUE(f.w->pageText().isEmpty());
        EXPECT_TRUE(f.t.media.played.isEmpty());
        EXPECT_TRUE(f.t.dialogs.shown.empty());
        EXPECT_EQ(f.w->Label_commentaire->textFormat(), Qt::PlainText);
    }

    // Without an address the window says so and loads nothing.
    SpotFixture none(false);
    none.w->show();
    EXPECT_TRUE(none.w->Label_commentaire->text().contains(QStringLiteral("SpotPageAddress")));
    WaitFor([] { return false; }, 100);
    EXPECT_EQ(none.server.hits(none.page), 0);
}

// The program's windows with its spot window and zoom window.
struct HandOverFixture {
    SpotFixture f{false, false};
    std::unique_ptr<Windows> windows = std::make_unique<Windows>(f.t.prog);
    TForm2* entry = windows->Form2;
    TForm4* zoom = &windows->get<TForm4>();
    HandOverFixture()
    {
        f.useWindow(windows->get<TForm_Spots>());
        f.t.dir.copyFixture(QStringLiteral("spots/full.txt"), QStringLiteral("Testfile.txt"));
    }
    void doubleClick(int row)
    {
        QTableWidget* g = f.w->StringGrid_Spots;
        const QPoint at = g->visualRect(g->model()->index(row, 1)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    }
};

TEST(SpotWindow, DoubleClickHandsTheSpotToTheEntryLine)
{
    HandOverFixture h;
    h.f.w->show();
    // A right click on the picture parses the program folder's test file.
    QTest::mousePress(h.f.w->Image1, Qt::RightButton);
    ASSERT_EQ(h.f.cell(0, 1), QStringLiteral("F4ABC"));

    const Program& prog = h.f.t.prog;
    auto bandOf = [&](const char* qrg) {
        return FreqToBand(prog.folders, h.f.t.dialogs, prog.msg.MSG_convert_error, QString::fromLatin1(qrg));
    };
    const QString band20 = bandOf("14.285");
    ASSERT_FALSE(band20.isEmpty());
    const struct {
        int row;
        const char* line;
        const char* mode; // the selection after the hand-over
        QString band;
    } cases[] = {
        {0, "F4ABC $F/AB-123", "SSB", band20},
        {1, "EA2XYZ/P $EA2/NV-042", "CW", bandOf("7.032")},
        // A mode the list does not hold keeps the selection (the entry line upper-cases).
        {2, "G4AAA $ON", "CW", bandOf("7.032")},
        {3, "DL1ZZ $DL/AL-001", "FM", bandOf("144.300")},
        // An unreadable frequency keeps the band, without a message.
        {5, "OK1AB $OK/JC-001", "FM", bandOf("144.300")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        h.doubleClick(c.row);
        EXPECT_EQ(h.entry->Edit_Saisie->text(), QString::fromLatin1(c.line));
        EXPECT_EQ(h.zoom->Edit1_saisie_zoom->text(), QString::fromLatin1(c.line));
        EXPECT_EQ(h.entry->Edit_Saisie->cursorPosition(), h.entry->Edit_Saisie->text().size());
        EXPECT_EQ(h.entry->ComboBox_mode->currentText(), QString::fromLatin1(c.mode));
        EXPECT_EQ(h.entry->ComboBox_band->currentText(), c.band);
        EXPECT_EQ(h.zoom->ComboBox_Mode_zoom->currentIndex(), h.entry->ComboBox_mode->currentIndex());
        EXPECT_EQ(h.zoom->ComboBox_Bande_zoom->currentIndex(), h.entry->ComboBox_band->currentIndex());
    }
    // A row without a spot hands nothing over.
    h.doubleClick(7);
    EXPECT_EQ(h.entry->Edit_Saisie->text(), QStringLiteral("OK1AB $OK/JC-001"));
    EXPECT_TRUE(h.f.t.dialogs.shown.empty());
}

TEST(SpotWindow, SpotsMenuItemOpensAndClosesTheWindow)
{
    HandOverFixture h;
    h.entry->KORUWATCH1->trigger();
    EXPECT_TRUE(h.entry->KORUWATCH1->isChecked());
    EXPECT_TRUE(h.f.w->isVisible());
    EXPECT_TRUE(h.f.w->Timer_spots->isActive());
    h.entry->KORUWATCH1->trigger();
    EXPECT_FALSE(h.f.w->isVisible());
    EXPECT_FALSE(h.f.w->Timer_spots->isActive());
    // Closing the window itself turns the item off.
    h.entry->KORUWATCH1->trigger();
    h.f.w->close();
    EXPECT_FALSE(h.entry->KORUWATCH1->isChecked());

    // Without a connection the window stays closed and the operator is told.
    struct Offline : WebFetch {
        bool connected() override { return false; }
        void purgeCache(const QString&) override {}
        FetchResult downloadToFile(const QString&, const QString&) override { return {}; }
    } offline;
    WebFetch* const before = h.f.t.prog.web;
    h.f.t.prog.web = &offline;
    h.f.t.prog.msg.MSG_connexion_internet = QStringLiteral("No Internet connection");
    h.entry->KORUWATCH1->trigger();
    EXPECT_FALSE(h.entry->KORUWATCH1->isChecked());
    EXPECT_FALSE(h.f.w->isVisible());
    ASSERT_EQ(h.f.t.dialogs.shown.size(), 1u);
    EXPECT_EQ(h.f.t.dialogs.shown[0].text.trimmed(), QStringLiteral("No Internet connection"));
    h.f.t.prog.web = before;
}

TEST(SpotWindow, CommentOfTheRowUnderThePointerOnAScrolledGrid)
{
    SpotFixture f(false);
    f.t.dir.copyFixture(QStringLiteral("spots/full.txt"), QStringLiteral("Testfile.txt"));
    f.w->ComboBox_nbr_spots->setCurrentIndex(2); // 20 spots: more rows than the grid shows
    f.w->resize(440, 320);
    f.w->show();
    f.w->LoadSpotsTestFile();
    QTableWidget* g = f.w->StringGrid_Spots;
    ASSERT_EQ(g->rowCount(), 21);
    QCoreApplication::processEvents();
    auto rightClick = [&](int row) {
        const QRect r = g->visualRect(g->model()->index(row, 0));
        ASSERT_TRUE(g->viewport()->rect().contains(r.center())) << "row " << row << " not on screen";
        QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, r.center());
    };
    // Scrolled so that the sixth spot's row is the first one shown.
    g->scrollTo(g->model()->index(6, 0), QAbstractItemView::PositionAtTop);
    ASSERT_EQ(g->rowAt(1), 6);
    ASSERT_GT(g->verticalScrollBar()->value(), 0);
    rightClick(6);
    EXPECT_EQ(f.w->Label_commentaire->text(), QStringLiteral("last shown"));
    rightClick(7);
    EXPECT_EQ(f.w->Label_commentaire->text(), QStringLiteral("not shown with 6"));
    // Rows past the last spot have no comment.
    rightClick(8);
    EXPECT_EQ(f.w->Label_commentaire->text(), QString());
    rightClick(7);
    // The header row gives an empty text.
    QTest::mouseRelease(g->horizontalHeader()->viewport(), Qt::RightButton, {}, QPoint(10, 5));
    EXPECT_EQ(f.w->Label_commentaire->text(), QString());
    // A left click changes nothing.
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(6, 0)).center());
    EXPECT_EQ(f.w->Label_commentaire->text(), QString());
}

} // namespace
