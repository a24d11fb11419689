// Every window of the real program comes back where the operator left it: each window shown,
// moved and resized, then Quit and a new start, and each shows again at the same place and size
// (on a bare X server and under a window manager, which frames the windows); the settings file
// writes the window keys in the table's order, and a start that shows no other window than the
// main ones leaves their keys as they were.
#include "E2eSupport.h"
#include "platform/IniFile.h"
#include "settings/StoredSettings.h"
#include "support/LocalHttpServer.h"
#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>

namespace {

const QString kEntry = QStringLiteral("Form2");
const QString kGrid = QStringLiteral("Form_Grille");

const QByteArray kList = "KORU Summits List (Date=06/11/2026 09:15:00)\r\n"
                         "SummitCode,AssociationName,RegionName,SummitName,AltM,AltFt,GridRef1,GridRef2,Longitude,"
                         "Latitude,Points,BonusPoints,ValidFrom,ValidTo,ActivationCount,ActivationDate,ActivationCall\r\n"
                         "F/AM-001,France,Alpes,\"Mont Aiguille\",2087,6847,5.55,44.84,5.55,44.84,10,0,"
                         "01/01/2000,31/12/2099,3,,\r\n";

// The windows by their object names, in the order of the settings file's [Windows] section.
const char* const kStored[] = {"Form_Grille", "Form2", "Form4", "Form_stats", "Form_infos", "Form_setup_activator",
                               "Form_Spots", "Form_speed", "Form_band", "Form_merci", "Form_setup_grille",
                               "Form_chargements"};

class WindowPlacesE2E : public ProgramE2ETest {
protected:
    using Places = std::map<QString, QRect>;

    // Starts the program (the station callsign prompt is answered); returns the entry window:
    // the main window of that width (both main windows carry the same caption).
    QString start(int entryWidth)
    {
        p = prog.start();
        // The station callsign prompt, answered with Escape; the spot window opens after it.
        const QString prompt = prog.waitForStartupDialog(*p);
        if (prompt.isEmpty()) {
            ADD_FAILURE() << "no station callsign prompt";
            return {};
        }
        prog.keyToWindow(prompt, QStringLiteral("Escape"));
        const QStringList main = prog.waitForWindows(*p, 60000, QStringLiteral("^TARVEK"), 2);
        if (main.size() != 2) {
            ADD_FAILURE() << "the two main windows did not show";
            return {};
        }
        const bool first = prog.windowSize(main[0]).width() == entryWidth;
        m_entry = first ? main[0] : main[1];
        m_grid = first ? main[1] : main[0];
        if (prog.windowSize(m_entry).width() != entryWidth)
            ADD_FAILURE() << "no main window of the entry window's width";
        return m_entry;
    }

    // Opens a window of the program the way the operator does; returns its id.
    QString open(const QString& name)
    {
        const QStringList known = prog.visibleWindows(*p);
        const QString title = mirror.window(name)->windowTitle();
        auto click = [&](const QString& window, const QString& windowName, const QString& control) {
            raise(window);
            const std::optional<QPoint> at = mirror.centreOf(windowName, control, prog.windowSize(window));
            if (at)
                prog.click(window, *at);
            else
                ADD_FAILURE() << "no control " << control.toStdString();
        };
        if (name == QLatin1String("Form4"))
            click(m_entry, kEntry, QStringLiteral("SpeedButton_zoom"));
        else if (name == QLatin1String("Form_stats"))
            click(m_entry, kEntry, QStringLiteral("SpeedButton_stats"));
        else if (name == QLatin1String("Form_infos"))
            click(m_entry, kEntry, QStringLiteral("SpeedButton1"));
        else if (name == QLatin1String("Form_setup_activator"))
            raise(m_entry), menuItem(m_entry, kEntry, QStringLiteral("Setup1"), 1);
        else if (name == QLatin1String("Form_band"))
            raise(m_entry), menuItem(m_entry, kEntry, QStringLiteral("Setup1"), 2);
        else if (name == QLatin1String("Form_merci"))
            raise(m_entry), menuItem(m_entry, kEntry, QStringLiteral("Infos1"), 1);
        else if (name == QLatin1String("Form_setup_grille"))
            click(m_grid, kGrid, QStringLiteral("setupgrille1"));
        else if (name == QLatin1String("Form_speed")) {
            // Alt+V in the entry line.
            click(m_entry, kEntry, QStringLiteral("Edit_Saisie"));
            prog.keyToWindow(m_entry, QStringLiteral("alt+v"));
        }
        const QString id = prog.waitForNewWindow(*p, known, title, 20000);
        if (id.isEmpty())
            ADD_FAILURE() << "the window " << name.toStdString() << " (" << title.toStdString() << ") did not open";
        return id;
    }

