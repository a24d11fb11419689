// The band-plan editor offscreen: every way out saves the grid and refills both band lists.
#include "support/WindowSupport.h"
#include "app/Windows.h"
#include "core/entry/BandPlan.h"
#include "core/windows/BandPlanWindow.h"
#include "core/windows/EntryWindow.h"
#include "core/windows/ZoomWindow.h"
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <iostream>
#include <unistd.h>
#include <gtest/gtest.h>

static void PrintTo(const TBandPlanRecord& r, std::ostream* os)
{
    *os << '{' << r.Band.toStdString() << '|' << r.Lower.toStdString() << '|' << r.Upper.toStdString() << '}';
}

namespace {

struct Editor {
    TestProgram t;
    std::unique_ptr<::Windows> windows;
    TForm4* zoom = nullptr;
    TForm_band* form = nullptr;
    TForm2* entry = nullptr;
    QTableWidget* grid = nullptr;
    Editor()
    {
        windows = std::make_unique<::Windows>(t.prog);
        zoom = &windows->get<TForm4>();
        form = &windows->get<TForm_band>();
        entry = &windows->get<TForm2>();
        grid = form->StringGrid_bands;
    }
    std::vector<TBandPlanRecord> saved() const
    {
        return bandplan::ReadFile(t.dir.path() + QStringLiteral("Cfg/Bandplan.db"));
    }
    QString cell(int row, int col) const
    {
        const QTableWidgetItem* i = grid->item(row, col);
        return i ? i->text() : QString();
    }
    void setCell(int row, int col, const QString& text) { grid->setItem(row, col, new QTableWidgetItem(text)); }
};

const std::vector<TBandPlanRecord>& Factory()
{
    static const std::vector<TBandPlanRecord> plan = bandplan::ReadFile(QStringLiteral(TARVEK_SOURCE_DIR "/resources/program/Cfg/Bandplan_org.db"));
    return plan;
}

struct WayOut {
    const char* name;
    std::function<void(TForm_band&)> close;
};

class EditorWayOut : public ::testing::TestWithParam<WayOut> {};

TEST_P(EditorWayOut, SavesEveryRowAndRefillsBothBandLists)
{
    Editor e;
    e.form->show();
    ASSERT_EQ(e.grid->rowCount(), 24);
    EXPECT_EQ(e.cell(5, 0), QStringLiteral("20m"));
    // A band typed into the first free row, its editor still open at the close.
    e.grid->setCurrentCell(22, 0);
    QTest::keyClick(e.grid, Qt::Key_4, {}); // a typed key opens the cell editor
    auto* cellEditor = e.grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(cellEditor, nullptr) << "no cell editor open";
    QTest::keyClicks(cellEditor, QStringLiteral("7GHz"));

    GetParam().close(*e.form);

    EXPECT_FALSE(e.form->isVisible());
    std::vector<TBandPlanRecord> expected = Factory();
    expected.push_back({"47GHz", "", ""});
    expected.push_back({});
    EXPECT_EQ(e.saved(), expected);
    QStringList names = bandplan::BandNames(Factory());
    names << "47GHz" << "";
    EXPECT_EQ(ComboItems(e.entry->ComboBox_band), names);
    EXPECT_EQ(ComboItems(e.zoom->ComboBox_Bande_zoom), names);
    // The band chosen before (the first) stays chosen in both lists.
    EXPECT_EQ(e.entry->ComboBox_band->currentIndex(), 0);
    EXPECT_EQ(e.zoom->ComboBox_Bande_zoom->currentIndex(), 0);
    EXPECT_TRUE(e.t.dialogs.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EditorWayOut,
    ::testing::Values(WayOut{"ok_button", [](TForm_band& f) { QTest::mouseClick(f.BitBtn_fermeture, Qt::LeftButton); }},
                      WayOut{"close_box", [](TForm_band& f) { f.close(); }},
                      WayOut{"escape", [](TForm_band& f) { QTest::keyClick(&f, Qt::Key_Escape); }}),
    [](const ::testing::TestParamInfo<WayOut>& i) { return std::string(i.param.name); });

// OK without a change keeps the band the operator works on, in both lists, as the band the
// forbidden-pair guard goes back to and on the grids; the next QSO is logged on it. Where the
// plan no longer holds it, the first band of its grid is chosen.
TEST(BandPlanEditor, BandListsKeepTheChosenBandOverASave)
{
    struct Case {
        const char* name;
        int gridRow;      // the HF or VHF grid's column clicked before, on row 1 (CW)
        bool vhf;
        int emptiedRow;   // the editor's row whose band cell is emptied (-1 none)
        const char* band; // the band afterwards
    } cases[] = {
        {"20m, unchanged plan", 6, false, -1, "20m"},
        {"2m, unchanged plan", 2, true, -1, "2m"},
        {"20m taken out of the plan", 6, false, 5, "160m"},
        {"2m taken out of the plan", 2, true, 12, "4m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor e;
        e.entry->show();
        if (c.vhf) {
            e.entry->BitBtn_VHF->click();
            e.entry->StringGrid_VHF->setCurrentCell(1, c.gridRow);
        } else {
            e.entry->StringGrid_HF->setCurrentCell(1, c.gridRow);
        }
        e.form->show();
        if (c.emptiedRow >= 0)
            e.setCell(c.emptiedRow, 0, QString());
        QTest::mouseClick(e.form->BitBtn_fermeture, Qt::LeftButton);

        const int pos = e.entry->ComboBox_band->findText(QString::fromLatin1(c.band));
        EXPECT_EQ(e.entry->ComboBox_band->currentText(), QString::fromLatin1(c.band));
        EXPECT_EQ(e.zoom->ComboBox_Bande_zoom->currentIndex(), pos);
        EXPECT_EQ(e.t.prog.bandMode.LastBandIndex, pos);
        // The grid of the band shows, its column highlighted.
        const bool vhf = pos > 10;
        EXPECT_EQ(e.entry->StringGrid_VHF->isVisibleTo(e.entry), vhf);
        EXPECT_EQ(vhf ? e.t.prog.bandMode.VHFCol : e.t.prog.bandMode.HFCol, vhf ? pos - 10 : pos + 1);

        QTest::keyClicks(e.entry->Edit_Saisie, QStringLiteral("G4XYZ"));
        QTest::keyClick(e.entry->Edit_Saisie, Qt::Key_Return);
        ASSERT_EQ(e.t.prog.log.qsoCount(), 1);
        EXPECT_EQ(e.t.prog.log.cell(TLogColumn::band, 1), QString::fromLatin1(c.band).toUpper());
        EXPECT_EQ(e.t.prog.log.cell(TLogColumn::mode, 1), QStringLiteral("CW"));
    }
}

TEST(BandPlanEditor, InsertDeleteAndEmptiedBandCell)
{
    Editor e;
    e.form->show();
    // Insert on the fourth row: 40m and the bands after it move down, the row is empty.
    e.grid->setCurrentCell(3, 1);
    QTest::mouseClick(e.form->SpeedButton_inserer_bande, Qt::LeftButton);
    EXPECT_EQ(e.grid->currentRow(), 3);
    EXPECT_EQ(e.grid->rowCount(), 25);
    EXPECT_TRUE(e.cell(3, 0).isEmpty());
    EXPECT_EQ(e.cell(4, 0), QStringLiteral("40m"));
    // Delete with the cursor in the upper-edge column: 160m goes, 80m takes its row.
    e.grid->setCurrentCell(0, 2);
    QTest::mouseClick(e.form->SpeedButton_effacer_bande, Qt::LeftButton);
    EXPECT_EQ(e.cell(0, 0), QStringLiteral("80m"));
    EXPECT_EQ(e.grid->rowCount(), 24);
    // A band cell emptied: saved as an empty record, whatever its edges hold.
    e.setCell(1, 0, QString());
    QTest::mouseClick(e.form->BitBtn_fermeture, Qt::LeftButton);

    const auto saved = e.saved();
    ASSERT_EQ(saved.size(), 24u);
    EXPECT_EQ(saved[0].Band, QStringLiteral("80m"));
    EXPECT_TRUE(saved[1].isEmpty()); // was 60m
    EXPECT_TRUE(saved[2].isEmpty()); // the inserted row
    EXPECT_EQ(saved[3], Factory()[3]);
    EXPECT_EQ(e.entry->ComboBox_band->itemText(2), QString());
    EXPECT_EQ(e.entry->ComboBox_band->itemText(3), QStringLiteral("40m"));
}

TEST(BandPlanEditor, LongBandNamesAndEdgesAreCutOnSave)
{
    Editor e;
    e.form->show();
    e.setCell(0, 0, QStringLiteral("160mABC"));
    e.setCell(0, 1, QStringLiteral("1.8100000001"));
    e.form->close();
    EXPECT_EQ(e.saved()[0], (TBandPlanRecord{"160mAB", "1.81000000", "2.000"}));
}

TEST(BandPlanEditor, PlanLongerThanTheGridIsKeptWhole)
{
    Editor e;
    std::vector<TBandPlanRecord> plan;
    for (int i = 0; i < 30; ++i)
        plan.push_back({QStringLiteral("b%1").arg(i), QString::number(i), QString::number(i) + ".5"});
    e.t.dir.write("Cfg/Bandplan.db", bandplan::EncodePlan(plan));
    e.form->show();
    EXPECT_EQ(e.grid->rowCount(), 30);
    EXPECT_EQ(e.cell(29, 0), QStringLiteral("b29"));
    e.form->close();
    EXPECT_EQ(e.saved(), plan);
    EXPECT_EQ(e.entry->ComboBox_band->count(), 30);
}

TEST(BandPlanEditor, ShorterPlanLeavesTheLaterRowsAsTheyWere)
{
    Editor e;
    e.form->show();
    e.form->close(); // 22 factory bands and two empty rows
    e.setCell(23, 0, QStringLiteral("kept"));
    e.t.dir.write("Cfg/Bandplan.db", bandplan::EncodePlan({{"a", "1", "2"}}));
    e.form->show();
    EXPECT_EQ(e.grid->rowCount(), 24);
    EXPECT_EQ(e.cell(0, 0), QStringLiteral("a"));
    EXPECT_EQ(e.cell(1, 0), QStringLiteral("80m"));
    EXPECT_EQ(e.cell(23, 0), QStringLiteral("kept"));
    e.form->close();
}

TEST(BandPlanEditor, FactoryRestoreGivesOneRowPerFactoryBand)
{
    Editor e;
    e.t.dir.write("Cfg/Bandplan.db", bandplan::EncodePlan({{"x", "1", "2"}, {"y", "3", "4"}}));
    e.form->show();
    EXPECT_EQ(e.cell(0, 0), QStringLiteral("x"));
    QTest::mouseClick(e.form->SpeedButton_ambulance, Qt::LeftButton);
    EXPECT_EQ(e.grid->rowCount(), 22);
    // Nothing is written before the window closes.
    EXPECT_EQ(bandplan::BandNames(e.saved()), (QStringList{"x", "y"}));
    QTest::keyClick(e.form, Qt::Key_Escape);
    EXPECT_EQ(e.saved(), Factory());
}

TEST(BandPlanEditor, FactoryRestoreWithoutTheFactoryFileKeepsTheGrid)
{
    Editor e;
    e.t.dir.write("Cfg/Bandplan.db", bandplan::EncodePlan({{"x", "1", "2"}}));
    QFile::remove(e.t.dir.path() + QStringLiteral("Cfg/Bandplan_org.db"));
    e.form->show();
    QTest::mouseClick(e.form->SpeedButton_ambulance, Qt::LeftButton);
    EXPECT_EQ(e.t.dialogs.texts("error").size(), 1);
    EXPECT_EQ(e.grid->rowCount(), 24);
    EXPECT_EQ(e.cell(0, 0), QStringLiteral("x"));
    e.form->close();
}

TEST(BandPlanEditor, FailedSaveKeepsTheEditorOpenWithItsRows)
{
    Editor e;
    e.form->show();
    e.setCell(0, 0, QStringLiteral("edited"));
    // A folder where the plan file should be: it cannot be replaced.
    ASSERT_TRUE(QDir().mkpath(e.t.dir.path() + QStringLiteral("Cfg/Bandplan.db")));
    const int bandsBefore = e.entry->ComboBox_band->count();
    e.form->close();
    EXPECT_EQ(e.t.dialogs.texts("error").size(), 1);
    EXPECT_TRUE(e.form->isVisible());
    EXPECT_EQ(e.cell(0, 0), QStringLiteral("edited"));
    EXPECT_EQ(e.entry->ComboBox_band->count(), bandsBefore);

    ASSERT_TRUE(QDir(e.t.dir.path() + QStringLiteral("Cfg/Bandplan.db")).removeRecursively());
    QTest::mouseClick(e.form->BitBtn_fermeture, Qt::LeftButton);
    EXPECT_FALSE(e.form->isVisible());
    EXPECT_EQ(e.saved()[0].Band, QStringLiteral("edited"));
}

TEST(BandPlanEditor, MenuItemShowsTheEditorModally)
{
    Editor e;
    bool wasModal = false;
    QTimer::singleShot(0, [&] {
        wasModal = e.form->isModal() && e.form->isVisible();
        e.form->BitBtn_fermeture->click();
    });
    e.entry->Plandebandes1->trigger();
    EXPECT_TRUE(wasModal);
    // Only looked: nothing is saved.
    EXPECT_FALSE(QFile::exists(e.t.dir.path() + QStringLiteral("Cfg/Bandplan.db")));
}

TEST(BandPlanEditor, LookingOnlyNeverSaves)
{
    for (const WayOut& way : {WayOut{"ok", [](TForm_band& f) { f.BitBtn_fermeture->click(); }},
                              WayOut{"close box", [](TForm_band& f) { f.close(); }},
                              WayOut{"escape", [](TForm_band& f) { QTest::keyClick(&f, Qt::Key_Escape); }}}) {
        SCOPED_TRACE(way.name);
        Editor e;
        e.form->show();
        e.grid->setCurrentCell(4, 1); // moving around is no change
        way.close(*e.form);
        EXPECT_FALSE(e.form->isVisible());
        EXPECT_FALSE(QFile::exists(e.t.dir.path() + QStringLiteral("Cfg/Bandplan.db")));
        EXPECT_TRUE(e.t.dialogs.shown.empty());
    }
}

// The plan cannot be written (a read-only Cfg folder, or a folder in the way of the file): the
// error shows once with the rows still there, then Esc or the close box leave without saving.
TEST(BandPlanEditor, FailedSaveThenEscOrCloseBoxLeaves)
{
    const struct {
        const char* name;
        bool readOnlyFolder; // else a folder where the file belongs
        std::function<void(TForm_band&)> leave;
    } cases[] = {
        {"read-only Cfg, Esc", true, [](TForm_band& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
        {"folder in the way, Esc", false, [](TForm_band& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
        {"folder in the way, close box", false, [](TForm_band& f) { f.close(); }},
        {"folder in the way, reject", false, [](TForm_band& f) { f.reject(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.readOnlyFolder && geteuid() == 0) {
            std::cout << "[  SKIPPED ] " << c.name << ": permissions do not bind root\n";
            continue;
        }
        Editor e;
        const QString cfg = e.t.dir.path() + QStringLiteral("Cfg");
        const QStringList bandsBefore = ComboItems(e.entry->ComboBox_band);
        e.form->show();
        e.setCell(0, 0, QStringLiteral("edited"));
        if (c.readOnlyFolder)
            ASSERT_TRUE(QFile::setPermissions(cfg, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        else
            ASSERT_TRUE(QDir().mkpath(cfg + QStringLiteral("/Bandplan.db")));

        QTest::keyClick(e.form, Qt::Key_Escape);
        EXPECT_EQ(e.t.dialogs.texts("error").size(), 1);
        EXPECT_TRUE(e.form->isVisible());
        EXPECT_EQ(e.cell(0, 0), QStringLiteral("edited"));

        c.leave(*e.form);
        EXPECT_FALSE(e.form->isVisible());
        EXPECT_EQ(e.t.dialogs.texts("error").size(), 1); // shown once
        EXPECT_EQ(ComboItems(e.entry->ComboBox_band), bandsBefore);
        EXPECT_FALSE(QFileInfo(cfg + QStringLiteral("/Bandplan.db")).isFile());
        QFile::setPermissions(cfg, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

} // namespace
