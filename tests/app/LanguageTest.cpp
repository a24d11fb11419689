// The language menu of the entry window: the chosen language's texts go into every window at
// once (and into every window built later), grid headers, column chooser and time-mode label
// included; a key the new file lacks goes back to its default, and a file that cannot be used
// gives way to the language's built-in texts.
#include "support/WindowSupport.h"
#include "app/Language.h"
#include "app/Windows.h"
#include "core/windows/ColumnChooserWindow.h"
#include "core/windows/EntryWindow.h"
#include "core/windows/ExamplesWindow.h"
#include "core/windows/LogGridWindow.h"
#include "core/windows/LogTableModel.h"
#include "core/windows/StatsWindow.h"
#include "core/windows/ZoomWindow.h"
#include "online/windows/SpotWindow.h"
#include "settings/Language.h"
#include "settings/Version.h"
#include "settings/windows/ThanksWindow.h"
#include "station/windows/StationSetupWindow.h"
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QSet>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The program's windows as at start-up (the others built when first asked for), with the
// shipped language files.
struct LanguageFixture {
    TestProgram t;
    std::unique_ptr<Windows> w;

    LanguageFixture()
    {
        t.dir.copyShipped(QStringLiteral("Cfg/CTY_WT.DAT"));
        for (const char* f : {"F_F.ini", "F_EN.ini", "F_SP.ini", "F_CZ.ini", "F_CT.ini"})
            t.dir.copyShipped(QStringLiteral("Lng/") + QString::fromLatin1(f));
        w = std::make_unique<Windows>(t.prog);
    }
    TForm2& entry() { return *w->Form2; }
    QAction* item(int lng)
    {
        QAction* items[] = {entry().FR1, entry().EN1, entry().SPanish1, entry().Cseck1, entry().Portugese1,
                            entry().OTHER1};
        return items[lng - 1];
    }
    QStringList checkedItems()
    {
        QStringList out;
        for (int lng = 1; lng <= 6; ++lng)
            if (item(lng)->isChecked())
                out << item(lng)->objectName();
        return out;
    }
    QString header(int col) { return w->Form_Grille->model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString(); }
    QString box(int col) { return w->get<TForm_setup_grille>().CheckBoxes[std::size_t(col)]->text(); }
};

QString Captioned(const QString& text)
{
    return text + QStringLiteral("  Version: ") + Lire_version() + QStringLiteral(" (09/10/2025 )");
}

// A few texts of several windows, as one language sets them.
struct Shown {
    QString entryCaption, entryLabel, zoomCaption, statsCaption, setupLabel, commentBox, spotsLabel, thanksLabel;
    QString header13, box13, exampleHeader5, zoomHint, windowHint, columnsItem;
};

Shown ShownTexts(LanguageFixture& f)
{
    Windows& w = *f.w;
    return {w.Form2->windowTitle(),
            w.Form2->Label_Saisie->text(),
            w.get<TForm4>().windowTitle(),
            w.get<TForm_stats>().windowTitle(),
            w.get<TForm_setup_activator>().Label_stn->text(),
            w.get<TForm_setup_activator>().CheckBox_NOM->text(),
            w.get<TForm_Spots>().Label1->text(),
            w.get<TForm_merci>().Label1->text(),
            f.t.prog.log.cell(13, 0),
            f.box(13),
            w.get<TForm_infos>().Grille_infos->horizontalHeaderItem(5)->text(),
            w.Form2->SpeedButton_zoom->toolTip(),
            w.Form_Grille->toolTip(),
            w.Form_Grille->setupgrille1->text()};
}

void ExpectShown(const Shown& got, const Shown& want)
{
    EXPECT_EQ(got.entryCaption, want.entryCaption);
    EXPECT_EQ(got.entryLabel, want.entryLabel);
    EXPECT_EQ(got.zoomCaption, want.zoomCaption);
    EXPECT_EQ(got.statsCaption, want.statsCaption);
    EXPECT_EQ(got.setupLabel, want.setupLabel);
    EXPECT_EQ(got.commentBox, want.commentBox);
    EXPECT_EQ(got.spotsLabel, want.spotsLabel);
    EXPECT_EQ(got.thanksLabel, want.thanksLabel);
    EXPECT_EQ(got.header13, want.header13);
    EXPECT_EQ(got.box13, want.box13);
    EXPECT_EQ(got.exampleHeader5, want.exampleHeader5);
    EXPECT_EQ(got.zoomHint, want.zoomHint);
    EXPECT_EQ(got.windowHint, want.windowHint);
    EXPECT_EQ(got.columnsItem, want.columnsItem);
}