    // Brings a window of the program on top of the others, so that a click reaches it: by the
    // window manager when one runs.
    void raise(const QString& window)
    {
        if (m_managed)
            x.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window}, 3000);
        else
            x.xdotool({QStringLiteral("windowraise"), window});
    }

    // REF KORU > update, Yes: the download window shows while the list downloads; returns
    // where it showed.
    QRect updateSummitList()
    {
        raise(m_entry);
        const QStringList known = prog.visibleWindows(*p);
        if (!menuItem(m_entry, kEntry, QStringLiteral("REF_KORU"), 1))
            return {};
        const QString question = prog.waitForNewWindow(*p, known, QStringLiteral("Confirmation"), 20000);
        if (question.isEmpty()) {
            ADD_FAILURE() << "no confirmation question";
            return {};
        }
        const QString title = mirror.window(QStringLiteral("Form_chargements"))->windowTitle();
        prog.keyToWindow(question, QStringLiteral("Return"));
        // The window shows while the list downloads (the server answers slowly).
        const QString shown = prog.waitForNewWindow(*p, known, title, 20000);
        const QRect place = shown.isEmpty() ? QRect() : prog.windowGeometry(shown);
        const QString done =
            prog.waitForNewWindow(*p, known + QStringList{question, shown}, QStringLiteral("Information"), 20000);
        if (done.isEmpty()) {
            ADD_FAILURE() << "no report of the update";
            return place;
        }
        prog.keyToWindow(done, QStringLiteral("Return"));
        EXPECT_TRUE(prog.waitForWindowGone(*p, done));
        return place;
    }

    void quit()
    {
        prog.keyToWindow(m_entry, QStringLiteral("alt+q"));
        ASSERT_TRUE(WaitForExit(*p)) << "Quit did not end the program";
        EXPECT_EQ(p->exitCode(), 0);
    }

    // The [Windows] section of the settings file: its lines as written.
    QList<QByteArray> windowLines() const
    {
        QFile f(prog.folder() + QStringLiteral("Cfg/TARVEK.ini"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QList<QByteArray> lines;
        bool in = false;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QByteArray l = line.trimmed();
            if (l.startsWith('['))
                in = l == "[Windows]";
            else if (in && !l.isEmpty())
                lines << l;
        }
        return lines;
    }
    StoredSettings settingsFile() const
    {
        IniFile ini(prog.folder() + QStringLiteral("Cfg/TARVEK.ini"), IniCodec::Cp1252);
        ini.load();
        return ReadStoredSettings(ini);
    }

    // The whole round trip: each window opened, placed, then Quit; a new start opens each
    // again; a third start opens none.
    void roundTrip();

    QString m_entry, m_grid;
    bool m_managed = false; // a window manager runs
};

// Where run 1 puts each window: a place of its own within the screen; every other window is
// also made a little larger than its layout makes it, the others are only moved.
QRect Target(int i, const QSize& laidOut)
{
    const QSize size = i % 2 ? laidOut + QSize(36 + 4 * i, 24 + 2 * i) : laidOut;
    const int x = std::min(30 + 37 * i, 1280 - size.width() - 40);
    const int y = std::min(40 + 29 * i, 1024 - size.height() - 60);
    return QRect(QPoint(x, y), size);
}

