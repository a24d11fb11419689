// The export from the windows: the station values of the station set-up and entry windows, the
// Save button, a blocked row shown in the log grid, and the per-month menu item.
#include "support/WindowSupport.h"
#include "app/Windows.h"
#include "core/files/Export.h"
#include "core/log/LogRow.h"
#include "core/windows/EntryWindow.h"
#include "core/windows/LogGridWindow.h"
#include "core/windows/LogTableModel.h"
#include "station/windows/StationSetupWindow.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

namespace C = TLogColumn;

// Runs the log export through the program's windows and checks the files, messages, flags and grid
// position it leaves behind. The fixture builds the program, then the windows on it, and fills in
// the station fields whose values the export writes. A test adds QSOs, may change a flag, name or
// cell to steer the run, triggers the Save button or the per-month menu item, and reads the
// results from the test folder and the recorded dialogs.
struct Windows {
    TestProgram t;
    std::unique_ptr<::Windows> windows;
    TForm_Grille* grid = nullptr;
    TForm_setup_activator* setup = nullptr;
    TForm2* entry = nullptr;
    Windows()
    {
        // Inside this struct the plain name means the fixture itself, hence the leading colons.
        // The member is declared after t, so the windows go before the program they refer to;
        // grid, setup and entry only point into them.
        windows = std::make_unique<::Windows>(t.prog);
        grid = &windows->get<TForm_Grille>();
        setup = &windows->get<TForm_setup_activator>();
        entry = &windows->get<TForm2>();
        // With the analysis marked as done, Save goes straight to the export; the last test clears
        // the flag.
        t.prog.flags.Analyse_faite = true;
        t.prog.msg.MSG_sauvegarde = "Saved";
        t.prog.msg.Msg_Err_corriger = "Correct the marked rows";
        t.prog.msg.er_son_koru = "S REF ?";
        setup->Edit_op_A->setText("F4XYZ");
        setup->Edit_Stn_CALLSIGN->setText("F4XYZ/P");
        setup->Edit_PWR->setText("10");
        setup->Edit_stn_description->setText("KX2");
        setup->ComboBox_TAG_MON_KORU->setEditText("<MY_KORU_REF>");
        setup->ComboBox_TAG_HIS_KORU_REF->setEditText("<KORU_REF>");
        setup->ComboBox_TAG_WFF->setEditText("<MY_SIG_INFO>");
        // The tag typed here becomes the ADIF field name, with the value's length put in: <MY_RIG>
        // and the description KX2 come out as <MY_RIG:3>KX2.
        setup->ComboBox_rig->setEditText("<MY_RIG>");
        setup->CheckBox_S2S->setChecked(true);
        entry->Edit_FFF->setText("FFF-0001");
    }
    void add(const QString& call, const QString& date = "05/03/2025", const QString& hisRef = "DL/AL-044")
    {
        // Dates are day first: 05/03/2025 is 5 March and gives 2025-03-05 in the WFF file name.
        t.addQso({{C::His_Call, call}, {C::date, date}, {C::time, "14:07"}, {C::band, "20M"}, {C::mode, "CW"},
                  {C::MY_KORU_REF, "F/AB-123"}, {C::His_KORU_REF, hisRef}, {C::MY_WFF, "FFF-0001"}});
    }
};

TEST(ExportWindows, SaveButtonExportsWithTheStationValues)
{
    Windows w;
    w.add("DL1ABC");
    w.entry->SpeedButton_Save_ADIF_CSV->click();

    const QByteArray adif = w.t.dir.read("Files/Activator/noname.adi");
    EXPECT_TRUE(adif.startsWith("ADIF Export from TARVEK  Version: 17.2.1.0 (09/10/2025 )\r\n")) << adif.constData();
    EXPECT_TRUE(adif.contains(" by : F4XYZ\r\n"));
    EXPECT_TRUE(adif.contains("<OPERATOR:5>F4XYZ <STATION_CALLSIGN:7>F4XYZ/P"));
    EXPECT_TRUE(adif.contains("<TX_PWR:2>10"));
    EXPECT_TRUE(adif.contains("<COMMENT:3>S2S <MY_RIG:3>KX2 <EOR>"));
    // The CSV line shortens the year to two digits and gives the band as a frequency, 20M as
    // 14MHz.
    EXPECT_TRUE(w.t.dir.read("Files/Activator/noname.csv").contains("\r\nv2,F4XYZ/P,F/AB-123,05/03/25,14:07,14MHz,"));
    EXPECT_FALSE(w.t.dir.read("Files/WFF/F4XYZ @ FFF-0001 2025-03-05.csv").isEmpty());
    EXPECT_EQ(w.t.dialogs.texts("message").size(), 1);
    EXPECT_TRUE(w.t.prog.flags.LogSaved);
}

