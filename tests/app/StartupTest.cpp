// The program's start as main runs it: the splash window, the log grid window, the country file,
// the entry window, the settings; only the main windows (and the spot window when it is on) are
// built, and every other window, built when the operator first opens it, comes with the place
// and the values the settings file holds.
#include "support/WindowSupport.h"
#include "app/Settings.h"
#include "app/Startup.h"
#include "app/Windows.h"
#include "core/windows/BandPlanWindow.h"
#include "core/windows/ColumnChooserWindow.h"
#include "core/windows/EntryWindow.h"
#include "core/windows/ExamplesWindow.h"
#include "core/windows/LogGridWindow.h"
#include "core/windows/StatsWindow.h"
#include "core/windows/ZoomWindow.h"
#include "online/windows/SpotWindow.h"
#include "online/windows/SummitUpdateWindow.h"
#include "core/lookups/CountryTable.h"
#include "platform/IniFile.h"
#include "platform/WebFetch.h"
#include "settings/StoredSettings.h"
#include "settings/windows/ThanksWindow.h"
#include "station/windows/SpeedWindow.h"
#include "station/windows/StationSetupWindow.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The connection test answers as told; nothing downloads.
class StubWeb : public WebFetch {
public:
    // Starts true, so code that asks connected() sees a connection while every download through
    // this stub still fails.
    bool online = true;
    bool connected() override { return online; }
    void purgeCache(const QString&) override {}
    // Each download fails with the text "offline", so the data files in the program folder stay
    // the ones the Start constructor put there.
    FetchResult downloadToFile(const QString&, const QString&) override { return {false, QStringLiteral("offline")}; }
};

// The program started from a program folder with the shipped data, as main starts it.
struct Start {
    // Members are destroyed in reverse order, and this order is needed: parts takes a reference to
    // dialogs and the address of web, so both must outlive it, and the folder goes last.
    TempProgramDir dir;
    FakeDialogs dialogs;
    StubWeb web;
    std::unique_ptr<ProgramParts> parts;
    std::unique_ptr<Windows> w;

    // Lays the files down before createWindows runs, because the presence of CTY_WT.DAT decides
    // whether windows are made at all. With countryFile false, w is null afterwards and must not
    // be dereferenced.
    explicit Start(const QByteArray& settings, bool countryFile = true)
    {
        for (const char* f : {"Cfg/Bands_Modes.txt", "Cfg/Bandplan_org.db", "Lng/F_EN.ini", "Cfg/Merci.txt"})
            dir.copyShipped(QString::fromLatin1(f));
        if (countryFile)
            dir.copyShipped(QStringLiteral("Cfg/CTY_WT.DAT"));
        // An empty array writes no file at all, so the program then starts without a TARVEK.ini
        // instead of with an empty one.
        if (!settings.isEmpty())
            dir.write(QStringLiteral("Cfg/TARVEK.ini"), settings);
        parts = std::make_unique<ProgramParts>(dialogs);
        // Set before createWindows, so that whatever the start builds already finds the stub in
        // place of a real connection.
        parts->prog.web = &web;
        w = parts->createWindows();
    }
    // The windows go first, while the program data they were built on still exists. On a start
    // that ended early w is null and the reset does nothing.
    ~Start() { w.reset(); }
    // A step of its own, as a test may want the state before the settings are read. It
    // dereferences w, so it needs a start that succeeded.
    void loadSettings() { Lire_INI(parts->prog, *w); }
    Program& prog() { return parts->prog; }
    QStringList built() const
    {
        // Names follow the order of w->all(), and the test compares whole lists, so a changed
        // building order shows up as a failure too.
        QStringList names;
        for (const QWidget* win : w->all())
            names << win->objectName();
        return names;
    }
};