void WindowPlacesE2E::roundTrip()
{
    LocalHttpServer server;
    ASSERT_TRUE(server.ok());
    LocalHttpServer::Reply list;
    list.body = kList;
    list.trickleMs = 5; // a slow server: the download window shows for a while
    server.route(QStringLiteral("/summitslist.csv"), list);
    prog.write(QStringLiteral("Cfg/Installation.ini"),
               "[Web]\nSummitListAddress=" + server.url(QStringLiteral("/summitslist.csv")).toUtf8() + "\n");
    // The spot window is on; the summit list was updated today (no reminder).
    prog.write(QStringLiteral("Cfg/TARVEK.ini"), "[KORUWATCH]\r\nOn_OFF=1\r\n[REF_KORU]\r\nDate_MAJ=" +
                                                     QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toLatin1() +
                                                     "\r\n");

    // A first start that shows no window but the main ones and the spot window writes the
    // places of those only.
    ASSERT_FALSE(start(mirror.shownSize(kEntry).width()).isEmpty());
    quit();
    QStringList written;
    for (const QByteArray& line : windowLines())
        written << QString::fromLatin1(line.left(line.indexOf('=')));
    EXPECT_EQ(written, (QStringList{"Form_grilleW", "Form_grilleT", "Form_grilleL", "Form_grilleH", "Form2W", "Form2T",
                                    "Form2L", "Form2_Activator_heightH", "Form_SpotsW", "Form_SpotsT", "Form_SpotsL",
                                    "Form_SpotsH"}));

    // Run 1: every window shown, moved (and some resized); the main windows last, the other
    // windows are opened from them.
    ASSERT_FALSE(start(mirror.shownSize(kEntry).width()).isEmpty());
    Places before;
    const QString spots = prog.waitForNewWindow(*p, {m_entry, m_grid}, QStringLiteral("KORUWATCH"));
    ASSERT_FALSE(spots.isEmpty()) << "the spot window did not open at start";
    auto place = [&](int i, const QString& name, const QString& id) {
        ASSERT_TRUE(prog.placeWindow(id, Target(i, prog.windowSize(id)))) << name.toStdString();
        before[name] = prog.windowGeometry(id);
    };
    place(6, QStringLiteral("Form_Spots"), spots);
    for (int i : {2, 3, 4, 5, 7, 8, 9, 10}) {
        const QString name = QString::fromLatin1(kStored[i]);
        SCOPED_TRACE(name.toStdString());
        const QString id = open(name);
        ASSERT_FALSE(id.isEmpty());
        place(i, name, id);
        // The modal windows close (Esc), the others stay open.
        if (name != QLatin1String("Form4") && name != QLatin1String("Form_stats") && name != QLatin1String("Form_infos")) {
            prog.keyToWindow(id, QStringLiteral("Escape"));
            ASSERT_TRUE(prog.waitForWindowGone(*p, id)) << name.toStdString();
        }
    }
    // The download window shows only while the list downloads, sized to its text and centred
    // on the entry window: its place is written, not chosen.
    EXPECT_FALSE(updateSummitList().isEmpty()) << "the download window did not show";
    place(0, kGrid, m_grid);
    place(1, kEntry, m_entry);
    quit();
    const StoredSettings first = settingsFile();
    for (std::size_t i = 0; i < std::size(kStored); ++i)
        EXPECT_TRUE(first.windows[i]) << kStored[i] << " has no place in the file";

    // Run 2: each window shows again where it was.
    ASSERT_FALSE(start(before[kEntry].width()).isEmpty());
    auto expectBack = [&](const QString& name, const QString& id) {
        QRect now = prog.windowGeometry(id);
        // The entry window's height is never kept: it takes the one its layout asks for.
        if (name == kEntry)
            now.setHeight(before[name].height());
        EXPECT_EQ(now, before[name]) << name.toStdString() << " did not come back where it was";
    };
    expectBack(kEntry, m_entry);
    expectBack(kGrid, m_grid);
    expectBack(QStringLiteral("Form_Spots"), prog.waitForNewWindow(*p, {m_entry, m_grid}, QStringLiteral("KORUWATCH")));
    for (int i : {2, 3, 4, 5, 7, 8, 9, 10}) {
        const QString name = QString::fromLatin1(kStored[i]);
        const QString id = open(name);
        ASSERT_FALSE(id.isEmpty()) << name.toStdString();
        expectBack(name, id);
        if (name != QLatin1String("Form4") && name != QLatin1String("Form_stats") && name != QLatin1String("Form_infos")) {
            prog.keyToWindow(id, QStringLiteral("Escape"));
            ASSERT_TRUE(prog.waitForWindowGone(*p, id)) << name.toStdString();
        }
    }
    quit();
    // What the program was given is what it wrote, for every window.
    const QList<QByteArray> second = windowLines();
    EXPECT_EQ(settingsFile().windows, first.windows);

    // The keys stand in the table's order, the entry window's height right after its left.
    QStringList order;
    for (const QByteArray& line : second)
        order << QString::fromLatin1(line.left(line.indexOf('=')));
    QStringList expected;
    for (const char* name : kStored) {
        const QString prefix = QString::fromLatin1(name == QByteArray("Form_stats")      ? "Form_Stats"
                                                   : name == QByteArray("Form_speed")    ? "Form_Speed"
                                                   : name == QByteArray("Form_band")     ? "Form_Band"
                                                   : name == QByteArray("Form_Grille")   ? "Form_grille"
                                                   : name == QByteArray("Form_chargements") ? "Form_Chargements"
                                                                                         : name);
        expected << prefix + u'W' << prefix + u'T' << prefix + u'L';
        if (prefix == QLatin1String("Form2"))
            expected << QStringLiteral("Form2_Activator_heightH");
        else
            expected << prefix + (prefix == QLatin1String("Form_Chargements") ? QStringLiteral("eH") : QStringLiteral("H"));
    }
    EXPECT_EQ(order, expected);

    // Run 3: no window opened but the main ones (and the spot window): the keys of the others
    // stay byte for byte, and the shown ones are written where they came back.
    ASSERT_FALSE(start(before[kEntry].width()).isEmpty());
    quit();
    EXPECT_EQ(windowLines(), second);
}

TEST_F(WindowPlacesE2E, EveryWindowComesBackWhereItWas)
{
    roundTrip();
}

TEST_F(WindowPlacesE2E, EveryWindowComesBackWhereItWasUnderAWindowManager)
{
    WindowManager wm(x);
    ASSERT_TRUE(wm.ok()) << "openbox could not start";
    m_managed = true;
    roundTrip();
}

} // namespace