// The texts each language's file gives the windows.
Shown English()
{
    return {Captioned("TARVEK: KORU and WWFF logger"), "Quick entry", "Zoom", "Statistics", "Operator", "Name",
            "Don't forget to sign in to KORUWATCH!", "Thanks to", "Call", "Call", " His KORU",
            "Zoom window: entry in large print", "QSO log", "Columns"};
}

Shown French()
{
    return {Captioned(QString::fromUtf8("TARVEK : carnet de trafic KORU et WWFF")), "Saisie rapide", "Zoom",
            "Statistiques", QString::fromUtf8("Opérateur"), QString::fromUtf8("Prénom"),
            "N'oubliez pas de vous connecter au KORUWATCH !", QString::fromUtf8("Merci à"), "Indicatif",
            "Indicatif", " Son KORU", QString::fromUtf8("Fenêtre zoom : saisie en grands caractères"),
            "Carnet de trafic", "Colonnes"};
}

Shown Czech()
{
    return {Captioned(QString::fromUtf8("TARVEK: deník KORU a WWFF")), QString::fromUtf8("Rychlý zápis"), "Zoom",
            "Statistika", QString::fromUtf8("Operátor"), QString::fromUtf8("Jméno"),
            QString::fromUtf8("Nezapomeňte se přihlásit na KORUWATCH!"), QString::fromUtf8("Děkujeme"),
            QString::fromUtf8("Značka"), QString::fromUtf8("Značka"), " KORU prot.",
            QString::fromUtf8("Okno zoom: zápis velkým písmem"), QString::fromUtf8("Staniční deník"), "Sloupce"};
}

TEST(LanguageMenu, EachItemSetsTheTextsOfEveryWindow)
{
    LanguageFixture f;
    const struct {
        int lng;
        const char* checked;
        Shown texts;
    } cases[] = {
        {2, "EN1", English()},
        {1, "FR1", French()},
        {4, "Cseck1", Czech()},
        {4, "Cseck1", Czech()}, // the language already loaded is read again
        {6, "OTHER1", English()}, // "other" reads the English file and checks its own item
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.checked);
        f.item(c.lng)->trigger();
        EXPECT_EQ(f.t.prog.LNG, c.lng);
        EXPECT_EQ(f.checkedItems(), QStringList{c.checked});
        ExpectShown(ShownTexts(f), c.texts);
        EXPECT_EQ(f.w->Form_Grille->windowTitle(), c.texts.entryCaption);
        EXPECT_EQ(f.header(13), c.texts.header13);
    }
}

// A message box takes its text when it is shown: the next message after a switch is in the
// new language.
TEST(LanguageMenu, NextMessageInTheNewLanguage)
{
    LanguageFixture f;
    f.item(2)->trigger();
    f.entry().SpeedButton_temps_differe->click();
    f.item(3)->trigger();
    f.entry().SpeedButton_Temps_Reel->click();
    f.entry().SpeedButton_temps_differe->click();
    const QStringList shown = f.t.dialogs.texts(QStringLiteral("message"));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Deferred time: set the QSO date"))) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("Tiempo diferido: ajuste"))) << shown[1].toStdString();
}

// The refusal of a line without callsign says why in the window's language.
TEST(LanguageMenu, LineWithoutCallsignIsRefusedInTheChosenLanguage)
{
    LanguageFixture f;
    const struct {
        int item;
        const char* text;
    } cases[] = {{1, "Pas d'indicatif dans la ligne : rien n'est enregistré."},
                 {4, "Na řádku chybí značka: nic se nezapíše."}};
    for (const auto& c : cases) {
        f.t.dialogs.shown.clear();
        f.item(c.item)->trigger();
        f.entry().Edit_Saisie->setText(QStringLiteral("   "));
        f.entry().BitBtn1->click();
        EXPECT_EQ(f.t.dialogs.texts(QStringLiteral("message")), QStringList{QString::fromUtf8(c.text)});
    }
    EXPECT_EQ(f.t.prog.log.qsoCount(), 0);
}

