// The entry window's own-reference fields offscreen: the summit label, the own locator, the
// distance boxes, and when the field may be left.
#include "support/WindowSupport.h"
#include "app/Windows.h"
#include "core/windows/EntryWindow.h"
#include "platform/Errors.h"
#include "station/windows/StationSetupWindow.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Feeds references to the entry window's own-reference field and checks what follows: the summit
// label's text and colour, the own locator in the set-up window, the distance boxes and where the
// focus goes. Each Window writes these rows to its test folder, sets the clock and only then
// creates the windows. Text enters through setText or key events, and results are read back from
// the widgets, the entry record, and the recorded dialogs and sounds. The rows cover a valid
// summit, one that ends on 31/05/2026, one whose end is no date, and one that shares the other
// station's locator.
const QByteArray kFile = "KORU Summits List (Date=06/11/2026)\r\n"
                         "SummitCode;SummitName;AltM; LOCATOR;Points;Validfrom;Validto\r\n"
                         "G/LD-001;Scafell Pike;978m;IO84HL;10pts;01/07/2002;31/12/2099;\r\n"
                         "G/LD-003;Ends Today;931m;IO84IK;10pts;01/07/2002;31/05/2026;\r\n"
                         "G/LD-004;Bad Date;100m;IO84CC;1pts;02/02/2002;someday;\r\n"
                         "F/AB-001;Same As His;100m;JN18EU;1pts;02/02/2002;31/12/2099;\r\n";

// Shown when the look-up finds nothing. An expired summit is a different case: its line stays
// visible behind the prefix "{Error= not valid} ".
const QString kNotValid = QStringLiteral("REF not valid");

