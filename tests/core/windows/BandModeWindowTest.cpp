// The entry window's band and mode lists and grids offscreen, on the shipped mode file and
// factory band plan.
#include "support/WindowSupport.h"
#include "app/Windows.h"
#include "core/entry/BandPlan.h"
#include "core/windows/BandPlanWindow.h"
#include "core/windows/EntryWindow.h"
#include "core/windows/ZoomWindow.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>


namespace {

// The program's windows, the zoom window and the band-plan editor built as when first opened.
struct Windows {
    // Declared before the windows so that it is destroyed after them: they are built on its
    // program object and must not outlive it.
    TestProgram t;
    std::unique_ptr<::Windows> windows;
    // These three pointers do not own anything; they point at windows reached through the windows
    // member and are valid as long as it is.
    TForm4* zoom = nullptr;
    TForm_band* editor = nullptr;
    TForm2* entry = nullptr;
    // The flags remove a file from the test's own program directory before any window exists,
    // because the mode file and band plan are read while the windows are created. Removing them
    // later would leave the lists already filled.
    explicit Windows(bool modeFile = true, bool bandPlan = true)
    {
        if (!modeFile)
            QFile::remove(t.dir.path() + QStringLiteral("Cfg/Bands_Modes.txt"));
        if (!bandPlan)
            QFile::remove(t.dir.path() + QStringLiteral("Cfg/Bandplan_org.db"));
        windows = std::make_unique<::Windows>(t.prog);
        entry = windows->Form2;
        zoom = &windows->get<TForm4>();
        editor = &windows->get<TForm_band>();
    }
    // Shows the entry window as the active window, as the operator works in it.
    bool showActive()
    {
        // Keyboard focus is only reported in an active window, so the tests that check focus
        // assert this result before they go on. It is false when the window does not become active
        // in time.
        entry->show();
        QApplication::setActiveWindow(entry);
        entry->activateWindow();
        return QTest::qWaitForWindowActive(entry);
    }
    // Takes the column first, as the grid tests write their cells, and swaps the two for the model
    // index, which wants the row first. The click goes to the viewport because visualRect gives
    // its coordinates there.
    void clickCell(QTableWidget* grid, int col, int row)
    {
        const QRect r = grid->visualRect(grid->model()->index(row, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    }
    // The pair as the four lists show it: mode, band, zoom mode, zoom band.
    std::array<QString, 4> pair() const
    {
        return {entry->ComboBox_mode->currentText(), entry->ComboBox_band->currentText(),
                zoom->ComboBox_Mode_zoom->currentText(), zoom->ComboBox_Bande_zoom->currentText()};
    }
};

using Pair = std::array<QString, 4>;

TEST(BandModeWindow, CreationFillsAllFourLists)
{
    // Both files are present. The modes and bands are counted once on the entry window, and the
    // zoom window's lists are then compared with them item by item.
    Windows w;
    const TForm2& e = *w.entry;
    EXPECT_EQ(ComboItems(e.ComboBox_mode).size(), 16);
    EXPECT_EQ(ComboItems(w.zoom->ComboBox_Mode_zoom), ComboItems(e.ComboBox_mode));
    EXPECT_EQ(ComboItems(e.ComboBox_band).size(), 22);
    EXPECT_EQ(ComboItems(w.zoom->ComboBox_Bande_zoom), ComboItems(e.ComboBox_band));
    EXPECT_EQ(e.ComboBox_mode->currentIndex(), 0);
    EXPECT_EQ(e.ComboBox_band->currentIndex(), 0);
    // Position 8 matters beyond this test: the forbidden-pair test chooses SSB by that index.
    EXPECT_EQ(w.t.prog.bandMode.ModeTable[8].Mode, QStringLiteral("SSB"));
    // The first band belongs to the HF grid. isHidden is used because the window is never shown
    // here, and isVisible would be false for both grids.
    EXPECT_FALSE(e.StringGrid_HF->isHidden());
    EXPECT_TRUE(e.StringGrid_VHF->isHidden());
    // Row 0 and column 0 of the grids are headers, so the item at row 0, column 5 is the label of
    // the fifth band column.
    EXPECT_EQ(e.StringGrid_HF->item(0, 5)->text(), QStringLiteral("30m"));
    EXPECT_EQ(e.StringGrid_VHF->item(0, 11)->text(), QStringLiteral("1.25"));
    EXPECT_EQ(e.StringGrid_VHF->item(6, 0)->text(), QStringLiteral("OTH"));
    // Creation with intact files must not raise a dialog of any kind.
    EXPECT_TRUE(w.t.dialogs.shown.empty());
}

TEST(BandModeWindow, MissingModeFileLeavesEveryListEmpty)
{
    // The band plan is left in place on purpose: without the mode file the band lists stay empty
    // as well, not only the mode lists. A damaged mode file is handled differently, with the
    // shipped modes taking its place.
    Windows w(false, true);
    EXPECT_EQ(w.t.dialogs.texts("message"), QStringList{QStringLiteral("   \"Bands_Modes.txt\" file not found")});
    for (const QComboBox* c : {w.entry->ComboBox_mode, w.entry->ComboBox_band, w.zoom->ComboBox_Mode_zoom,
                               w.zoom->ComboBox_Bande_zoom})
        EXPECT_EQ(c->count(), 0) << c->objectName().toStdString();
}

TEST(BandModeWindow, ModeNameLongerThanTheWorkFileHoldsIsShownAndKeepsItsPosition)
{
    // The windows start with the shipped file; the test then replaces it and loads again, so the
    // lists must also drop their former items.
    Windows w(true, true);
    w.t.dir.write(QStringLiteral("Cfg/Bands_Modes.txt"),
                  "Modes\r\n[Modes]\r\nMODE,CATEGORY\r\nAM,AM\r\nCW,CW\r\nFM,FM\r\nRTTY,DATA\r\n"
                  "PSK,DATA\r\nMFSK,DATA\r\nDIGITALVOICE,OTHER\r\nFT8,DATA\r\nSSB,SSB\r\n");
    // Forgets dialogs from creation, so the count below covers the reload alone.
    w.t.dialogs.shown.clear();
    w.entry->LoadModeTable();
    const QStringList messages = w.t.dialogs.texts("message");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("\"DIGITALVOICE\""))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("10 characters"))) << messages[0].toStdString();
    // "DIGITALVOICE" has 12 characters, two over the limit named in the message. It is the seventh
    // mode of the file and stays at index 6; leaving it out would move FT8 from 7 to 6 and SSB
    // from 8 to 7, and every index after it would mean another mode.
    EXPECT_EQ(w.entry->ComboBox_mode->itemText(6), QStringLiteral("DIGITALVOICE"));
    EXPECT_EQ(w.entry->ComboBox_mode->itemText(7), QStringLiteral("FT8"));
    EXPECT_EQ(w.zoom->ComboBox_Mode_zoom->itemText(7), QStringLiteral("FT8"));
}

