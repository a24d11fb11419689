// The operator's road through the real program: own summit and WWFF reference, station set-up,
// three QSOs typed in the entry line, Save, and the five files it writes read back by
// independent readers.
#include "E2eSupport.h"
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

const QString kEntry = QStringLiteral("Form2");
const QString kSetup = QStringLiteral("Form_setup_activator");

// The own summit and the summits of two other stations, valid today.
const QByteArray kSummits = "KORU Summits List (Date=01/01/2025)\r\n"
                            "SummitCode;SummitName;AltM; LOCATOR;Points;Validfrom;Validto\r\n"
                            "F/AM-001;Mont Aiguille;2087m;JN25TF;10pts;01/01/2000;31/12/2099;\r\n"
                            "G/LD-001;Scafell Pike;978m;IO84HL;10pts;01/07/2002;31/12/2099;\r\n"
                            "DM/BW-001;Feldberg;1493m;JN47AU;10pts;01/01/2000;31/12/2099;\r\n";

using Fields = std::map<QString, QString>;


std::vector<Fields> AdifRecords(const QString& path)
{
    std::vector<Fields> out;
    const QJsonObject doc = ReadWithClient(QStringLiteral("adif"), path).object();
    for (const QJsonValue& r : doc[QStringLiteral("records")].toArray()) {
        Fields f;
        const QJsonObject o = r.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            f[it.key()] = it.value().toString();
        out.push_back(f);
    }
    return out;
}

std::vector<QStringList> CsvRows(const QString& path)
{
    std::vector<QStringList> out;
    for (const QJsonValue& r : ReadWithClient(QStringLiteral("csv"), path).array()) {
        QStringList row;
        for (const QJsonValue& v : r.toArray())
            row << v.toString();
        out.push_back(row);
    }
    return out;
}

// A field's value, "(none)" when the record lacks it.
QString Value(const Fields& f, const QString& key)
{
    const auto it = f.find(key);
    return it == f.end() ? QStringLiteral("(none)") : it->second;
}

std::string Show(const Fields& f)
{
    std::string s;
    for (const auto& [k, v] : f)
        s += k.toStdString() + "=" + v.toStdString() + "; ";
    return s;
}

std::string Show(const std::vector<std::pair<QString, QSize>>& windows)
{
    std::string s;
    for (const auto& [id, size] : windows)
        s += id.toStdString() + " " + std::to_string(size.width()) + "x" + std::to_string(size.height()) + "; ";
    return s;
}

class SaveE2E : public ProgramE2ETest {
protected:
    void setMirrorText(const QString& windowName, const QString& control, const QString& text)
    {
        auto* edit = mirror.window(windowName)->findChild<QLineEdit*>(control);
        ASSERT_TRUE(edit) << control.toStdString();
        edit->setText(text);
    }
};