TEST(LanguageMenu, TimeModeLabelFollowsTheModeInEitherLanguage)
{
    LanguageFixture f;
    QLabel* label = f.entry().Label_temps;
    f.item(2)->trigger();
    EXPECT_EQ(label->text(), "Real time");
    f.item(3)->trigger();
    EXPECT_EQ(label->text(), "Tiempo real");
    f.entry().SetDeferredTimeMode();
    EXPECT_EQ(label->text(), "Tiempo diferido");
    f.item(5)->trigger();
    EXPECT_EQ(label->text(), "Tempo diferido");
    f.item(1)->trigger();
    EXPECT_EQ(label->text(), QString::fromUtf8("Temps différé"));
    f.entry().SetRealTimeMode();
    EXPECT_EQ(label->text(), QString::fromUtf8("Temps réel"));
    f.item(4)->trigger();
    EXPECT_EQ(label->text(), QString::fromUtf8("Reálný čas"));
}

// A file that lacks keys: each takes its default, not the text of the language before.
// Names in small letters are found; quoted blanks stay in the grid header, not in the box.
TEST(LanguageMenu, KeysTheNewFileLacksTakeTheirDefaults)
{
    LanguageFixture f;
    f.t.dir.write(QStringLiteral("Lng/F_SP.ini"), "[form2]\r\ncaption=Registro\r\n"
                                                  "[GRILLE_LOG]\r\ncells_13=\"  Indicativo \"\r\n");
    QFile::remove(f.t.dir.path() + QStringLiteral("Lng/F_CZ.ini"));
    f.item(2)->trigger();
    ASSERT_EQ(f.header(5), "Freq");
    f.item(3)->trigger();
    EXPECT_EQ(f.entry().windowTitle(), Captioned("Registro"));
    EXPECT_EQ(f.t.prog.log.cell(13, 0), "  Indicativo ");
    EXPECT_EQ(f.box(13), "Indicativo");
    EXPECT_EQ(f.header(5), "FREQ");
    EXPECT_EQ(f.box(5), "FREQ");
    EXPECT_EQ(f.header(20), "Er??");
    EXPECT_EQ(f.header(3), "??");
    EXPECT_EQ(f.entry().Label_Saisie->text(), "??");
    EXPECT_EQ(f.w->get<TForm_infos>().windowTitle(), "Saisie rapide, exemples");
    EXPECT_EQ(f.w->get<TForm_infos>().Grille_infos->horizontalHeaderItem(0)->text(), "   Saisie");
    EXPECT_EQ(f.t.prog.msg.Msg_QTR, "??");
    EXPECT_EQ(f.t.prog.msg.er_mode, "Unknown mode");
    EXPECT_EQ(f.checkedItems(), QStringList{"SPanish1"});

    // No Czech file at all: every text takes its default, and the Czech item is checked.
    f.item(4)->trigger();
    EXPECT_EQ(f.entry().windowTitle(), Captioned("??"));
    EXPECT_EQ(f.header(13), "??");
    EXPECT_EQ(f.t.prog.msg.MSG_inputbox1, "Station Callsign");
    EXPECT_EQ(f.checkedItems(), QStringList{"Cseck1"});
}

// A language file larger than one can be is not read: the menu says so and the language's
// built-in texts stand in for its texts.
TEST(LanguageMenu, HugeFileIsSaidAndItsTextsAreBuiltIn)
{
    LanguageFixture f;
    f.item(2)->trigger();
    ASSERT_EQ(f.entry().Label_Saisie->text(), "Quick entry");
    {
        QFile huge(f.t.dir.path() + QStringLiteral("Lng/F_SP.ini"));
        ASSERT_TRUE(huge.resize(100 * 1024 * 1024));
    }
    f.item(3)->trigger();
    EXPECT_EQ(f.t.dialogs.texts(QStringLiteral("message")),
              QStringList{QStringLiteral("F_SP.ini is 100 MB, larger than the 4 MB such a file can be: it is not read. "
                                         "The program's built-in texts are used.")});
    EXPECT_EQ(f.entry().Label_Saisie->text(), QString::fromUtf8("Entrada rápida"));
    EXPECT_EQ(f.t.prog.msg.MSG_inputbox1, QString::fromUtf8("Indicativo de la estación"));
    EXPECT_EQ(f.checkedItems(), QStringList{"SPanish1"});
}

