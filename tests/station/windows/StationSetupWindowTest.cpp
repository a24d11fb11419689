// The station set-up window offscreen: the close veto, the tag combos, the station edits and what
// they push to the entry window.
#include "support/TestSupport.h"
#include "app/Windows.h"
#include "core/windows/EntryWindow.h"
#include "platform/Text.h"
#include "station/windows/StationSetupWindow.h"
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kTagUsed = QStringLiteral("Balise déjà utilisée");
const QString kBracketsMissing = QStringLiteral("Il manque < ou >");

// The set-up window is created before the entry window, as at start-up.
struct SetupFixture {
    TestProgram t;
    std::unique_ptr<::Windows> windows;
    TForm_setup_activator* setup = nullptr;
    TForm2* entry = nullptr;
    SetupFixture()
    {
        // Set before the windows are created, so the tests can compare the dialogs with known
        // texts.
        t.prog.msg.MSG_Balise_utilisee = kTagUsed;
        t.prog.msg.br_missing_msg = kBracketsMissing;
        windows = std::make_unique<::Windows>(t.prog);
        setup = &windows->get<TForm_setup_activator>();
        entry = &windows->get<TForm2>();
    }
    QStringList messages() const { return t.dialogs.texts(QStringLiteral("message")); }
    // Replaces a combo's text from code (no handler), then types text into it.
    void typeTag(QComboBox* c, const QString& text)
    {
        // Emptying the combo from code leaves only the typed characters to reach the handler,
        // which runs at each keystroke. A test therefore sees the effect of every partial tag as
        // well as of the whole one.
        c->setEditText(QString());
        QTest::keyClicks(c->lineEdit(), text);
    }
};

struct WayOut {
    const char* name;
    // Gets the window as an argument, so the same action can be repeated on one window, first
    // refused and then accepted.
    std::function<void(TForm_setup_activator&)> act;
};