TEST_F(SaveE2E, ThreeTypedQsosAreSavedInTheFiveFiles)
{
    prog.write(QStringLiteral("Summits/Summits_REF.csv"), kSummits);
    mirror.write(QStringLiteral("Summits/Summits_REF.csv"), kSummits);
    p = prog.start();
    const QStringList mainWindows = prog.waitForMainWindows(*p);
    ASSERT_EQ(mainWindows.size(), 2) << "the two main windows did not show";

    // The entry window is the program's window of the entry window's size; no such window
    // means the mirror does not lay it out as the program does (fonts, style).
    const QSize entrySize = mirror.shownSize(kEntry);
    QString entry = prog.windowOfSize(*p, entrySize);
    ASSERT_FALSE(entry.isEmpty()) << "no window of " << entrySize.width() << "x" << entrySize.height()
                                  << " among " << Show(prog.windowsWithSizes(*p));

    // Setup > Station: the operator and the station callsign, typed in lower case.
    const QStringList shown = prog.visibleWindows(*p);
    ASSERT_TRUE(clickControl(entry, kEntry, QStringLiteral("Setup1")));
    const QString menu = prog.waitForNewWindow(*p, shown);
    ASSERT_FALSE(menu.isEmpty()) << "the Setup menu did not open";
    prog.keys(QStringLiteral("Down Return")); // its first item: Station
    const QString setup = prog.waitForNewWindow(*p, shown + QStringList{menu}, QStringLiteral("Setup"));
    ASSERT_FALSE(setup.isEmpty()) << "the station set-up window did not open";
    ASSERT_TRUE(clickControl(setup, kSetup, QStringLiteral("Edit_op_A")));
    prog.typeIntoWindow(setup, QStringLiteral("f4own"));
    ASSERT_TRUE(clickControl(setup, kSetup, QStringLiteral("Edit_Stn_CALLSIGN")));
    prog.typeIntoWindow(setup, QStringLiteral("f4own/p"));
    prog.keyToWindow(setup, QStringLiteral("Return")); // the default button: OK
    ASSERT_TRUE(prog.waitForWindowGone(*p, setup)) << "the station set-up window did not close";
    setMirrorText(kSetup, QStringLiteral("Edit_op_A"), QStringLiteral("F4OWN"));
    setMirrorText(kSetup, QStringLiteral("Edit_Stn_CALLSIGN"), QStringLiteral("F4OWN/P"));

    // The own summit field has had the keyboard focus since start-up; Enter takes it to the
    // entry line.
    prog.typeIntoWindow(entry, QStringLiteral("f/am-001"));
    prog.keyToWindow(entry, QStringLiteral("Return"));
    setMirrorText(kEntry, QStringLiteral("Edit_ref_KORU"), QStringLiteral("F/AM-001"));

    // The own WWFF field is no Tab stop: it is reached by the mouse. Enter goes back to the
    // entry line.
    ASSERT_TRUE(clickControl(entry, kEntry, QStringLiteral("Edit_FFF")));
    prog.typeIntoWindow(entry, QStringLiteral("fff-0001"));
    prog.keyToWindow(entry, QStringLiteral("Return"));
    setMirrorText(kEntry, QStringLiteral("Edit_FFF"), QStringLiteral("FFF-0001"));

    // Three QSOs: a summit with a sent report, a locator, a summit with a WWFF reference.
    for (const char* line : {"g4abc 57 $g/ld-001", "f4xyz !jn18eu", "dl1aa $dm/bw-001 *dlff-0001"}) {
        prog.typeIntoWindow(entry, QString::fromLatin1(line));
        prog.keyToWindow(entry, QStringLiteral("Return"));
    }

    // Save writes the files, then shows its report.
    const QStringList before = prog.visibleWindows(*p);
    ASSERT_TRUE(clickControl(entry, kEntry, QStringLiteral("SpeedButton_Save_ADIF_CSV")));
    const QString report = prog.waitForNewWindow(*p, before, QStringLiteral("TARVEK"));
    ASSERT_FALSE(report.isEmpty()) << "no save report";
    prog.keyToWindow(report, QStringLiteral("Return"));
    ASSERT_TRUE(prog.waitForWindowGone(*p, report)) << "the save report did not close";

    prog.keyToWindow(entry, QStringLiteral("alt+q"));
    ASSERT_TRUE(WaitForExit(*p)) << "Quit did not end the program";
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);

    // The ADIF files: every QSO for the activator, those with a summit of the other station
    // for the chaser. The start-up mode is a phone mode: a report not typed is 59.
    const QString dir = prog.folder();
    const std::vector<Fields> activator = AdifRecords(dir + "Files/Activator/noname.adi");
    ASSERT_EQ(activator.size(), 3u);
    const std::vector<Fields> chaser = AdifRecords(dir + "Files/Chaser/noname.adi");
    ASSERT_EQ(chaser.size(), 2u);
    const Fields own = {{"operator", "F4OWN"}, {"station_callsign", "F4OWN/P"}, {"my_gridsquare", "JN25TF"}};
    const Fields ownRefs = {{"my_koru_ref", "F/AM-001"}, {"my_sig", "WWFF"}, {"my_sig_info", "FFF-0001"}};
    const Fields qsos[] = {
        {{"call", "G4ABC"}, {"rst_sent", "57"}, {"rst_rcvd", "59"}, {"koru_ref", "G/LD-001"}, {"gridsquare", "IO84HL"},
         {"sig", "(none)"}},
        {{"call", "F4XYZ"}, {"rst_sent", "59"}, {"rst_rcvd", "59"}, {"koru_ref", "(none)"}, {"gridsquare", "JN18EU"},
         {"sig", "(none)"}},
        {{"call", "DL1AA"}, {"rst_sent", "59"}, {"rst_rcvd", "59"}, {"koru_ref", "DM/BW-001"}, {"gridsquare", "JN47AU"},
         {"sig", "WWFF"}, {"sig_info", "DLFF-0001"}}};
    const struct {
        const Fields& got;
        const Fields& qso;
        bool activatorSide;
    } records[] = {{activator[0], qsos[0], true}, {activator[1], qsos[1], true}, {activator[2], qsos[2], true},
                   {chaser[0], qsos[0], false},   {chaser[1], qsos[2], false}};
    const QRegularExpression adifDate(QStringLiteral("^20\\d{6}$"));
    for (const auto& r : records) {
        SCOPED_TRACE(Show(r.got));
        Fields want = r.qso;
        want.insert(own.begin(), own.end());
        for (const auto& [k, v] : ownRefs)
            want[k] = r.activatorSide ? v : QStringLiteral("(none)");
        for (const auto& [k, v] : want)
            EXPECT_EQ(Value(r.got, k), v) << k.toStdString();
        EXPECT_TRUE(adifDate.match(Value(r.got, "qso_date")).hasMatch());
        EXPECT_NE(Value(r.got, "distance"), QStringLiteral("(none)"));
        // One band and one mode for all: the ones the entry window showed.
        EXPECT_EQ(Value(r.got, "band"), Value(activator[0], "band"));
        EXPECT_EQ(Value(r.got, "mode"), Value(activator[0], "mode"));
    }
    QStringList dates; // of the three QSOs, "YYYYMMDD"
    for (const Fields& r : activator)
        dates << Value(r, "qso_date");

    // The CSV v2 files: "v2", the station callsign, the own summit, the date as DD/MM/YY.
    auto csvDate = [](const QString& d) { return d.mid(6, 2) + u'/' + d.mid(4, 2) + u'/' + d.mid(2, 2); };
    const QRegularExpression time(QStringLiteral("^\\d\\d:\\d\\d$"));
    const QRegularExpression bandLabel(QStringLiteral("^[0-9.]+[MG]H[zZ]$"));
    const struct {
        const char* file;
        std::vector<int> qsos; // which of the three
        QStringList refs;
    } csvFiles[] = {{"Files/Activator/noname.csv", {0, 1, 2}, {"G/LD-001", "", "DM/BW-001"}},
                    {"Files/Chaser/noname.csv", {0, 2}, {"G/LD-001", "DM/BW-001"}}};
    for (const auto& f : csvFiles) {
        SCOPED_TRACE(f.file);
        const std::vector<QStringList> rows = CsvRows(dir + f.file);
        ASSERT_EQ(rows.size(), f.qsos.size() + 1);
        EXPECT_EQ(rows[0].value(0), QStringLiteral("Signature"));
        for (size_t i = 1; i < rows.size(); ++i) {
            const QStringList& r = rows[i];
            const int q = f.qsos[i - 1];
            SCOPED_TRACE(r.join(u',').toStdString());
            ASSERT_EQ(r.size(), 10);
            EXPECT_EQ(r[0], QStringLiteral("v2"));
            EXPECT_EQ(r[1], QStringLiteral("F4OWN/P"));
            EXPECT_EQ(r[2], QStringLiteral("F/AM-001"));
            EXPECT_EQ(r[3], csvDate(dates[q]));
            EXPECT_TRUE(time.match(r[4]).hasMatch());
            EXPECT_TRUE(bandLabel.match(r[5]).hasMatch());
            EXPECT_FALSE(r[6].isEmpty());
            EXPECT_EQ(r[7], Value(qsos[q], "call"));
            EXPECT_EQ(r[8], f.refs[qsizetype(i) - 1]);
        }
    }

    // The WWFF file, named after the operator, the own WWFF reference and the first QSO's day.
    const QString& first = dates[0];
    const QString wwffName = QStringLiteral("F4OWN @ FFF-0001 ") + first.left(4) + u'-' + first.mid(4, 2) + u'-' +
                             first.mid(6, 2) + QStringLiteral(".csv");
    EXPECT_EQ(QDir(dir + "Files/WFF").entryList(QDir::Files), QStringList{wwffName});
    QFile wwff(dir + "Files/WFF/" + wwffName);
    ASSERT_TRUE(wwff.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = wwff.readAll().split('\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith("stationCall,operatorCall,reference,qsoDate,"));
    const char* hunterRefs[] = {"", "", "DLFF-0001"};
    for (int q = 0; q < 3; ++q) {
        const QList<QByteArray> v = lines[q + 1].trimmed().split(',');
        SCOPED_TRACE(lines[q + 1].toStdString());
        ASSERT_EQ(v.size(), 10);
        EXPECT_EQ(v[0], "F4OWN/P");
        EXPECT_EQ(v[1], "F4OWN");
        EXPECT_EQ(v[2], "FFF-0001");
        EXPECT_EQ(v[3], dates[q].toLatin1());
        EXPECT_EQ(v[7], Value(qsos[q], "call").toLatin1());
        EXPECT_EQ(v[8], hunterRefs[q]);
        EXPECT_EQ(v[9], "EOR");
    }
    EXPECT_EQ(lines[4], "EOF");
}

} // namespace
