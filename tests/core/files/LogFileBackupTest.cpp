// A run of the program never replaces a log file of an earlier run that still holds QSOs: the
// old file is kept beside it as <name>.<modification time>.bak first. Also the log name's
// length limit, which keeps every log file name within what the file system takes.
#include "support/TestSupport.h"
#include "core/files/AdifExport.h"
#include "core/files/CsvExport.h"
#include "core/files/Export.h"
#include "core/files/WorkFile.h"
#include "platform/Errors.h"
#include "platform/OwnFiles.h"
#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

namespace C = TLogColumn;

// Every backup name expected below comes from this time: 20261217-061530. It is local time in
// whole seconds.
const QDateTime kOldTime(QDate(2026, 12, 17), QTime(6, 15, 30));

// The QSO carries both summits and an own WWFF reference, so it belongs in each of the activator,
// chaser and WWFF exports.
std::vector<std::pair<int, QString>> Qso(const QString& call)
{
    return {{C::His_Call, call},        {C::date, "05/03/2025"}, {C::time, "14:07"},
            {C::band, "20M"},           {C::mode, "CW"},         {C::MY_KORU_REF, "F/AB-123"},
            {C::His_KORU_REF, "G/LD-001"}, {C::MY_WFF, "FFF-0001"}};
}

// Writes a file below the program folder as an earlier run left it, dated kOldTime.
void EarlierFile(const TestProgram& t, const QString& rel, const QByteArray& bytes)
{
    QFile f(t.dir.write(rel, bytes));
    // ReadWrite keeps the bytes just written, where WriteOnly alone would empty the file. The file
    // has to be open for setFileTime to work, and nothing is written afterwards that would move
    // the time again.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(kOldTime, QFileDevice::FileModificationTime));
}

// Folders are not listed, so a folder that occupies a backup name does not appear among the files
// found.
QStringList FilesIn(const TestProgram& t, const QString& rel)
{
    return QDir(t.dir.path() + rel).entryList(QDir::Files, QDir::Name);
}

// Encodes the log of a separate program, so the log under test stays untouched. The same calls
// give the same bytes, which lets tests compare against a second call.
QByteArray WorkFileOf(std::initializer_list<const char*> calls)
{
    TestProgram other;
    for (const char* c : calls)
        other.addQso(Qso(QString::fromLatin1(c)));
    return EncodeWorkFile(other.prog.log, QStringLiteral("5"));
}