TEST(Startup, CountryFileIsLoadedAtStartAndItsLackEndsTheProgram)
{
    {
        // The expected count comes from a second program loading the same shipped file, so an
        // updated country file needs no new number here.
        TestProgram reference;
        reference.dir.copyShipped(QStringLiteral("Cfg/CTY_WT.DAT"));
        ASSERT_TRUE(LoadCountryFile(reference.prog));
        const int countries = reference.prog.country.CountryCount;
        // Without this, two empty tables would compare equal below and the test would pass with
        // nothing loaded.
        ASSERT_GT(countries, 0);

        Start s({});
        ASSERT_TRUE(s.w);
        EXPECT_EQ(s.prog().country.CountryCount, countries);
        EXPECT_FALSE(s.prog().flags.EndRequested);
        EXPECT_TRUE(s.dialogs.shown.empty());
    }
    {
        Start s({}, false);
        // Compares the whole list, so a second message would fail as well as a missing one.
        EXPECT_EQ(s.dialogs.texts(QStringLiteral("message")), QStringList{QStringLiteral("File CTY_WT.DAT not found")});
        EXPECT_TRUE(s.prog().flags.EndRequested);
        EXPECT_FALSE(s.w); // no window waits for input, nothing is written
    }
}

// A settings file as an earlier run left it: a place for every window, the station data, the
// keyer, the spot window's count and announcements, the columns.
QByteArray SettingsFile(bool spotsOn)
{
    // Worked out at each run, so the stored update date is today's and does not age with the test.
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // The endings W, T, L and H give width, top, left and height: Form2L=15 and Form2T=10 put the
    // entry window at 15,10. Pos values count from zero, so Pos=1 under ComboBox_TAG_WFF picks
    // Items1, <MY_WWFF_REF>.
    return "[Windows]\r\n"
           "Form_grilleW=700\r\nForm_grilleT=300\r\nForm_grilleL=20\r\nForm_grilleH=250\r\n"
           "Form2W=520\r\nForm2T=10\r\nForm2L=15\r\nForm2_Activator_heightH=90\r\n"
           "Form4W=560\r\nForm4T=40\r\nForm4L=30\r\nForm4H=330\r\n"
           "Form_StatsW=520\r\nForm_StatsT=60\r\nForm_StatsL=50\r\nForm_StatsH=310\r\n"
           "Form_infosW=610\r\nForm_infosT=70\r\nForm_infosL=60\r\nForm_infosH=320\r\n"
           "Form_setup_activatorW=790\r\nForm_setup_activatorT=5\r\nForm_setup_activatorL=5\r\n"
           "Form_setup_activatorH=590\r\n"
           "Form_SpotsW=500\r\nForm_SpotsT=90\r\nForm_SpotsL=80\r\nForm_SpotsH=300\r\n"
           "Form_SpeedW=240\r\nForm_SpeedT=100\r\nForm_SpeedL=90\r\nForm_SpeedH=120\r\n"
           "Form_BandW=430\r\nForm_BandT=110\r\nForm_BandL=100\r\nForm_BandH=400\r\n"
           "Form_merciW=450\r\nForm_merciT=120\r\nForm_merciL=110\r\nForm_merciH=410\r\n"
           "Form_setup_grilleW=560\r\nForm_setup_grilleT=130\r\nForm_setup_grilleL=120\r\n"
           "Form_setup_grilleH=300\r\n"
           "Form_ChargementsW=300\r\nForm_ChargementsT=140\r\nForm_ChargementsL=130\r\nForm_ChargementseH=110\r\n"
           "[Form_setup_activator]\r\nOPERATOR=F4ABC\r\nPower=10\r\nMy_LOCATOR=JN25TF\r\nStn_Callsign=F4ABC/P\r\n"
           "[ComboBox_TAG_WFF]\r\nNb_items=1\r\nItems0=<NOTES>\r\nItems1=<MY_WWFF_REF>\r\nPos=1\r\n"
           "[Combo_RIG]\r\nNb_items=1\r\nItems0=<MY_RIG>\r\nItems1=<RIG>\r\nPos=1\r\n"
           "[GroupBox_Comment]\r\nCheckBox_S2S=1\r\n"
           "[Combo_MODE]\r\nPos=1\r\n[Combo_band]\r\nPos=4\r\n[Langue]\r\nLNG=2\r\n"
           "[Grille_LOG]\r\nNbr_col=21\r\nchecked_3=0\r\n"
           "[KORUWATCH]\r\nOn_OFF=" + QByteArray(spotsOn ? "1" : "0") + "\r\nNbr_Spots=2\r\nAnnonce=1\r\n"
           "[KEYER]\r\nON_OFF=0\r\nPort_Keyer=ttyACM7\r\nCW_speed=26\r\nMessages1=CQ DE #\r\n"
           "[REF_KORU]\r\nDate_MAJ=" + today.toLatin1() + "\r\n";
}