// The member order matters: windows is built from t.prog and declared after t, so it is destroyed
// first. setup and form are borrowed from windows and must not be used once it is gone.
struct Window {
    TestProgram t;
    std::unique_ptr<::Windows> windows;
    TForm_setup_activator* setup = nullptr;
    TForm2* form = nullptr;
    // The starting date, 20 May 2026, lies before the end of G/LD-003, so that summit counts as
    // valid until a test moves the clock. Passing false leaves the summit file out.
    explicit Window(bool withFile = true)
    {
        if (withFile)
            t.dir.write(QStringLiteral("Summits/Summits_REF.csv"), kFile);
        setToday(QDate(2026, 5, 20));
        windows = std::make_unique<::Windows>(t.prog);
        setup = &windows->get<TForm_setup_activator>();
        form = &windows->get<TForm2>();
    }
    // Works after the windows exist too, because the tests below see the new date at the next
    // change of the field.
    void setToday(const QDate& d) { t.clock.utc = QDateTime(d, QTime(12, 0), Qt::UTC); }
    // Needed before any check of focusWidget(), since focus is only reported for an active window.
    // A failing ASSERT_TRUE returns from this helper alone; the calling test goes on with the
    // failure recorded.
    void showActive()
    {
        form->show();
        QApplication::setActiveWindow(form);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    QColor labelColour() const { return form->Label_sommet->palette().color(QPalette::WindowText); }
    // No separator is added here, so path() has to end with one. The sounds are compared by this
    // full path.
    QString errorSound() const { return t.dir.path() + QStringLiteral("Er_REF.wav"); }
};

TEST(EntryOwnRef, ValidSummitShowsItsLineInBlueAndBecomesTheOwnLocator)
{
    Window w;
    w.form->Edit_ref_KORU->setText(QStringLiteral("G/LD-001"));
    // The label is the file's row with each ";" replaced by " - ". The row ends in ";", which is
    // why the text ends in " - " as well.
    EXPECT_EQ(w.form->Label_sommet->text(),
              QStringLiteral("G/LD-001 - Scafell Pike - 978m - IO84HL - 10pts - 01/07/2002 - 31/12/2099 - "));
    EXPECT_EQ(w.labelColour(), QColor(0, 0, 255));
    EXPECT_EQ(w.setup->Edit_monloc->text(), QStringLiteral("IO84HL"));
    EXPECT_EQ(w.form->Label_Locator->text(), QStringLiteral("IO84HL"));
}

TEST(EntryOwnRef, ValidUntilTheEndOfItsValidToDay)
{
    struct Case {
        QDate today;
        bool expired;
    };
    // The end date is inclusive: with Validto 31/05/2026 the summit is still good on 31 May and
    // expired on 1 June.
    for (const Case& c : {Case{QDate(2026, 5, 31), false}, Case{QDate(2026, 6, 1), true}}) {
        Window w;
        w.setToday(c.today);
        w.form->Edit_ref_KORU->setText(QStringLiteral("G/LD-003"));
        const QString line = QStringLiteral("G/LD-003 - Ends Today - 931m - IO84IK - 10pts - 01/07/2002 - 31/05/2026 - ");
        if (c.expired) {
            EXPECT_EQ(w.form->Label_sommet->text(), QStringLiteral("{Error= not valid} ") + line);
            EXPECT_EQ(w.labelColour(), QColor(255, 0, 0));
        } else {
            EXPECT_EQ(w.form->Label_sommet->text(), line) << c.today.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(w.labelColour(), QColor(0, 0, 255));
        }
    }
}

TEST(EntryOwnRef, TypedLowerCaseIsUpperCasedAndFound)
{
    Window w;
    // Key events take the path of real typing, with a look-up at each change. The locator is right
    // only if the capitals are in place when the last key is looked up.
    QTest::keyClicks(w.form->Edit_ref_KORU, QStringLiteral("g/ld-001"));
    EXPECT_EQ(w.form->Edit_ref_KORU->text(), QStringLiteral("G/LD-001"));
    EXPECT_EQ(w.setup->Edit_monloc->text(), QStringLiteral("IO84HL"));
    QTest::keyClicks(w.form->Edit_FFF, QStringLiteral("ff-0123"));
    EXPECT_EQ(w.form->Edit_FFF->text(), QStringLiteral("FF-0123"));
}

// Every field that forces upper case changes the ASCII letters only: a letter whose capital
// the 8-bit files cannot hold (µ) or that they hold as another character (é) stays as typed.
TEST(EntryOwnRef, UpperCaseFieldsChangeAsciiLettersOnly)
{
    Window w;
    QComboBox* tagCombo = w.setup->ComboBox_TAG_WFF;
    // The combo box has no text() in common with the line edits, so each row carries its own
    // reader. The lambdas capture locals by reference and must not outlive this test.
    const struct {
        const char* name;
        QWidget* field;
        std::function<QString()> text;
    } fields[] = {
        {"own summit reference", w.form->Edit_ref_KORU, [&] { return w.form->Edit_ref_KORU->text(); }},
        {"own WWFF reference", w.form->Edit_FFF, [&] { return w.form->Edit_FFF->text(); }},
        {"set-up operator", w.setup->Edit_op_A, [&] { return w.setup->Edit_op_A->text(); }},
        {"set-up station callsign", w.setup->Edit_Stn_CALLSIGN, [&] { return w.setup->Edit_Stn_CALLSIGN->text(); }},
        {"set-up locator", w.setup->Edit_monloc, [&] { return w.setup->Edit_monloc->text(); }},
        {"set-up tag", tagCombo, [&] { return tagCombo->currentText(); }},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        // A field may start with a text of its own, and the comparison below is with the whole
        // content, so each one is emptied first.
        if (auto* edit = qobject_cast<QLineEdit*>(f.field))
            edit->clear();
        else
            tagCombo->setEditText(QString());
        // An editable combo box takes its typing in an inner line edit, so the keys go there while
        // the result is read from the combo box.
        QWidget* target = tagCombo == f.field ? tagCombo->lineEdit() : f.field;
        TypeText(target, QString::fromUtf8("ff-µé0z"));
        EXPECT_EQ(f.text(), QString::fromUtf8("FF-µé0Z"));
    }
    // The entry line turns a typed "µ" into "*" before it upper-cases.
    TypeText(w.form->Edit_Saisie, QString::fromUtf8("f4é µa"));
    // The order shows in the result: "µ" is already "*" when the capitals are made, "é" stays, and
    // "f" and "a" become "F" and "A".
    EXPECT_EQ(w.form->Edit_Saisie->text(), QString::fromUtf8("F4é *A"));
}

TEST(EntryOwnRef, NotFoundShowsRefNotValidAndEmptiesTheDistanceBoxes)
{
    struct Case {
        const char* text;
        bool withFile;
    };
    // A padded reference is not found by the own-reference look-up; without a file nothing is.
    for (const Case& c : {Case{"G/LD-999", true}, Case{" G/LD-001", true}, Case{"GLD001", true}, Case{"G/LD-001", false}}) {
        Window w(c.withFile);
        // The locator and both boxes get known texts first. Otherwise a box that was emptied could
        // not be told from one never filled, nor a kept locator from one never set.
        w.setup->Edit_monloc->setText(QStringLiteral("JO22AA"));
        w.form->Edit_QRB->setText(QStringLiteral("12 km"));
        w.form->Edit_QTF->setText(QStringLiteral("90°"));
        const QColor before = w.labelColour();
        w.form->Edit_ref_KORU->setText(QLatin1String(c.text));
        EXPECT_EQ(w.form->Label_sommet->text(), kNotValid) << c.text;
        // A reference that is not found leaves the label's colour alone, unlike an expired one,
        // which turns it red.
        EXPECT_EQ(w.labelColour(), before) << c.text;
        EXPECT_EQ(w.form->Edit_QRB->text(), QString()) << c.text;
        EXPECT_EQ(w.form->Edit_QTF->text(), QString()) << c.text;
        EXPECT_EQ(w.setup->Edit_monloc->text(), QStringLiteral("JO22AA")) << c.text;
    }
}

TEST(EntryOwnRef, DistanceAndBearingToTheOtherStation)
{
    Window w;
    // Lower case on purpose in the check: further down, "jn18eu" has to count as equal to the
    // file's "JN18EU".
    w.t.prog.entry.EntryHisLocator = QStringLiteral("jn18eu");
    w.form->Edit_ref_KORU->setText(QStringLiteral("G/LD-001"));
    EXPECT_FALSE(w.t.prog.entry.EntryQRB.isEmpty());
    EXPECT_TRUE(w.t.prog.entry.EntryQRB.endsWith(QStringLiteral(" km")));
    EXPECT_EQ(w.form->Edit_QRB->text(), w.t.prog.entry.EntryQRB);
    // The record holds the bare bearing and the box adds the degree sign, whereas the distance
    // carries its " km" in both places.
    EXPECT_EQ(w.form->Edit_QTF->text(), w.t.prog.entry.EntryQTF + QStringLiteral("°"));

    // The summit's locator equals his: empty results, the boxes keep their texts.
    const QString qrb = w.form->Edit_QRB->text(), qtf = w.form->Edit_QTF->text();
    w.form->Edit_ref_KORU->setText(QStringLiteral("F/AB-001"));
    EXPECT_EQ(w.t.prog.entry.EntryQRB, QString());
    EXPECT_EQ(w.form->Edit_QRB->text(), qrb);
    EXPECT_EQ(w.form->Edit_QTF->text(), qtf);

    // No locator of the other station: the boxes are emptied.
    w.t.prog.entry.EntryHisLocator.clear();
    // The reference must differ from the one before, because QLineEdit sends no textChanged when
    // the same text is set again.
    w.form->Edit_ref_KORU->setText(QStringLiteral("G/LD-001"));
    EXPECT_EQ(w.form->Edit_QRB->text(), QString());
    EXPECT_EQ(w.form->Edit_QTF->text(), QString());
}

TEST(EntryOwnRef, ValidToThatIsNoDateIsReportedAndDoesNotHoldTheField)
{
    Window w;
    w.showActive();
    w.form->Edit_ref_KORU->setFocus();
    // The conversion error reaches the error box instead of crossing the signal code.
    EXPECT_NO_THROW(w.form->Edit_ref_KORU->setText(QStringLiteral("G/LD-004")));
    EXPECT_EQ(w.t.dialogs.texts("error").size(), 1);
    // Empty, not "REF not valid": the failed date conversion stops the handling after the locator
    // is taken but before a summit line is shown. The field can then be left, as the focus check
    // below shows.
    EXPECT_EQ(w.form->Label_sommet->text(), QString());
    EXPECT_EQ(w.setup->Edit_monloc->text(), QStringLiteral("IO84CC")); // already taken
    w.form->Edit_Saisie->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), w.form->Edit_Saisie);
    // The field still works.
    w.form->Edit_ref_KORU->setText(QStringLiteral("G/LD-001"));
    EXPECT_EQ(w.setup->Edit_monloc->text(), QStringLiteral("IO84HL"));
}