TEST(LogFileBackup, WhatCountsAsHoldingAQso)
{
    TestProgram t;
    AdifRecordWriter writer(StationSetup{}, 0, [](const QString&) { return CountryValues{}; });
    const QByteArray header = AdifHeader("1.0", "09/10/2025 ", kOldTime, "F4XYZ");
    const QByteArray emptyAdif = AdifFile(t.prog.log, ExportSide::Activator, header, writer);
    const QByteArray emptyV2 = CsvV2File(t.prog.log, ExportSide::Activator, StationSetup{}, t.prog.bandMode.ModeTable);
    const QByteArray emptyWwff = WwffFile(t.prog.log);
    // The header-only forms above must be made before this line, since both sets come from the
    // same log.
    t.addQso(Qso("DL1ABC"));
    const QByteArray fullAdif = AdifFile(t.prog.log, ExportSide::Activator, header, writer);
    const QByteArray fullV2 = CsvV2File(t.prog.log, ExportSide::Activator, StationSetup{}, t.prog.bandMode.ModeTable);
    const QByteArray fullWwff = WwffFile(t.prog.log);

    // Bytes in doubt count as holding a QSO: a work file cut at 400 bytes does, though its log was
    // empty, while a file of no bytes does not. In ADIF an <EOR> before <EOH> does not count, but
    // one in a file without <EOH> does. The WWFF closing line is no QSO, and a lone CR must end a
    // line, or header and row would run together as one line.
    const struct {
        const char* name;
        std::function<bool(const QByteArray&)> holds;
        QByteArray bytes;
        bool expected;
    } cases[] = {
        {"work file of a new log", WorkFileHoldsQso, WorkFileOf({}), false},
        {"work file with a QSO", WorkFileHoldsQso, WorkFileOf({"DL1ABC"}), true},
        {"work file of no bytes", WorkFileHoldsQso, QByteArray(), false},
        {"work file cut inside a record", WorkFileHoldsQso, WorkFileOf({}).left(400), true},
        {"ADIF header only", AdifHoldsQso, emptyAdif, false},
        {"ADIF with a record", AdifHoldsQso, fullAdif, true},
        {"ADIF record in lower case", AdifHoldsQso, "x <eoh>\r\n<call:3>abc <eor>\r\n", true},
        {"ADIF without header", AdifHoldsQso, "<CALL:3>ABC<EOR>", true},
        {"ADIF <EOR> only in the header", AdifHoldsQso, "made by <EOR> writer\r\n<EOH>\r\n\r\n", false},
        {"CSV v2 header only", CsvHoldsQso, emptyV2, false},
        {"CSV v2 with a row", CsvHoldsQso, fullV2, true},
        {"CSV without header line", CsvHoldsQso, "v2,F4XYZ,F/AB-123,05/03/25,14:07,14MHz,CW,DL1ABC,,\r\n", true},
        {"CSV of blank lines", CsvHoldsQso, "\r\n\r\n", false},
        {"WWFF header and EOF", CsvHoldsQso, emptyWwff, false},
        {"WWFF with a row", CsvHoldsQso, fullWwff, true},
        {"CSV with CR line ends", CsvHoldsQso, QByteArray(fullV2).replace("\r\n", "\r"), true},
    };
    // The predicates see bytes only, never a path or a time, so the table needs no files on disk.
    for (const auto& c : cases)
        EXPECT_EQ(c.holds(c.bytes), c.expected) << c.name;
}