// A language file that is not text, or holds no text of the program, is said with its name, in
// its language, and every window shows the language's built-in texts: no "??" anywhere.
TEST(LanguageMenu, DamagedFileIsSaidAndTheWindowsShowTheBuiltInTexts)
{
    const struct {
        const char* name;
        int lng;
        QByteArray file;
        const char* said; // the start of the message
        Shown texts;
    } cases[] = {
        {"French, random bytes", 1, NoiseBytes(64 * 1024), "F_F.ini n'est pas un fichier texte", French()},
        {"English, no key line", 2, "TARVEK\r\n[Form2]\r\n; Caption=Log\r\n", "F_EN.ini holds no text of the program",
         English()},
        {"Czech, empty", 4, QByteArray(""), "F_CZ.ini neobsahuje", Czech()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LanguageFixture f;
        f.t.dir.write(QStringLiteral("Lng/") + LanguageFileName(c.lng), c.file);
        f.item(c.lng)->trigger();
        const QStringList said = f.t.dialogs.texts(QStringLiteral("message"));
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said[0].startsWith(QString::fromUtf8(c.said))) << said[0].toStdString();
        ExpectShown(ShownTexts(f), c.texts);
        EXPECT_EQ(f.checkedItems(), QStringList{f.item(c.lng)->objectName()});
        for (int col = 0; col < kLogColumns; ++col)
            EXPECT_NE(f.header(col), "??") << col;
        EXPECT_NE(f.t.prog.msg.Msg_QTR, "??");
    }
}

// A settings file may hold any number: it loads French.
TEST(LanguageLoader, NumberOutsideTheMenuLoadsFrench)
{
    LanguageFixture f;
    for (int lng : {0, 7, -1}) {
        f.item(2)->trigger();
        f.t.prog.LNG = lng;
        Charger_langue(f.t.prog, *f.w);
        EXPECT_EQ(f.t.prog.LNG, 1);
        EXPECT_EQ(f.checkedItems(), QStringList{"FR1"});
        EXPECT_EQ(f.entry().Label_Saisie->text(), "Saisie rapide");
    }
}

// Markup and "&" in a language file show as written.
TEST(LanguageLoader, TextsShowAsPlainText)
{
    LanguageFixture f;
    f.t.dir.write(QStringLiteral("Lng/F_EN.ini"), "[Panel4]\r\nLabel_Saisie.caption=<b>Entry</b>\r\n"
                                                  "Edit_Saisie.hint=<i>call</i> & <u>report</u>\r\n"
                                                  "[Panel5]\r\nBitBtn_nouveau_nom.caption=Save & <b>go</b>\r\n"
                                                  "[Menu]\r\nStation.Caption=R&D\r\n"
                                                  "[Form4]\r\nCaption=Zoom [*] %1\r\n");
    f.item(2)->trigger();
    QLabel* label = f.entry().Label_Saisie;
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), "<b>Entry</b>");
    QTextDocument tip;
    tip.setHtml(f.entry().Edit_Saisie->toolTip());
    EXPECT_EQ(tip.toPlainText(), "<i>call</i> & <u>report</u>");
    EXPECT_EQ(f.entry().BitBtn_nouveau_nom->text(), "Save && <b>go</b>");
    EXPECT_EQ(f.entry().Station->text(), "R&&D");
    EXPECT_EQ(f.w->get<TForm4>().windowTitle(), "Zoom [*][*] %1");
}

// Every key that names a control has its place, and every place names a key of the table.
TEST(LanguageLoader, EveryWindowKeyHasItsTarget)
{
    QSet<QString> targets;
    for (const auto& [section, key] : LanguageWindowKeys()) {
        EXPECT_GE(LanguageKeyIndex(section, key), 0) << section.toStdString() << "/" << key.toStdString();
        targets.insert(section + u'/' + key);
    }
    for (const LanguageKey& k : LanguageKeyTable()) {
        if (!k.message) {
            EXPECT_TRUE(targets.contains(k.section + u'/' + k.key)) << k.section.toStdString() << "/" << k.key.toStdString();
        }
    }
}

} // namespace