// Enter and focus changes in the own-reference field, by what the field holds.
TEST(EntryOwnRef, FieldIsLeftOnlyWithAValidReferenceOrEmpty)
{
    struct Case {
        const char* text;
        bool mayLeave;
    };
    // "G/LD-0" is the beginning of real references but not one itself, so a half-typed reference
    // holds the focus just like an unknown one.
    for (const Case& c : {Case{"G/LD-001", true}, Case{"", true}, Case{"G/LD-999", false}, Case{"G/LD-0", false}}) {
        SCOPED_TRACE(c.text);
        Window w;
        w.showActive();
        w.form->Edit_Saisie->setText(QStringLiteral("F5ABC 59"));
        // Starting at 0 makes the later check meaningful: the cursor can stand at 8, the length of
        // "F5ABC 59", only if Enter moved it to the end.
        w.form->Edit_Saisie->setCursorPosition(0);
        w.form->Edit_ref_KORU->setFocus();
        // Without this step the empty case could set "" on a field that is already empty, which is
        // no change and would start no look-up.
        w.form->Edit_ref_KORU->setText(QStringLiteral("X")); // a change: the label now says "REF not valid"
        w.form->Edit_ref_KORU->setText(QLatin1String(c.text));

        // Enter.
        QTest::keyClick(w.form->Edit_ref_KORU, Qt::Key_Return);
        if (c.mayLeave) {
            EXPECT_EQ(QApplication::focusWidget(), w.form->Edit_Saisie);
            EXPECT_EQ(w.form->Edit_Saisie->cursorPosition(), 8);
            EXPECT_TRUE(w.t.sound.played.isEmpty());
        } else {
            EXPECT_EQ(QApplication::focusWidget(), w.form->Edit_ref_KORU);
            EXPECT_EQ(w.form->Edit_ref_KORU->cursorPosition(), int(qstrlen(c.text)));
            EXPECT_EQ(w.t.sound.played, QStringList{w.errorSound()});
        }
        EXPECT_EQ(w.form->Edit_ref_KORU->text(), QLatin1String(c.text)); // Enter inserts nothing

        // Leaving by another control.
        w.t.sound.played.clear();
        w.form->Edit_ref_KORU->setFocus();
        // A refused exit must put the cursor back at the end of the text, so it is first moved
        // away from there.
        w.form->Edit_ref_KORU->setCursorPosition(0);
        w.form->BitBtn1->setFocus(Qt::MouseFocusReason);
        if (c.mayLeave) {
            EXPECT_EQ(QApplication::focusWidget(), w.form->BitBtn1);
            EXPECT_TRUE(w.t.sound.played.isEmpty());
        } else {
            EXPECT_EQ(QApplication::focusWidget(), w.form->Edit_ref_KORU);
            EXPECT_EQ(w.form->Edit_ref_KORU->cursorPosition(), int(qstrlen(c.text)));
            EXPECT_EQ(w.t.sound.played, QStringList{w.errorSound()});
        }
    }
}