// A damaged or huge mode file is said at creation with its name and what is wrong; the lists
// then hold the mode list the program ships, and the file is left as it is.
TEST(BandModeWindow, DamagedModeFileIsReportedAndTheShippedModesAreUsed)
{
    // Reads the shipped file from the source tree, as the raw material for the damaged versions. A
    // failed open gives an empty array, which the assertion after it catches.
    const QByteArray shipped = [] {
        QFile f(QStringLiteral(TARVEK_SOURCE_DIR "/resources/program/Cfg/Bands_Modes.txt"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(shipped.isEmpty());
    // Puts a zero byte after each character, which turns plain ASCII text into little-endian
    // UTF-16 without a byte order mark.
    QByteArray utf16;
    for (char c : shipped)
        utf16 += QByteArray(1, c) + '\0';
    // The first cut ends inside the section line, after "[Mod"; the second keeps the eight letters
    // of CATEGORY and the two bytes after them, so the header is there but no mode follows. The
    // huge case is 104857600 bytes, reported as 100 MB because a megabyte is counted as 1024 *
    // 1024 bytes.
    const struct {
        const char* name;
        QByteArray bytes;
        qint64 sparseSize; // a file of this many zero bytes instead
        const char* says;
    } cases[] = {
        {"empty", QByteArray(), 0, "Bands_Modes.txt is empty."},
        {"garbage", NoiseBytes(3000), 0, "Bands_Modes.txt is not a text file"},
        {"UTF-16", utf16, 0, "Bands_Modes.txt is not a text file"},
        {"cut before its modes", shipped.left(shipped.indexOf("[Modes]") + 4), 0, "has no \"Modes\" line"},
        {"cut after its column header", shipped.left(shipped.indexOf("CATEGORY") + 10), 0, "lists no mode"},
        {"huge", QByteArray(), 100 * 1024 * 1024, "Bands_Modes.txt is 100 MB, larger than the 4 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New windows for each case, so neither the lists nor the dialogs of the case before can
        // hide a failure.
        Windows w(true, true);
        const QString path = w.t.dir.path() + QStringLiteral("Cfg/Bands_Modes.txt");
        w.t.dir.write(QStringLiteral("Cfg/Bands_Modes.txt"), c.bytes);
        // The write above has just left an empty file for this case; resizing extends it without
        // building 100 MB in memory.
        if (c.sparseSize > 0) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.resize(c.sparseSize));
        }
        w.t.dialogs.shown.clear();
        w.entry->LoadModeTable();
        const QStringList messages = w.t.dialogs.texts("message");
        // One message has to carry both the fault and the fallback, as the two checks below look
        // into the same text.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QString::fromLatin1(c.says))) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QStringLiteral("The mode list the program ships is used"))) << messages[0].toStdString();
        EXPECT_EQ(ComboItems(w.entry->ComboBox_mode), ShippedModeList().modeNames);
        EXPECT_EQ(ComboItems(w.zoom->ComboBox_Mode_zoom), ShippedModeList().modeNames);
        // The mode table must be refilled along with the visible lists, since other code looks
        // modes up there by position.
        EXPECT_EQ(w.t.prog.bandMode.ModeTable[8].Mode, QStringLiteral("SSB"));
        // A damaged mode file does not cost the operator the band list, unlike a missing one.
        EXPECT_EQ(w.entry->ComboBox_band->count(), 22);
        // The huge file is compared by size only, which avoids reading it back; the others must be
        // unchanged byte for byte.
        if (c.sparseSize > 0) {
            EXPECT_EQ(QFileInfo(path).size(), c.sparseSize);
        } else {
            EXPECT_EQ(w.t.dir.read(QStringLiteral("Cfg/Bands_Modes.txt")), c.bytes);
        }
    }
}

TEST(BandModeWindow, MissingBandPlanShowsTheErrorAndKeepsTheModes)
{
    Windows w(true, false);
    // Reported as an "error" dialog, while the mode file's troubles and a damaged plan come as a
    // "message".
    EXPECT_EQ(w.t.dialogs.texts("error").size(), 1);
    // The modes do not depend on the band plan: all 16 load although the band lists stay empty.
    EXPECT_EQ(w.entry->ComboBox_mode->count(), 16);
    EXPECT_EQ(w.entry->ComboBox_band->count(), 0);
    EXPECT_EQ(w.zoom->ComboBox_Bande_zoom->count(), 0);
}

// A damaged band plan is said once when the entry window is created; the band lists keep every
// record's place, a record that cannot be read showing as an empty item.
TEST(BandModeWindow, DamagedBandPlanIsReportedOnceAtCreation)
{
    // Builds the windows by hand instead of through the fixture, because the damaged plan must be
    // on disk before they are created and the fixture creates them in its constructor.
    TestProgram t;
    // Two faults at once: "abc" in the second record and two stray bytes after the last one. Still
    // only one message may appear.
    t.dir.write(QStringLiteral("Cfg/Bandplan.db"),
                bandplan::EncodePlan({{"40m", "7.0", "7.2"}, {"20m", "abc", "14.35"}, {"15m", "21", "21.45"}}) + "xy");
    ::Windows windows(t.prog);
    TForm2* entry = windows.Form2;
    const QStringList messages = t.dialogs.texts("message");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("not a whole number"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("(record 2)"))) << messages[0].toStdString();
    ASSERT_EQ(entry->ComboBox_band->count(), 3);
    // The message numbers records from 1 and the list from 0, so record 2 is item 1. Its empty
    // place keeps 15m at index 2, in step with the plan's records.
    EXPECT_EQ(entry->ComboBox_band->itemText(1), QString());
    EXPECT_EQ(entry->ComboBox_band->itemText(2), QStringLiteral("15m"));
    // Filling the lists again says nothing more.
    entry->FillBandLists();
    EXPECT_EQ(t.dialogs.texts("message").size(), 1);
}

TEST(BandModeWindow, GridClicksChooseBandAndMode)
{
    Windows w;
    // The clicks aim at cell positions on the screen, so the grid has to be shown and laid out
    // first.
    w.entry->show();
    TForm2& e = *w.entry;
    w.clickCell(e.StringGrid_HF, 6, 1); // 20m, CW
    EXPECT_EQ(w.pair(), (Pair{"CW", "20m", "CW", "20m"}));
    // 20m stands in grid column 6 and at list index 5, because the grid's column 0 holds the row
    // labels.
    EXPECT_EQ(w.t.prog.bandMode.LastBandIndex, 5);

    w.clickCell(e.StringGrid_HF, 5, 2); // the black cell: SSB on 30m
    // A refused cell changes none of the four lists, and the remembered grid cell checked next
    // stays on the last accepted one, column 6 and row 1.
    EXPECT_EQ(w.pair(), (Pair{"CW", "20m", "CW", "20m"}));
    EXPECT_EQ(w.t.prog.bandMode.HFCol, 6);
    EXPECT_EQ(w.t.prog.bandMode.HFRow, 1);

    QTest::mouseClick(e.BitBtn_VHF, Qt::LeftButton);
    // The button swaps the grids and then itself: only the button leading to the other grid is
    // left on screen.
    EXPECT_FALSE(e.StringGrid_VHF->isHidden());
    EXPECT_FALSE(e.BitBtn_HF->isHidden());
    EXPECT_TRUE(e.BitBtn_VHF->isHidden());
    w.clickCell(e.StringGrid_VHF, 2, 4); // 2m, FM
    EXPECT_EQ(w.pair(), (Pair{"FM", "2m", "FM", "2m"}));
    // A choice in the VHF grid does not replace the remembered pair, which still holds the HF
    // choice of 20m and CW, indexes 5 and 1.
    EXPECT_EQ(w.t.prog.bandMode.LastBandIndex, 5);
    EXPECT_EQ(w.t.prog.bandMode.LastModeIndex, 1);

    // Header cells choose nothing.
    w.clickCell(e.StringGrid_VHF, 3, 0);
    w.clickCell(e.StringGrid_VHF, 0, 2);
    EXPECT_EQ(w.pair(), (Pair{"FM", "2m", "FM", "2m"}));
}

TEST(BandModeWindow, ForbiddenPairFromTheListsIsPutBack)
{
    Windows w;
    TForm2& e = *w.entry;
    LogTable& log = w.t.prog.log;
    // Two rows with a frequency: a logged QSO and the trailing row, where the next QSO is
    // prepared. They tell clearing the right row from clearing them all.
    const int qso = w.t.addQso({{TLogColumn::freq, "14.074"}});
    log.setCell(TLogColumn::freq, log.trailingRow(), QStringLiteral("7.030"));

    // 30m chosen with the arrow keys while on AM: accepted, the frequency stays.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(e.ComboBox_band, Qt::Key_Down);
    // Four steps from index 0 reach 30m at index 4. The band change must reach the zoom window as
    // well.
    EXPECT_EQ(w.pair(), (Pair{"AM", "30m", "AM", "30m"}));
    EXPECT_EQ(log.cell(TLogColumn::freq, log.trailingRow()), QStringLiteral("7.030"));

    // SSB chosen on 30m: all four lists go back, the frequency is not emptied.
    e.ComboBox_mode->setCurrentIndex(8);
    // Setting the index from code does not emit activated, so the test emits it to stand for the
    // operator's choice.
    emit e.ComboBox_mode->activated(8);
    EXPECT_EQ(w.pair(), (Pair{"AM", "30m", "AM", "30m"}));
    EXPECT_EQ(log.cell(TLogColumn::freq, log.trailingRow()), QStringLiteral("7.030"));

    // CW accepted: the next QSO's frequency is emptied, a logged QSO keeps its own.
    QTest::keyClick(e.ComboBox_mode, Qt::Key_Down);
    // One step down gives CW only because the refused SSB put the list back to AM at index 0; from
    // SSB it would have gone to another mode.
    EXPECT_EQ(w.pair(), (Pair{"CW", "30m", "CW", "30m"}));
    EXPECT_TRUE(log.cell(TLogColumn::freq, log.trailingRow()).isEmpty());
    EXPECT_EQ(log.cell(TLogColumn::freq, qso), QStringLiteral("14.074"));

    // A mode typed into the list is a mode change too.
    log.setCell(TLogColumn::freq, log.trailingRow(), QStringLiteral("10.120"));
    e.ComboBox_mode->lineEdit()->clear();
    QTest::keyClicks(e.ComboBox_mode->lineEdit(), QStringLiteral("FT4"));
    // Typing goes through the list's edit field and never emits a choice from the open list, yet
    // it must clear the prepared frequency just the same.
    EXPECT_TRUE(log.cell(TLogColumn::freq, log.trailingRow()).isEmpty());
    EXPECT_EQ(e.ComboBox_mode->currentText(), QStringLiteral("FT4"));
}

TEST(BandModeWindow, BandSetByCodeShowsItsGrid)
{
    Windows w;
    TForm2& e = *w.entry;
    // Covers both sides of the border, index 10 as the last HF band and 11 as the first VHF one,
    // then the last band, and finally a return to HF so that the switch back is checked too.
    const struct {
        int band;
        bool vhf;
    } cases[] = {{10, false}, {11, true}, {21, true}, {0, false}};
    for (const auto& c : cases) {
        e.ComboBox_band->setCurrentIndex(c.band);
        // Changing the index from code does not count as the operator's choice, so the band change
        // has to be applied by a separate call.
        e.ApplyBandChange();
        // Exactly one grid is on screen, and the visible button is the one for the other grid.
        EXPECT_EQ(e.StringGrid_VHF->isHidden(), !c.vhf) << c.band;
        EXPECT_EQ(e.StringGrid_HF->isHidden(), c.vhf) << c.band;
        EXPECT_EQ(e.BitBtn_HF->isHidden(), !c.vhf) << c.band;
        EXPECT_EQ(e.BitBtn_VHF->isHidden(), c.vhf) << c.band;
        EXPECT_EQ(w.zoom->ComboBox_Bande_zoom->currentIndex(), c.band);
    }
}

// Only a choice made in a list sends the keyboard to the entry line; leaving a list after typing
// an item name sends it where the operator went, while the typed item is still taken.
TEST(BandModeWindow, FocusGoesToTheEntryLineOnlyAfterAChoiceInTheList)
{
    Windows w;
    TForm2& e = *w.entry;
    // Without an active window no widget would report focus and every case below would fail for
    // the wrong reason.
    ASSERT_TRUE(w.showActive());

    // The first two ways type a name and leave the list; the last two choose an item in the open
    // list, and only those may move the keyboard to the entry line.
    enum class Leave { Tab, ClickElsewhere, ClickItem, EnterInPopup };
    const struct {
        const char* name;
        QComboBox* list;
        QString typed;   // typed into the list's edit before leaving
        int item;        // the item chosen in the open list
        Leave how;
        QString expected; // the list's text afterwards
        bool toEntryLine;
    } cases[] = {
        {"mode, Tab", e.ComboBox_mode, QStringLiteral("CW"), -1, Leave::Tab, QStringLiteral("CW"), false},
        {"band, Tab", e.ComboBox_band, QStringLiteral("20m"), -1, Leave::Tab, QStringLiteral("20m"), false},
        {"mode, click", e.ComboBox_mode, QStringLiteral("FM"), -1, Leave::ClickElsewhere, QStringLiteral("FM"), false},
        {"band, click", e.ComboBox_band, QStringLiteral("40m"), -1, Leave::ClickElsewhere, QStringLiteral("40m"), false},
        {"mode, item clicked", e.ComboBox_mode, {}, 1, Leave::ClickItem, {}, true},
        {"band, item clicked", e.ComboBox_band, {}, 5, Leave::ClickItem, {}, true},
        {"mode, Enter in the list", e.ComboBox_mode, {}, 2, Leave::EnterInPopup, {}, true},
        {"band, Enter in the list", e.ComboBox_band, {}, 3, Leave::EnterInPopup, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the first mode and band before each case: a pair left over from the case before
        // could be refused or could already hold the expected item.
        e.ComboBox_mode->setCurrentIndex(0);
        e.ComboBox_band->setCurrentIndex(0);
        e.ApplyBandChange();
        c.list->setFocus();
        ASSERT_TRUE(c.list->hasFocus());
        // Left empty for the two cases of choosing an item, which fill it from the list itself so
        // that the table needs only an index.
        QString expected = c.expected;
        switch (c.how) {
        case Leave::Tab:
        case Leave::ClickElsewhere:
            // Selecting everything first makes the typed name replace the old text instead of
            // joining it.
            c.list->lineEdit()->selectAll();
            QTest::keyClicks(c.list->lineEdit(), c.typed);
            if (c.how == Leave::Tab)
                QTest::keyClick(c.list->lineEdit(), Qt::Key_Tab);
            else
                QTest::mouseClick(e.DateTimePicker2, Qt::LeftButton);
            break;
        case Leave::ClickItem:
        case Leave::EnterInPopup: {
            expected = c.list->itemText(c.item);
            c.list->showPopup();
            QAbstractItemView* view = c.list->view();
            // The popup is a window of its own and must be on screen before a click or key can
            // reach an item in it.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
            const QModelIndex index = view->model()->index(c.item, 0);
            if (c.how == Leave::ClickItem) {
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
            } else {
                // Return takes the popup's current item, so the wanted one has to be made current
                // first.
                view->setCurrentIndex(index);
                QTest::keyClick(view, Qt::Key_Return);
            }
            break;
        }
        }
        // Lets pending events run, so that text and focus are read after the list has finished its
        // work.
        QApplication::processEvents();
        EXPECT_EQ(c.list->currentText(), expected);
        // Compares two truth values, so one line covers both directions. For Tab it only demands
        // that the focus is not on the entry line; a click elsewhere is held to the clicked field
        // just below.
        EXPECT_EQ(QApplication::focusWidget() == e.Edit_Saisie, c.toEntryLine)
            << "focus on " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                           : std::string("nothing"));
        if (c.how == Leave::ClickElsewhere) {
            EXPECT_EQ(QApplication::focusWidget(), e.DateTimePicker2);
        }
    }
}

// Switching between the HF and VHF grids, by a button, by a band or by a cell, never changes the
// window's size, also when the grid that goes away had the keyboard focus.
TEST(BandModeWindow, GridSwitchKeepsTheWindowSize)
{
    Windows w;
    TForm2& e = *w.entry;
    ASSERT_TRUE(w.showActive());
    QApplication::processEvents();
    // Taken once with the HF grid showing; every later state is measured against these three
    // values, so a drift that builds up over several switches is caught as well.
    const QSize size = e.size();
    const QSize hfGrid = e.StringGrid_HF->size();
    const QPoint gridAt = e.StringGrid_HF->pos();

    // The order matters: each step to VHF is followed by one back to HF, because a button is
    // hidden while its own grid shows. Every pass therefore ends on HF, ready for the next. Index
    // 12 is 2m and index 5 is 20m.
    const struct {
        const char* name;
        std::function<void()> act;
    } steps[] = {
        {"->VHF", [&] { QTest::mouseClick(e.BitBtn_VHF, Qt::LeftButton); }},
        {"->HF", [&] { QTest::mouseClick(e.BitBtn_HF, Qt::LeftButton); }},
        {"band 2m", [&] { e.ComboBox_band->setCurrentIndex(12); e.ApplyBandChange(); }},
        {"band 20m", [&] { e.ComboBox_band->setCurrentIndex(5); e.ApplyBandChange(); }},
        {"keys ->VHF", [&] { e.BitBtn_VHF->setFocus(); QTest::keyClick(e.BitBtn_VHF, Qt::Key_Space); }},
        {"keys ->HF", [&] { e.BitBtn_HF->setFocus(); QTest::keyClick(e.BitBtn_HF, Qt::Key_Space); }},
    };
    // The steps run twice, first without touching the grid and then with the focus placed in the
    // visible grid before each switch.
    for (bool gridFocus : {false, true}) {
        for (const auto& step : steps) {
            SCOPED_TRACE(std::string(step.name) + (gridFocus ? ", grid focused" : ""));
            QTableWidget* shown = e.StringGrid_HF->isHidden() ? e.StringGrid_VHF : e.StringGrid_HF;
            if (gridFocus) {
                // The click gives the grid the focus, so the step then hides the widget that holds
                // the keyboard and Qt has to move the focus elsewhere.
                w.clickCell(shown, 3, 2);
                ASSERT_TRUE(shown->hasFocus());
            }
            step.act();
            // Called twice because handling the first events can post new ones, such as a layout
            // request, which must also be done before sizes are read.
            QApplication::processEvents();
            QApplication::processEvents();
            EXPECT_EQ(e.size(), size);
            QTableWidget* now = e.StringGrid_HF->isHidden() ? e.StringGrid_VHF : e.StringGrid_HF;
            // The HF grid's size and place serve for both grids: the VHF grid must fill exactly
            // the same area.
            EXPECT_EQ(now->size(), hfGrid);
            EXPECT_EQ(now->pos(), gridAt);
        }
    }
}

} // namespace
