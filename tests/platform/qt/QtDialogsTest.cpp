// The program's dialogs show their texts (language texts, data) as written, never as markup.
#include "support/WindowSupport.h"
#include "platform/qt/QtDialogs.h"
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Opens the real modal dialogs and acts on them from inside. Each dialog call blocks until its
// dialog closes, so a zero timer is started first and fires in the dialog's own event loop. There
// it inspects the labels and closes the box, or presses Return. Starting the timer after the call
// would leave the test waiting.
TEST(QtDialogs, TextsShowAsPlainText)
{
    QtDialogs dialogs;
    // Shown as rich text, the tags would vanish and &amp; would become a plain ampersand.
    const QString text = QStringLiteral("<b>F4XYZ</b> &amp; <i>report</i>");
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"message", [&] { dialogs.showMessage(text); }},
        {"error", [&] { dialogs.showError(text); }},
        {"question", [&] { dialogs.question(text, MsgKind::Confirmation, BtnYes | BtnNo, std::nullopt); }},
        {"input", [&] { dialogs.inputBox(QStringLiteral("Station"), text, QStringLiteral("F1ABC")); }},
    };
    for (const auto& [name, open] : cases) {
        SCOPED_TRACE(name);
        int found = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (const QLabel* label : box->findChildren<QLabel*>()) {
                // A dialog may hold other labels; only one carrying the whole text unchanged
                // counts.
                if (label->text() != text)
                    continue;
                ++found;
                EXPECT_EQ(label->textFormat(), Qt::PlainText);
            }
            // Ends the modal loop, so that open() below returns.
            box->reject();
        });
        open();
        EXPECT_EQ(found, 1);
    }
}

// The Enter key gives a question's default answer: the one asked for, else the first button.
TEST(QtDialogs, EnterGivesTheQuestionsDefaultAnswer)
{
    QtDialogs dialogs;
    // BtnNone asks for no default, and the answer is then Yes, the first button.
    const struct {
        DlgButton asked;
        DlgButton answer;
    } cases[] = {{BtnNo, BtnNo}, {BtnYes, BtnYes}, {BtnNone, BtnYes}};
    for (const auto& c : cases) {
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(dialogs.question(QStringLiteral("Close anyway?"), MsgKind::Warning, BtnYes | BtnNo, std::nullopt,
                                   c.asked),
                  c.answer)
            << c.asked;
    }
}

} // namespace