const WayOut kWaysOut[] = {
    {"OK", [](TForm_setup_activator& w) { QTest::mouseClick(w.BitBtnOK, Qt::LeftButton); }},
    {"Cancel", [](TForm_setup_activator& w) { QTest::mouseClick(w.BitBtn2, Qt::LeftButton); }},
    {"close box", [](TForm_setup_activator& w) { w.close(); }},
    {"Esc", [](TForm_setup_activator& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
};

TEST(StationSetupWindow, EveryWayOutIsRefusedWhileTwoTagsAreEqual)
{
    for (const WayOut& way : kWaysOut) {
        SCOPED_TRACE(way.name);
        SetupFixture f;
        // Set from code, so no handler warns about the equal tags here; the one message counted
        // below comes from the attempt to close.
        f.setup->ComboBox_TAG_MON_KORU->setEditText(QStringLiteral("<QTH>"));
        f.setup->ComboBox_TAG_HIS_KORU_REF->setEditText(QStringLiteral("<QTH>"));
        f.setup->show();
        way.act(*f.setup);
        EXPECT_TRUE(f.setup->isVisible());
        EXPECT_EQ(f.messages(), QStringList{kTagUsed}); // no WWFF suffix, shown once
        // The typed texts stay.
        EXPECT_EQ(f.setup->ComboBox_TAG_MON_KORU->currentText(), QStringLiteral("<QTH>"));
        EXPECT_EQ(f.setup->ComboBox_TAG_HIS_KORU_REF->currentText(), QStringLiteral("<QTH>"));

        // "<QTH>" for the own summit with "<MY_RIG>" for the description is fine.
        f.setup->ComboBox_TAG_HIS_KORU_REF->setEditText(QStringLiteral("<KORU_REF>"));
        // The same way out must now work, and without a word: the message count stays at one.
        way.act(*f.setup);
        EXPECT_FALSE(f.setup->isVisible());
        EXPECT_EQ(f.messages().size(), 1);
    }
}

TEST(StationSetupWindow, FourEmptyTagsBlockTheCloseUntilRestored)
{
    SetupFixture f;
    // Clearing removes the list entries along with the text. Four empty texts count as equal tags,
    // so OK is refused with the same message as for two filled ones.
    for (QComboBox* c : {f.setup->ComboBox_TAG_MON_KORU, f.setup->ComboBox_TAG_HIS_KORU_REF, f.setup->ComboBox_TAG_WFF,
                         f.setup->ComboBox_rig})
        c->clear();
    f.setup->show();
    QTest::mouseClick(f.setup->BitBtnOK, Qt::LeftButton);
    EXPECT_TRUE(f.setup->isVisible());
    // The list entries are gone, so the restore buttons are what brings four different tags back.
    for (QToolButton* b : {f.setup->SpeedButton_ambulance_MON_KORU, f.setup->SpeedButton_ambulance_HIS_KORU,
                           f.setup->SpeedButton_Ambulance_WFF, f.setup->SpeedButton_ambulance_rig})
        QTest::mouseClick(b, Qt::LeftButton);
    QTest::mouseClick(f.setup->BitBtnOK, Qt::LeftButton);
    EXPECT_FALSE(f.setup->isVisible());
    // One message in all: neither the restoring nor the second OK added another.
    EXPECT_EQ(f.messages(), QStringList{kTagUsed});
}

TEST(StationSetupWindow, StationMenuShowsTheWindowModally)
{
    SetupFixture f;
    bool wasModalAndVisible = false;
    // Queued before the menu is triggered, because trigger() returns only when the modal window is
    // closed. The click on OK inside the lambda is what ends it.
    QTimer::singleShot(0, [&] {
        wasModalAndVisible = f.setup->isVisible() && f.setup->isModal();
        QTest::mouseClick(f.setup->BitBtnOK, Qt::LeftButton);
    });
    f.entry->Station->trigger();
    EXPECT_TRUE(wasModalAndVisible);
    EXPECT_FALSE(f.setup->isVisible());
}

struct StationEditCase {
    const char* edit;
    const char* typed;
    // Expected content of the edit after typing: upper case for the callsigns and the locator, the
    // text as typed for power and description.
    const char* stored;
};

TEST(StationSetupWindow, StationEditsKeepTheirCase)
{
    const StationEditCase cases[] = {
        {"Edit_op_A", "f4xyz", "F4XYZ"},
        {"Edit_Stn_CALLSIGN", "f4abc/p", "F4ABC/P"},
        {"Edit_monloc", "jn18eu", "JN18EU"},
        {"Edit_PWR", "5w qrp", "5w qrp"},
        {"Edit_stn_description", "ft-817 & ant", "ft-817 & ant"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        SetupFixture f;
        // Looked up by object name, so a widget renamed in the window without its name here fails
        // at the next line and not with a null pointer.
        auto* e = f.setup->findChild<QLineEdit*>(QString::fromLatin1(c.edit));
        ASSERT_NE(e, nullptr);
        e->clear();
        QTest::keyClicks(e, QString::fromLatin1(c.typed));
        EXPECT_EQ(e->text(), QString::fromLatin1(c.stored));
    }
}

TEST(StationSetupWindow, StationCallsignFollowsIntoTheEntryWindow)
{
    SetupFixture f;
    QTest::keyClicks(f.setup->Edit_Stn_CALLSIGN, QStringLiteral("f4abc"));
    EXPECT_EQ(f.setup->Edit_Stn_CALLSIGN->text(), QStringLiteral("F4ABC"));
    EXPECT_EQ(f.entry->Label_station->text(), QStringLiteral("F4ABC"));
    // A text set by other code (the settings, the callsign prompt) follows too.
    f.setup->Edit_Stn_CALLSIGN->setText(QStringLiteral("TK5XX"));
    EXPECT_EQ(f.entry->Label_station->text(), QStringLiteral("TK5XX"));
    // An empty callsign is passed on too; the label must not keep the last one.
    f.setup->Edit_Stn_CALLSIGN->clear();
    EXPECT_EQ(f.entry->Label_station->text(), QString());
}

TEST(StationSetupWindow, OwnLocatorRefreshesDistanceAndBearing)
{
    SetupFixture f;
    auto& entry = f.t.prog.entry;
    entry.EntryHisLocator = QStringLiteral("io91wm");
    // The handler runs at each keystroke, so the values below are those of the complete locator.
    // Both locators are in lower case here, which must not spoil the calculation.
    QTest::keyClicks(f.setup->Edit_monloc, QStringLiteral("jn18eu"));
    EXPECT_EQ(f.entry->Label_Locator->text(), QStringLiteral("JN18EU"));
    EXPECT_EQ(f.entry->Edit_QRB->text(), QStringLiteral("346 km"));
    // The bearing runs from the own locator to the other one, here to the north-west; swapping the
    // two would give roughly the opposite direction. The box shows the degree sign, the stored
    // value below does not.
    EXPECT_EQ(f.entry->Edit_QTF->text(), QStringLiteral("330°"));
    EXPECT_EQ(entry.EntryQRB, QStringLiteral("346 km"));
    EXPECT_EQ(entry.EntryQTF, QStringLiteral("330"));

    // Own locator equal to the other one: the boxes keep their texts, the results are emptied.
    entry.EntryHisLocator = QStringLiteral("JN18EV");
    f.setup->Edit_monloc->setText(QStringLiteral("JN18EV"));
    EXPECT_EQ(f.entry->Label_Locator->text(), QStringLiteral("JN18EV"));
    EXPECT_EQ(f.entry->Edit_QRB->text(), QStringLiteral("346 km"));
    EXPECT_EQ(f.entry->Edit_QTF->text(), QStringLiteral("330°"));
    EXPECT_EQ(entry.EntryQRB, QString());
    EXPECT_EQ(entry.EntryQTF, QString());

    // No other locator known: both boxes are emptied.
    entry.EntryQRB = QStringLiteral("kept");
    entry.EntryHisLocator.clear();
    f.setup->Edit_monloc->setText(QStringLiteral("IO91WM"));
    EXPECT_EQ(f.entry->Edit_QRB->text(), QString());
    EXPECT_EQ(f.entry->Edit_QTF->text(), QString());
    EXPECT_EQ(entry.EntryQRB, QStringLiteral("kept"));
}

struct TagTypingCase {
    TagCombo combo;
    const char* typed;
    const char* message; // nullptr: no message
    // The three labels expected after typing. All are checked in every case, so a combo that
    // changes another one's label is caught as well.
    const char* myKoruLabel;
    const char* wffLabel;
    const char* rigLabel;
};

TEST(StationSetupWindow, TypingATagUpdatesItsLabelOrWarns)
{
    // The same text as kTagUsed, as plain characters because the table holds C strings; the two
    // must be changed together.
    const char* kUsed = "Balise déjà utilisée";
    // Each keystroke is judged on its own. For the second case the label follows up to
    // "<KORU_REF", and the closing bracket then makes the tags equal, so the label stops there and
    // one message appears. The WWFF combo does the same but adds two spaces and the tag to its
    // message. The cases for the other summit's combo leave all three labels as they were.
    const TagTypingCase cases[] = {
        {TagCombo::MyKoru, "<qth>", nullptr, "<QTH>", "<NOTES>", "<RIG>"},
        // The last keystroke makes it equal to the other summit's tag: the label keeps "<KORU_REF".
        {TagCombo::MyKoru, "<KORU_REF>", kUsed, "<KORU_REF", "<NOTES>", "<RIG>"},
        {TagCombo::HisKoru, "<NOTES>", nullptr, "<MY_KORU_REF>", "<NOTES>", "<RIG>"},
        {TagCombo::HisKoru, "<MY_RIG>", kUsed, "<MY_KORU_REF>", "<NOTES>", "<RIG>"},
        {TagCombo::Wff, "<wwff>", nullptr, "<MY_KORU_REF>", "<WWFF>", "<RIG>"},
        {TagCombo::Wff, "<MY_KORU_REF>", "Balise déjà utilisée  <MY_KORU_REF>", "<MY_KORU_REF>", "<MY_KORU_REF",
         "<RIG>"},
        {TagCombo::Rig, "<rig>", nullptr, "<MY_KORU_REF>", "<NOTES>", "<RIG>"},
        // The description label follows even an equal tag.
        {TagCombo::Rig, "<MY_SIG_INFO>", kUsed, "<MY_KORU_REF>", "<NOTES>", "<MY_SIG_INFO>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SetupFixture f;
        QComboBox* combo = f.setup->tagCombo(c.combo);
        f.typeTag(combo, QString::fromUtf8(c.typed));
        EXPECT_EQ(combo->currentText(), text::UpperAscii(QString::fromUtf8(c.typed))); // kept, even when refused
        // Comparing the whole list also shows that no partial tag gave a warning on the way.
        EXPECT_EQ(f.messages(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        EXPECT_EQ(f.entry->Label_ADIF_MY_KORU_REF->text(), QString::fromUtf8(c.myKoruLabel));
        EXPECT_EQ(f.entry->Label_WFF->text(), QString::fromUtf8(c.wffLabel));
        EXPECT_EQ(f.setup->Label_RIG->text(), QString::fromUtf8(c.rigLabel));
    }
}

TEST(StationSetupWindow, PickingRunsTheHandlerButCodeChangesDoNot)
{
    SetupFixture f;
    QComboBox* my = f.setup->ComboBox_TAG_MON_KORU;
    // The index is moved from code to the entry just before "<QTH>", so that one press of Down
    // picks it.
    my->setCurrentIndex(2); // code: no handler
    EXPECT_EQ(f.entry->Label_ADIF_MY_KORU_REF->text(), QStringLiteral("<MY_KORU_REF>"));
    QTest::keyClick(my, Qt::Key_Down); // the operator picks the next entry
    EXPECT_EQ(my->currentText(), QStringLiteral("<QTH>"));
    EXPECT_EQ(f.entry->Label_ADIF_MY_KORU_REF->text(), QStringLiteral("<QTH>"));

    // Typing a list entry's text and leaving the field warns once, not twice.
    f.typeTag(f.setup->ComboBox_TAG_HIS_KORU_REF, QStringLiteral("<QTH>"));
    // Stands for leaving the field. The warning was already given at the last keystroke, because
    // the first combo holds "<QTH>" by now.
    emit f.setup->ComboBox_TAG_HIS_KORU_REF->lineEdit()->editingFinished();
    EXPECT_EQ(f.messages(), QStringList{kTagUsed});
}

TEST(StationSetupWindow, AddButtonAppendsBracketedTagsOnly)
{
    SetupFixture f;
    QComboBox* his = f.setup->ComboBox_TAG_HIS_KORU_REF;
    const QStringList defaults = DefaultTagList(TagCombo::HisKoru);

    // Typed in lower case, but added to the list in upper case.
    f.typeTag(his, QStringLiteral("<his_ref>"));
    QTest::mouseClick(f.setup->SpeedButton_ajout_champ_S2S, Qt::LeftButton);
    QTest::mouseClick(f.setup->SpeedButton_ajout_champ_S2S, Qt::LeftButton); // again: two equal entries
    EXPECT_EQ(his->count(), defaults.size() + 2);
    EXPECT_EQ(his->itemText(his->count() - 1), QStringLiteral("<HIS_REF>"));
    EXPECT_EQ(his->itemText(his->count() - 2), QStringLiteral("<HIS_REF>"));
    // The entry just added becomes the current one, even when an equal one precedes it.
    EXPECT_EQ(his->currentIndex(), his->count() - 1);
    EXPECT_TRUE(f.messages().isEmpty());

    // The last text has both brackets and is still turned down, for the space inside it, with the
    // same message as a missing bracket.
    for (const char* bad : {"HIS_REF", "<HIS_REF", "HIS_REF>", "", "<NEW FIELD>"}) {
        SCOPED_TRACE(bad);
        const int before = his->count();
        f.typeTag(his, QString::fromLatin1(bad));
        // Drops whatever the typing itself may have shown, so only the button's message is
        // counted.
        f.t.dialogs.shown.clear();
        QTest::mouseClick(f.setup->SpeedButton_ajout_champ_S2S, Qt::LeftButton);
        EXPECT_EQ(f.messages(), QStringList{kBracketsMissing});
        EXPECT_EQ(his->count(), before);
    }
}

struct RestoreCase {
    TagCombo combo;
    // Pointers to members let one loop press the matching buttons of each combo, on a new window
    // every time.
    QToolButton* TForm_setup_activator::*restore;
    QToolButton* TForm_setup_activator::*add;
};

TEST(StationSetupWindow, RestoreGivesTheDefaultListWithEntryZero)
{
    const RestoreCase cases[] = {
        {TagCombo::MyKoru, &TForm_setup_activator::SpeedButton_ambulance_MON_KORU,
         &TForm_setup_activator::SpeedButton_Ajout_Champ_KORU},
        {TagCombo::HisKoru, &TForm_setup_activator::SpeedButton_ambulance_HIS_KORU,
         &TForm_setup_activator::SpeedButton_ajout_champ_S2S},
        {TagCombo::Wff, &TForm_setup_activator::SpeedButton_Ambulance_WFF,
         &TForm_setup_activator::SpeedButton_ajout_champ_WFF},
        {TagCombo::Rig, &TForm_setup_activator::SpeedButton_ambulance_rig,
         &TForm_setup_activator::SpeedButton_ajout_champ_rig},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.combo));
        SetupFixture f;
        QComboBox* combo = f.setup->tagCombo(c.combo);
        EXPECT_EQ(combo->currentIndex(), 0); // as created
        // The list is spoilt in two ways, with an extra tag at the end and a default entry taken
        // out. Restoring must therefore rebuild the list, not just drop what was added.
        f.typeTag(combo, QStringLiteral("<ZZZ>"));
        QTest::mouseClick((*f.setup).*c.add, Qt::LeftButton);
        combo->removeItem(1);
        // Noted after the typing, since the labels may have followed the typed tag; they are
        // compared again once the list is restored.
        const QString myLabel = f.entry->Label_ADIF_MY_KORU_REF->text();
        const QString wffLabel = f.entry->Label_WFF->text();
        const QString rigLabel = f.setup->Label_RIG->text();
        const qsizetype shown = f.t.dialogs.shown.size();

        QTest::mouseClick((*f.setup).*c.restore, Qt::LeftButton);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        // Order counts as well as content, because entry 0 becomes the current tag.
        EXPECT_EQ(items, DefaultTagList(c.combo));
        EXPECT_EQ(combo->currentIndex(), 0);
        EXPECT_EQ(combo->currentText(), DefaultTagList(c.combo).front());
        // No handler ran: the labels keep the typed tag until the next change.
        EXPECT_EQ(f.entry->Label_ADIF_MY_KORU_REF->text(), myLabel);
        EXPECT_EQ(f.entry->Label_WFF->text(), wffLabel);
        EXPECT_EQ(f.setup->Label_RIG->text(), rigLabel);
        // Restoring shows no dialog, neither a question beforehand nor a warning afterwards.
        EXPECT_EQ(f.t.dialogs.shown.size(), shown);
    }
}

} // namespace