// The work file's road through every case: what stands at its path before the save, and what
// the save leaves.
TEST(LogFileBackup, WorkFileReplaceTable)
{
    // The first backup name has no number; when it is taken the next ones end in -2 and -3.
    const QString bak = QStringLiteral("noname.wrk.20261217-061530.bak");
    const QString bak2 = QStringLiteral("noname.wrk.20261217-061530-2.bak");
    const QString bak3 = QStringLiteral("noname.wrk.20261217-061530-3.bak");
    const QByteArray earlier = WorkFileOf({"G4OLD", "G4OLDER"});
    const QByteArray otherBackup = WorkFileOf({"G4OTHER"});
    // The before step prepares the folder and may change the log too, which already holds DL1ABC.
    // An empty keptAs means that no copy of the old file is expected.
    const struct {
        const char* name;
        std::function<void(TestProgram&)> before;
        QStringList backups; // the backups in Files/ after the save
        QString keptAs;      // the backup that holds the old file, if one does
    } cases[] = {
        {"no file", [](TestProgram&) {}, {}, {}},
        {"written in this run",
         [](TestProgram& t) {
             SaveWorkFile(t.prog);
             QFile f(WorkFilePath(t.prog));
             // Dating the file back after this run's own save shows that age alone does not make
             // it an earlier run's file: no backup is expected.
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.setFileTime(kOldTime, QFileDevice::FileModificationTime));
         },
         {}, {}},
        {"loaded in this run",
         [&](TestProgram& t) {
             EarlierFile(t, "Files/noname.wrk", earlier);
             // Loading makes the file this run's own. Its QSOs are now in the log, so the save may
             // replace it without a backup despite its old time.
             ApplyWorkFile(t.prog, ReadWorkFile(WorkFilePath(t.prog)), WorkFilePath(t.prog));
             t.addQso(Qso("DL1NEW"));
         },
         {}, {}},
        {"earlier run with QSOs", [&](TestProgram& t) { EarlierFile(t, "Files/noname.wrk", earlier); }, {bak}, bak},
        {"earlier run without QSO",
         [](TestProgram& t) { EarlierFile(t, "Files/noname.wrk", WorkFileOf({})); }, {}, {}},
        // A log restored from its backup with its time kept (cp -p, a file manager, unzip).
        {"earlier run restored from its backup",
         [&](TestProgram& t) {
             EarlierFile(t, "Files/noname.wrk", earlier);
             // The backup name is taken, but by the same bytes, so the old file is already kept
             // and no -2 copy may appear.
             EarlierFile(t, "Files/" + bak, earlier);
         },
         {bak}, bak},
        {"earlier run, backup name taken by another file",
         [&](TestProgram& t) {
             EarlierFile(t, "Files/noname.wrk", earlier);
             // Here the name is taken by different bytes, which must survive, so the old file goes
             // to the -2 name.
             EarlierFile(t, "Files/" + bak, otherBackup);
         },
         {bak2, bak}, bak2},
        {"earlier run, backup name taken by a folder and the second by another file",
         [&](TestProgram& t) {
             EarlierFile(t, "Files/noname.wrk", earlier);
             // A folder blocks a name as a file does. With -2 taken as well, the old file must end
             // up under -3.
             ASSERT_TRUE(QDir().mkpath(t.dir.path() + "Files/" + bak));
             EarlierFile(t, "Files/" + bak2, otherBackup);
         },
         {bak2, bak3}, bak3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        t.addQso(Qso("DL1ABC"));
        c.before(t);
        // Read before the save, which replaces the file. The existence check covers the case that
        // starts without one.
        const QByteArray old = QFile::exists(WorkFilePath(t.prog)) ? t.dir.read("Files/noname.wrk") : QByteArray();

        SaveWorkFile(t.prog);
        EXPECT_EQ(t.dir.read("Files/noname.wrk"), EncodeWorkFile(t.prog.log, t.prog.station.value().Power));
        QStringList expected = QStringList{"noname.wrk"} + c.backups;
        QStringList found = FilesIn(t, "Files");
        // Both lists are sorted the same way, so the order in the table does not matter. By
        // character code -2.bak comes before .bak, because a hyphen sorts before a dot.
        expected.sort();
        found.sort();
        EXPECT_EQ(found, expected);
        if (!c.keptAs.isEmpty()) {
            EXPECT_EQ(t.dir.read("Files/" + c.keptAs), old);
        }
        for (const QString& b : c.backups)
            if (b != c.keptAs) {
                EXPECT_EQ(t.dir.read("Files/" + b), otherBackup) << b.toStdString(); // never replaced
            }

        // From now on the file is this run's own: later saves replace it without a backup.
        t.addQso(Qso("DL2XYZ"));
        SaveWorkFile(t.prog);
        // Had the save taken its own file for a foreign one, it would have left another backup and
        // the count would have grown.
        EXPECT_EQ(FilesIn(t, "Files").size(), found.size());
    }
}