TEST(EntryOwnRef, UntouchedFieldCanBeLeftWithoutASummitFile)
{
    Window w(false);
    w.showActive();
    // The label still has its initial text, not "REF not valid", so a field nobody changed does
    // not trap the focus even though no reference could be found.
    EXPECT_EQ(w.form->Label_sommet->text(), QStringLiteral("Summit"));
    w.form->Edit_ref_KORU->setFocus();
    w.form->Edit_Saisie->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), w.form->Edit_Saisie);
    EXPECT_TRUE(w.t.sound.played.isEmpty());
}

TEST(EntryOwnRef, EnterInTheOwnWWFFFieldGoesToTheEntryLine)
{
    Window w;
    w.showActive();
    w.form->Edit_Saisie->setText(QStringLiteral("G4ABC"));
    w.form->Edit_Saisie->setCursorPosition(0);
    w.form->Edit_FFF->setFocus();
    QTest::keyClicks(w.form->Edit_FFF, QStringLiteral("gff-0001"));
    QTest::keyClick(w.form->Edit_FFF, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.form->Edit_Saisie);
    // The cursor moves from 0 to 5, the length of "G4ABC". This field accepts the reference
    // without any summit look-up.
    EXPECT_EQ(w.form->Edit_Saisie->cursorPosition(), 5);
    EXPECT_EQ(w.form->Edit_FFF->text(), QStringLiteral("GFF-0001"));
}

// The own-reference field and the summit label keep their places and widths while the label
// changes with every key: "REF not valid", a summit line, an expired summit's longer line.
TEST(EntryOwnRef, FieldAndLabelKeepTheirGeometryWhileTyping)
{
    Window w;
    // By this date G/LD-003 has expired, which gives the longest label text through the added
    // prefix.
    w.setToday(QDate(2026, 7, 1));
    w.showActive();
    TForm2& f = *w.form;
    f.Edit_ref_KORU->setFocus();
    // Pending layout work has to finish before the reference rectangles are taken, or a late first
    // layout would look like movement.
    QApplication::processEvents();
    const QRect field = f.Edit_ref_KORU->geometry();
    const QRect label = f.Label_sommet->geometry();
    const QRect wwff = f.Edit_FFF->geometry();
    QStringList texts;
    for (const QString& ref : {QStringLiteral("G/LD-001"), QStringLiteral("G/LD-003")}) {
        f.Edit_ref_KORU->clear();
        for (const QChar ch : ref) {
            QTest::keyClick(f.Edit_ref_KORU, ch.toLatin1());
            // A new label text only asks for a new layout. The events must run after each key for
            // a shift to become visible to the checks below.
            QApplication::processEvents();
            texts << f.Label_sommet->text();
            const std::string at = f.Edit_ref_KORU->text().toStdString();
            EXPECT_EQ(f.Edit_ref_KORU->geometry(), field) << at;
            EXPECT_EQ(f.Label_sommet->geometry(), label) << at;
            EXPECT_EQ(f.Edit_FFF->geometry(), wwff) << at;
        }
    }
    // The keys did change the label: short and long texts were both shown.
    EXPECT_TRUE(texts.contains(kNotValid));
    // The last entry belongs to the complete G/LD-003, so the long text was on screen when the
    // geometry was last compared.
    EXPECT_TRUE(texts.last().startsWith(QStringLiteral("{Error= not valid} G/LD-003")));
}

} // namespace
