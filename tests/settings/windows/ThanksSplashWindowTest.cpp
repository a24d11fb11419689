// The thanks window (its list from Cfg/Merci.txt, shown modally from the entry window's menu)
// and the splash window's progress labels.
#include "support/WindowSupport.h"
#include "app/Windows.h"
#include "core/windows/EntryWindow.h"
#include "settings/ThanksList.h"
#include "settings/windows/SplashWindow.h"
#include "settings/windows/ThanksWindow.h"
#include "platform/Dialogs.h"
#include "platform/qt/QtDialogs.h"
#include <QApplication>
#include <QDialog>
#include <functional>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Copies the row texts in row order, so a test can compare the whole list, its order and its empty
// rows at once.
QStringList Entries(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

TEST(ThanksList, EveryLineIsAnEntry)
{
    TempProgramDir dir;
    // CRLF and LF files must give the same entries. An empty line inside the file stays an entry,
    // but the line break at the end adds none, and an empty file gives an empty list. In the
    // Latin-1 case the byte EB would have to open a longer UTF-8 sequence, which the line feed
    // after it cannot continue.
    const std::vector<std::pair<QByteArray, QStringList>> cases = {
        {"Ann\r\n\r\nBob\r\n", {"Ann", "", "Bob"}},
        {"Ann\n\nBob", {"Ann", "", "Bob"}},
        {"Zo\xC3\xAB\n", {QString::fromUtf8("Zoë")}},
        {"Zo\xEB\n", {QString::fromUtf8("Zoë")}}, // not UTF-8: read as Latin-1
        {"", {}},
    };
    for (const auto& [bytes, entries] : cases)
        EXPECT_EQ(ReadThanksList(dir.write("Cfg/Merci.txt", bytes)), entries) << bytes.toStdString();
}

TEST(ThanksWindow, ListFilledAnewAtEachShow)
{
    TestProgram t;
    t.dir.write("Cfg/Merci.txt", "Ann\r\n\r\nBob\r\n");
    TForm_merci form(t.prog);
    EXPECT_EQ(form.windowTitle(), "Thanks");
    EXPECT_EQ(form.Label1->text(), "Thanks to");
    form.show();
    EXPECT_EQ(Entries(form.ListBox_remerciements), (QStringList{"Ann", "", "Bob"}));
    form.hide();
    form.show();
    // Three entries again, not six: a second show replaces the rows instead of appending to them.
    EXPECT_EQ(Entries(form.ListBox_remerciements), (QStringList{"Ann", "", "Bob"}));
    form.Button1->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// No Cfg/Merci.txt is written here, so showing the window runs into the missing file. The failure
// must end in one error dialog that names the file, with the window open and its list empty.
TEST(ThanksWindow, MissingFileReportedAndWindowStillOpens)
{
    TestProgram t;
    TForm_merci form(t.prog);
    form.show();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.ListBox_remerciements->count(), 0);
    // An assertion that ends the test, because the next line reads element 0.
    ASSERT_EQ(t.dialogs.texts("error").size(), 1);
    EXPECT_TRUE(t.dialogs.texts("error")[0].contains("Merci.txt"));
}

TEST(ThanksWindow, EntryWindowMenuShowsItModally)
{
    TestProgram t;
    t.dir.write("Cfg/Merci.txt", "Ann\nBob\n");
    Windows w(t.prog);
    bool modal = false;
    QStringList shown;
    // Queued before the menu click because a modal window holds its caller until it is closed. The
    // callback runs inside the window's own event loop, notes what it sees in the locals, and
    // presses the button; without that press R1Click would not return.
    QTimer::singleShot(0, [&] {
        TForm_merci& thanks = w.get<TForm_merci>();
        modal = thanks.isVisible() && thanks.isModal();
        shown = Entries(thanks.ListBox_remerciements);
        thanks.Button1->click();
    });
    w.Form2->R1Click();
    EXPECT_TRUE(modal);
    EXPECT_EQ(shown, (QStringList{"Ann", "Bob"}));
    EXPECT_FALSE(w.get<TForm_merci>().isVisible());
}

TEST(SplashWindow, ProgressLabelsAppearWhenShown)
{
    TSplashscreen splash;
    EXPECT_EQ(splash.objectName(), "Splashscreen");
    EXPECT_EQ(splash.windowTitle(), "INITIALISATION");
    EXPECT_EQ(splash.size(), QSize(490, 254));
    splash.showNow();
    EXPECT_TRUE(splash.Label1->isVisible());
    EXPECT_EQ(splash.Label1->text(), "Initialisation.....pse wait !");
    // Taken while Label2 is still hidden, to prove later that showing the labels does not move it.
    const QPoint at2 = splash.Label2->pos();
    // The window itself is visible by now, so these three must have been hidden one by one.
    for (QLabel* l : {splash.Label2, splash.Label4, splash.Label3})
        EXPECT_FALSE(l->isVisible()) << l->objectName().toStdString();
    splash.showLabel(splash.Label2);
    EXPECT_TRUE(splash.Label2->isVisible());
    EXPECT_FALSE(splash.Label4->isVisible());
    splash.showLabel(splash.Label4);
    splash.showLabel(splash.Label3);
    EXPECT_EQ(splash.Label2->text(), "Loading World database");
    EXPECT_EQ(splash.Label4->text(), "Ports COM init");
    EXPECT_EQ(splash.Label3->text(), "Langages init");
    EXPECT_TRUE(splash.Label2->isVisible() && splash.Label4->isVisible() && splash.Label3->isVisible());
    // Labels keep their places; the steps read from top to bottom in the order they appear.
    EXPECT_EQ(splash.Label2->pos(), at2);
    EXPECT_LT(splash.Label2->y(), splash.Label4->y());
    EXPECT_LT(splash.Label4->y(), splash.Label3->y());
    // Label3 is the lowest of the three, so its bottom edge is the one to hold against the window
    // height of 254.
    EXPECT_LE(splash.Label3->geometry().bottom(), 254);
}

// Start-up dialogs (a missing file, the questions of the settings loader) are never covered by
// the splash window: it is hidden while any of them is shown, and comes back afterwards.
TEST(SplashWindow, HiddenWhileAStartUpDialogIsShown)
{
    // The real Qt dialogs, not the fakes, since the splash window has to react to dialogs that
    // really open.
    QtDialogs dialogs;
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"message", [&] { dialogs.showMessage(QStringLiteral("File CTY_WT.DAT not found")); }},
        {"error", [&] { dialogs.showError(QStringLiteral("Disk full")); }},
        {"question", [&] { dialogs.question(QStringLiteral("Update?"), MsgKind::Confirmation, BtnYes | BtnNo, std::nullopt); }},
        {"input", [&] { dialogs.inputBox(QStringLiteral("Station"), QStringLiteral("Call"), QStringLiteral("F1ABC")); }},
    };
    for (const auto& [name, open] : cases) {
        SCOPED_TRACE(name);
        TSplashscreen splash;
        splash.showNow();
        ASSERT_TRUE(splash.isVisible());
        bool dialogShown = false;
        // Starts at the failing value, as dialogShown does, so the case cannot pass if the
        // callback never runs.
        bool splashShownMeanwhile = true;
        // Has to be queued before open(), which blocks until its dialog closes.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            dialogShown = box && box->isVisible();
            splashShownMeanwhile = splash.isVisible();
            // Rejecting the box ends its event loop and lets open() return. With no modal dialog
            // the cast gives null, and dialogShown stays false.
            if (box)
                box->reject();
        });
        open();
        EXPECT_TRUE(dialogShown);
        EXPECT_FALSE(splashShownMeanwhile);
        EXPECT_TRUE(splash.isVisible()) << "the splash window did not come back";
    }
}

} // namespace