TEST(ExportWindows, BlockedRowIsSelectedAtTheTopWithFocus)
{
    Windows w;
    // Enough rows that the view can scroll row 5 to its top edge.
    for (int i = 1; i <= 40; ++i)
        w.add(QStringLiteral("Q%1AA").arg(i));
    w.t.prog.log.setCell(C::error, 5, kDupeMark + ErrorMark("S REF ?"));
    w.grid->show();
    // A widget reports focus only while its window is the active one, so the hasFocus check below
    // depends on this.
    QApplication::setActiveWindow(w.grid);
    w.entry->SpeedButton_Save_ADIF_CSV->click();

    EXPECT_EQ(w.t.dialogs.texts("message"), QStringList{"Correct the marked rows"});
    QTableView* view = w.grid->Grille_LOG;
    const QModelIndexList sel = view->selectionModel()->selectedIndexes();
    // One selected cell for each of columns 0 to 17; the loop then ties them all to row 5.
    ASSERT_EQ(sel.size(), 18);
    for (const QModelIndex& i : sel) {
        EXPECT_EQ(i.row() + 1, 5);
        EXPECT_LE(i.column(), 17);
    }
    EXPECT_EQ(w.grid->currentRow(), 5);
    EXPECT_EQ(view->rowAt(0) + 1, 5); // the top visible row
    EXPECT_TRUE(view->hasFocus());
    EXPECT_FALSE(QFile::exists(w.t.dir.path() + "Files/Activator/noname.csv"));
}

TEST(ExportWindows, PerMonthMenuItem)
{
    Windows w;
    w.t.prog.names.set("summit");
    // Added out of name order on purpose of the lists below: entryList sorts by name, so 01_2025
    // precedes 03_2024, while the WFF names start their date with the year.
    w.add("Q1MAR", "10/03/2024");
    w.add("Q1JAN", "02/01/2025");
    w.grid->SortieADIfparmois1->trigger();

    EXPECT_EQ(QDir(w.t.dir.path() + "Files/Activator").entryList({"*.adi"}, QDir::Files),
              (QStringList{"summit_01_2025.adi", "summit_03_2024.adi"}));
    EXPECT_EQ(QDir(w.t.dir.path() + "Files/WFF").entryList(QDir::Files),
              (QStringList{"F4XYZ @ FFF-0001 2024-03-10.csv", "F4XYZ @ FFF-0001 2025-01-02.csv"}));
    EXPECT_EQ(w.t.dialogs.texts("message").size(), 2);
    // The monthly names must not stick: the log keeps its own file name and both QSOs.
    EXPECT_EQ(w.t.prog.names.ADIFFileName, "summit.adi");
    EXPECT_EQ(w.t.prog.log.qsoCount(), 2);
    // Two QSOs and the empty trailing row.
    EXPECT_EQ(w.grid->Grille_LOG->model()->rowCount(), 3);
}

TEST(ExportWindows, OwnReferencesTypedWithAMicroSignKeepIt)
{
    Windows w;
    // The fixture filled this field, and typing would add to that text.
    w.entry->Edit_FFF->clear();
    TypeText(w.entry->Edit_FFF, QString::fromUtf8("fff-µ1"));
    TypeText(w.entry->Edit_ref_KORU, QString::fromUtf8("f/µb-001"));
    // Letters are raised but the micro sign is left alone: its Unicode capital is the Greek Mu,
    // which Latin-1 cannot hold.
    ASSERT_EQ(w.entry->Edit_FFF->text(), QString::fromUtf8("FFF-µ1"));
    w.t.addQso({{C::His_Call, "DL1ABC"}, {C::date, "05/03/2025"}, {C::time, "14:07"}, {C::band, "20M"},
                {C::mode, "CW"}, {C::MY_KORU_REF, w.entry->Edit_ref_KORU->text()}, {C::MY_WFF, w.entry->Edit_FFF->text()}});
    w.entry->SpeedButton_Save_ADIF_CSV->click();

    // One byte per character in the CSV files: 0xB5 for the micro sign, no "?". The ADIF file
    // is ASCII, where the sign, no Latin letter, has no form.
    EXPECT_TRUE(w.t.dir.read("Files/Activator/noname.adi").contains("<MY_KORU_REF:8>F/?B-001"));
    const QByteArray wwff = w.t.dir.read(QString::fromUtf8("Files/WFF/F4XYZ @ FFF-µ1 2025-03-05.csv"));
    // The literal is split because a hex escape takes in every hex digit that follows, here the 1
    // as well.
    EXPECT_TRUE(wwff.contains(",FFF-\xB5" "1,")) << wwff.constData();
}

TEST(ExportWindows, ExportsKeepTheGridsCurrentRow)
{
    const struct {
        const char* name;
        bool perMonth;
    } cases[] = {{"per-month export", true}, {"save with the analysis first", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Windows w;
        // No other-station references: no mark stops the export and shows its row instead.
        w.add("Q1MAR", "10/03/2024", "");
        w.add("Q2MAR", "11/03/2024", "");
        w.add("Q1JAN", "02/01/2025", "");
        w.t.prog.flags.Analyse_faite = false;
        // Model index 1 is log row 2, the row expected after the export.
        w.grid->Grille_LOG->setCurrentIndex(w.grid->model->index(1, C::His_Call));
        if (c.perMonth)
            w.grid->SortieADIfparmois1->trigger();
        else
            w.entry->SpeedButton_Save_ADIF_CSV->click();
        EXPECT_EQ(w.grid->currentRow(), 2);
        EXPECT_EQ(w.grid->currentCol(), int(C::His_Call));
    }
}

} // namespace