// Runs open, which shows a modal window; while it is up, inside looks at it, then it is closed.
// False when no modal window came up.
bool WhileModal(const std::function<void()>& open, const std::function<void(QDialog&)>& inside)
{
    bool seen = false;
    // Queued before open() because a modal window runs its own event loop and open() does not
    // return until it is closed; the timer fires inside that loop, when the window is up.
    QTimer::singleShot(0, [&] {
        // A modal widget that is no QDialog does not count as seen, and inside is not called for
        // it.
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            seen = true;
            inside(*d);
            // Ends the dialog's event loop so that open() can return, and does so as a cancel, not
            // as an acceptance of the values shown.
            d->reject();
        }
    });
    open();
    return seen;
}

TEST(Startup, OnlyTheMainWindowsAreBuiltAndEveryOtherComesWithItsStoredPlaceAndValues)
{
    // Both runs must end with the same set of windows; they differ in whether the spot window is
    // there from the start or comes by the menu.
    for (const bool spotsOn : {false, true}) {
        SCOPED_TRACE(spotsOn ? "spot window on" : "spot window off");
        const QByteArray file = SettingsFile(spotsOn);
        Start s(file);
        ASSERT_TRUE(s.w);
        s.loadSettings();
        s.w->showMain();
        QStringList main = {QStringLiteral("Form_Grille"), QStringLiteral("Form2")};
        if (spotsOn)
            main << QStringLiteral("Form_Spots");
        // Has to stand before the clicks below, since every window opened there joins the list.
        EXPECT_EQ(s.built(), main);

        // The expected places come from the program's own reader applied to the same file, so the
        // numbers in SettingsFile need no second copy here.
        StoredSettings stored;
        {
            IniFile ini(s.prog().folders.CfgDir + kSettingsFileName, IniCodec::Cp1252);
            ini.load();
            stored = ReadStoredSettings(ini);
        }
        // At the stored place, at the stored size where the window's layout allows it.
        auto expectPlace = [&](const QWidget* w, StoredWindow which) {
            SCOPED_TRACE(w->objectName().toStdString());
            // The dereference needs a stored place for the window asked about; a window added to
            // this test needs its keys in SettingsFile first.
            const QRect place = *stored.place(which);
            EXPECT_EQ(w->pos(), place.topLeft());
            const QSize least = w->minimumSize();
            // A window cannot be narrower than its minimum: for a stored width of 240 and a
            // minimum of 260, 260 is expected.
            EXPECT_EQ(w->width(), std::max(place.width(), least.width()));
            // A place stored without a height leaves the height unchecked; position and width are
            // still compared.
            if (place.height() > 0) {
                EXPECT_EQ(w->height(), std::max(place.height(), least.height()));
            }
        };
        TForm2& entry = *s.w->Form2;
        expectPlace(s.w->Form_Grille, StoredWindow::Form_Grille);
        expectPlace(&entry, StoredWindow::Form2);

        // The operator opens each other window, the way the program offers it.
        entry.SpeedButton_zoom->click();
        TForm4& zoom = s.w->get<TForm4>();
        // This is what shows that the click opened the window, since get() by itself also builds
        // one that does not exist yet, as for TForm_chargements below.
        EXPECT_TRUE(zoom.isVisible());
        expectPlace(&zoom, StoredWindow::Form4);
        EXPECT_EQ(zoom.ComboBox_Mode_zoom->currentIndex(), 1);
        EXPECT_EQ(zoom.ComboBox_Bande_zoom->currentIndex(), 4);
        // Index 4 must also mean the same band in both lists, which comparing the indexes alone
        // would not show.
        EXPECT_EQ(zoom.ComboBox_Bande_zoom->currentText(), entry.ComboBox_band->currentText());

        entry.SpeedButton_stats->click();
        expectPlace(&s.w->get<TForm_stats>(), StoredWindow::Form_stats);
        entry.SpeedButton1->click();
        expectPlace(&s.w->get<TForm_infos>(), StoredWindow::Form_infos);
        EXPECT_EQ(s.w->get<TForm_infos>().windowTitle(), QStringLiteral("Quick entry: examples"));

        EXPECT_TRUE(WhileModal([&] { entry.Station->trigger(); }, [&](QDialog& d) {
            // The cast to a reference throws std::bad_cast when another dialog came up, so the
            // checks below cannot run on the wrong window.
            auto& setup = dynamic_cast<TForm_setup_activator&>(d);
            expectPlace(&setup, StoredWindow::Form_setup_activator);
            EXPECT_EQ(setup.Edit_op_A->text(), QStringLiteral("F4ABC"));
            EXPECT_EQ(setup.Edit_PWR->text(), QStringLiteral("10"));
            EXPECT_EQ(setup.ComboBox_TAG_WFF->currentText(), QStringLiteral("<MY_WWFF_REF>"));
            EXPECT_EQ(setup.Label_RIG->text(), QStringLiteral("<RIG>"));
            EXPECT_TRUE(setup.CheckBox_S2S->isChecked());
            EXPECT_EQ(setup.ComboBox_com_keyer->currentText(), QStringLiteral("ttyACM7"));
            EXPECT_EQ(setup.memoryText(1), QStringLiteral("CQ DE #"));
            EXPECT_EQ(setup.Label_stn->text(), QStringLiteral("Operator"));
            // The speed window opens from here.
            EXPECT_TRUE(WhileModal([&] { setup.Button_cw_speed->click(); }, [&](QDialog& speed) {
                // The setup window is still open, but activeModalWidget gives the one opened last.
                // Rejecting it brings control back to the setup window's callback, which then
                // closes its own dialog.
                expectPlace(&speed, StoredWindow::Form_speed);
                EXPECT_EQ(dynamic_cast<TForm_speed&>(speed).Edit_cw_speed->text(), QStringLiteral("26"));
            }));
        }));
        EXPECT_TRUE(WhileModal([&] { entry.Plandebandes1->trigger(); },
                               [&](QDialog& d) { expectPlace(&d, StoredWindow::Form_band); }));
        EXPECT_TRUE(WhileModal([&] { entry.R1->trigger(); }, [&](QDialog& d) {
            expectPlace(&d, StoredWindow::Form_merci);
            // Asks for some entry and not for a number, so the shipped list can change.
            EXPECT_GT(dynamic_cast<TForm_merci&>(d).ListBox_remerciements->count(), 0);
        }));
        EXPECT_TRUE(WhileModal([&] { s.w->Form_Grille->setupgrille1->trigger(); }, [&](QDialog& d) {
            auto& chooser = dynamic_cast<TForm_setup_grille&>(d);
            expectPlace(&chooser, StoredWindow::Form_setup_grille);
            // The file has checked_3=0 and no key for column 4, so a column the file does not
            // mention counts as shown.
            EXPECT_FALSE(chooser.CheckBoxes[3]->isChecked());
            EXPECT_TRUE(chooser.CheckBoxes[4]->isChecked());
            EXPECT_EQ(chooser.CheckBoxes[13]->text(), QStringLiteral("Call"));
        }));
        // With On_OFF=1 the start has already built and shown the window, so the menu is used only
        // in the other run.
        if (!spotsOn)
            entry.KORUWATCH1->trigger();
        TForm_Spots& spots = s.w->get<TForm_Spots>();
        EXPECT_TRUE(spots.isVisible());
        expectPlace(&spots, StoredWindow::Form_Spots);
        // Nbr_Spots=2 is a position in the list, not a number of spots: the entry at position 2
        // reads 20.
        EXPECT_EQ(spots.ComboBox_nbr_spots->currentText(), QStringLiteral("20"));
        EXPECT_EQ(spots.BitBtn_annonce->text(), QStringLiteral("ON"));
        // The summit-list download window shows only while a download runs (centred on the
        // entry window); built, it holds its stored place.
        expectPlace(&s.w->get<TForm_chargements>(), StoredWindow::Form_chargements);
        // The grid, entry and spot windows make three; zoom, statistics, examples, station setup,
        // speed, band plan, thanks, column chooser and download make nine more.
        EXPECT_EQ(s.w->all().size(), 12u);
        EXPECT_TRUE(s.dialogs.texts(QStringLiteral("error")).isEmpty());
    }
}

} // namespace