// The exports of two runs saved within one second: the second run finds the backup name of
// its files taken, and the save goes on.
TEST(LogFileBackup, ExportGoesOnWhenTheBackupNameIsTaken)
{
    // The WWFF file is left out because this test sets no own reference in the export inputs.
    const QStringList files = {"Files/Activator/noname.adi", "Files/Chaser/noname.adi", "Files/Activator/noname.csv",
                               "Files/Chaser/noname.csv"};
    for (bool sameBytes : {true, false}) {
        SCOPED_TRACE(sameBytes ? "backup of the same bytes" : "backup of other bytes");
        ExportInputs in;
        in.country = [](const QString&) { return CountryValues{}; };
        // The earlier run works in its own folder. Its files are then copied into the folder of
        // the run under test and dated kOldTime, which fixes the backup name that the export will
        // ask for first.
        TestProgram earlier;
        earlier.addQso(Qso("G4OLD"));
        earlier.prog.flags.Analyse_faite = true;
        earlier.prog.flags.AppClosing = true;
        ExportLog(earlier.prog, in);

        TestProgram t;
        t.prog.flags.Analyse_faite = true;
        t.prog.flags.AppClosing = true;
        t.addQso(Qso("DL1ABC"));
        for (const QString& rel : files) {
            EarlierFile(t, rel, earlier.dir.read(rel));
            // Occupies that first name in advance, once with the very bytes to be kept and once
            // with others.
            EarlierFile(t, rel + QStringLiteral(".20261217-061530.bak"),
                        sameBytes ? earlier.dir.read(rel) : QByteArray("an earlier backup\r\n"));
        }

        ASSERT_EQ(ExportLog(t.prog, in), ExportOutcome::Complete);
        for (const QString& rel : files) {
            SCOPED_TRACE(rel.toStdString());
            // Splits the path at its last slash: Files/Activator/noname.adi gives the folder
            // Files/Activator and the name noname.adi.
            const QString folder = rel.section(u'/', 0, -2);
            const QString name = rel.section(u'/', -1);
            EXPECT_TRUE(t.dir.read(rel).contains("DL1ABC"));
            const QString second = name + QStringLiteral(".20261217-061530-2.bak");
            // The -2 copy may exist only if the first backup holds other bytes; with equal bytes
            // the old file is already kept.
            EXPECT_EQ(FilesIn(t, folder).contains(second), !sameBytes);
            EXPECT_EQ(t.dir.read(rel + QStringLiteral(".20261217-061530.bak")),
                      sameBytes ? earlier.dir.read(rel) : QByteArray("an earlier backup\r\n"));
            if (!sameBytes) {
                EXPECT_EQ(t.dir.read(folder + u'/' + second), earlier.dir.read(rel));
            }
        }
    }
}

// Every export file (both ADIF files, both CSV v2 files, the WWFF file) of an earlier run that
// holds QSOs is kept; header-only ones are replaced without a pile of backups.
TEST(LogFileBackup, ExportFilesOfAnEarlierRun)
{
    // The name joins the operator, the own WWFF reference and the QSO's date, 05/03/2025 turned
    // round. Both runs use the same three values, so the second export meets the file of the
    // first; a change to Qso or to the inputs below must be matched here.
    const QString wwff = QStringLiteral("Files/WFF/F4XYZ @ FFF-0001 2025-03-05.csv");
    const QStringList files = {"Files/Activator/noname.adi", "Files/Chaser/noname.adi", "Files/Activator/noname.csv",
                               "Files/Chaser/noname.csv", wwff};
    for (bool earlierHeldQsos : {true, false}) {
        SCOPED_TRACE(earlierHeldQsos ? "earlier files with QSOs" : "earlier header-only files");
        TestProgram t;
        t.prog.flags.Analyse_faite = true;
        t.addQso(Qso("DL1ABC"));
        ExportInputs in;
        in.station.Operator = "F4XYZ";
        in.ownWwff = "FFF-0001";
        in.country = [](const QString&) { return CountryValues{}; };

        // The earlier run's files: what this run's writers give for a log with or without a QSO.
        TestProgram earlier;
        // Without this QSO the earlier log is empty, which gives the header-only case.
        if (earlierHeldQsos)
            earlier.addQso(Qso("G4OLD"));
        earlier.prog.flags.Analyse_faite = true;
        earlier.prog.flags.AppClosing = true;
        ExportLog(earlier.prog, in);
        for (const QString& rel : files) {
            // The CSV files of a log without QSO are not written; their header-only form then.
            QByteArray bytes = rel.endsWith(".adi") || earlierHeldQsos ? earlier.dir.read(rel)
                               : rel == wwff ? WwffFile(earlier.prog.log)
                                             : CsvV2File(earlier.prog.log, ExportSide::Activator, in.station,
                                                         earlier.prog.bandMode.ModeTable);
            // The chaser CSV also gets the activator's header-only form in the case without QSOs.
            // What matters is that it holds no row, so no backup may follow.
            EarlierFile(t, rel, bytes);
        }

        ASSERT_EQ(ExportLog(t.prog, in), ExportOutcome::Complete);
        for (const QString& rel : files) {
            const QString name = rel.section(u'/', -1);
            const QString folder = rel.section(u'/', 0, -2);
            const QString bak = name + QStringLiteral(".20261217-061530.bak");
            EXPECT_TRUE(t.dir.read(rel).contains("DL1ABC")) << rel.toStdString();
            // One check serves both passes: the backup must be there if the earlier file held QSOs
            // and must be absent if it did not.
            EXPECT_EQ(FilesIn(t, folder).contains(bak), earlierHeldQsos) << rel.toStdString();
            if (earlierHeldQsos) {
                EXPECT_EQ(t.dir.read(folder + u'/' + bak), earlier.dir.read(rel)) << rel.toStdString();
            }
        }
    }
}

TEST(LogFileBackup, BackupNameIsTheLocalModificationTime)
{
    const QDateTime t(QDate(2025, 1, 2), QTime(3, 4, 5));
    // Each part is padded with zeros, so 3:04:05 becomes 030405. The optional number goes between
    // the time and .bak.
    EXPECT_EQ(BackupPath(QStringLiteral("/p/Files/log.wrk"), t), QStringLiteral("/p/Files/log.wrk.20250102-030405.bak"));
    EXPECT_EQ(BackupPath(QStringLiteral("/p/Files/log.wrk"), t, 2),
              QStringLiteral("/p/Files/log.wrk.20250102-030405-2.bak"));
}

TEST(LogName, IsCutToSixtyFourCharactersWhenSet)
{
    const QString a64(64, u'a');
    const QString emoji = QStringLiteral("\U0001F4FB"); // two UTF-16 units
    // The limit of 64 counts UTF-16 units. With 63 letters the pair would take units 64 and 65, so
    // it is dropped whole and 63 remain; with 62 letters it ends exactly at 64 and stays.
    const struct {
        QString given;
        QString kept;
    } cases[] = {
        {QStringLiteral("summit"), QStringLiteral("summit")},
        {a64, a64},
        {a64 + QStringLiteral("bcdef"), a64},
        {QString(63, u'a') + emoji, QString(63, u'a')}, // never half a character
        {QString(62, u'a') + emoji, QString(62, u'a') + emoji},
    };
    for (const auto& c : cases) {
        LogNames n;
        n.set(c.given);
        EXPECT_EQ(n.LogBaseName, c.kept);
        // The extension is added after the cut and does not count towards the limit, so a full
        // name with .adi has 68 units.
        EXPECT_EQ(n.ADIFFileName, c.kept + QStringLiteral(".adi"));
        EXPECT_EQ(n.CSVFileName, c.kept + QStringLiteral(".csv"));
    }
}

TEST(LogName, WorkFileLoadCutsALongNameAndTheLogCanBeSaved)
{
    TestProgram t;
    const QString longName = QString(120, u'x');
    // The name has 120 characters, well over the limit, so the path loaded from and the path saved
    // to must differ.
    const QString path = t.dir.write("Files/" + longName + ".wrk", WorkFileOf({"G4OLD"}));
    ApplyWorkFile(t.prog, ReadWorkFile(path), path);
    EXPECT_EQ(t.prog.names.LogBaseName, QString(64, u'x'));
    // This save goes to the shortened name, so the loaded file is not its target and must keep its
    // bytes.
    SaveWorkFile(t.prog);
    EXPECT_TRUE(QFile::exists(t.dir.path() + "Files/" + QString(64, u'x') + ".wrk"));
    // The loaded file is another name's file: it stays as it was.
    EXPECT_EQ(t.dir.read("Files/" + longName + ".wrk"), WorkFileOf({"G4OLD"}));
}

} // namespace
