// The work file: record layout, save and load, damaged files, the atomic replacement.
#include "support/TestSupport.h"
#include "core/files/WorkFile.h"
#include "platform/Codec.h"
#include "platform/Errors.h"
#include <QFile>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

// Readable failure messages.

namespace {

namespace C = TLogColumn;

// Offset and capacity of each stored field, in record order (the power first).
struct FieldAt {
    int column; // -1: the power
    int offset;
    int capacity;
};
const FieldAt kLayout[] = {
    {-1, 0, 4},          {C::date, 5, 10},     {C::time, 16, 5},         {C::mode, 22, 10},
    {C::band, 33, 7},    {C::op, 41, 15},      {C::station, 57, 15},     {C::MY_KORU_REF, 73, 12},
    {C::MY_WFF, 86, 12}, {C::My_locator, 99, 6}, {C::RSTR, 106, 3},      {C::RSTS, 110, 3},
    {C::His_Call, 114, 15}, {C::His_KORU_REF, 130, 12}, {C::HIS_WFF, 143, 12}, {C::His_locator, 156, 6},
    {C::his_name, 163, 20},
};

// A record built by hand from the layout: length byte, the text's bytes, zeros to the end.
QByteArray ExpectedRecord(const LogTable::Row& row, const QString& power)
{
    QByteArray rec(kWorkRecordSize, '\0');
    for (const FieldAt& f : kLayout) {
        const QByteArray bytes = codec::ToCp1252(f.column < 0 ? power : row[size_t(f.column)]).left(f.capacity);
        rec[f.offset] = char(bytes.size());
        for (int i = 0; i < bytes.size(); ++i)
            rec[f.offset + 1 + i] = bytes[i];
    }
    return rec;
}

std::vector<std::pair<int, QString>> FullQso(const QString& call, const QString& name)
{
    return {{C::date, "01/06/2025"},     {C::time, "10:15"},       {C::mode, "CW"},          {C::band, "20M"},
            {C::freq, "14.062"},          {C::op, "F4ABC"},         {C::station, "F4ABC/P"},  {C::MY_KORU_REF, "F/AB-123"},
            {C::MY_WFF, "FFF-0123"},      {C::My_locator, "JN18EU"}, {C::RSTR, "599"},         {C::RSTS, "579"},
            {C::His_Call, call},          {C::His_KORU_REF, "G/LD-001"}, {C::HIS_WFF, "GFF-0001"}, {C::His_locator, "IO84MK"},
            {C::his_name, name},          {C::his_country, "England"}, {C::distance, "1000 km"}, {C::error, " - DUPE"}};
}

TEST(WorkFile, ThreeQsoLogHasTheRecordLayout)
{
    TestProgram t;
    t.addQso(FullQso("G4XYZ", "Bob"));
    // Longer texts than the next rows, so leftovers of a record would show in the next one.
    t.addQso(FullQso("M0ABCDEFGHIJKLMNOP", "Bartholomew-Alexander-J")); // 18 and 23 characters
    t.addQso(FullQso("EA2X", QStringLiteral("José")));
    const QString power = QStringLiteral("12345");

    const QByteArray bytes = EncodeWorkFile(t.prog.log, power);
    ASSERT_EQ(bytes.size(), 1445);
    EXPECT_EQ(bytes.left(kWorkRecordSize), QByteArray(kWorkRecordSize, '\0'));
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(bytes.mid(k * kWorkRecordSize, kWorkRecordSize), ExpectedRecord(t.prog.log.row(k), power))
            << "record " << k;

    // A few bytes spelled out, independent of the helper above.
    const char* rec2 = bytes.constData() + 2 * kWorkRecordSize;
    EXPECT_EQ(rec2[0], 4);                                  // power cut to 4
    EXPECT_EQ(QByteArray(rec2 + 1, 4), QByteArray("1234"));
    EXPECT_EQ(rec2[114], 15);                               // callsign cut to 15
    EXPECT_EQ(rec2[163], 20);                               // name cut to 20
    EXPECT_EQ(QByteArray(rec2 + 164, 20), QByteArray("Bartholomew-Alexande"));
    for (int off : {184, 205, 226, 247, 268})
        EXPECT_EQ(rec2[off], 0) << "reserved field at " << off;
    const char* rec3 = bytes.constData() + 3 * kWorkRecordSize;
    EXPECT_EQ(rec3[163], 4);
    EXPECT_EQ(QByteArray(rec3 + 164, 5), QByteArray("Jos\xE9\0", 5)); // Windows-1252, zero after
    EXPECT_EQ(QByteArray(rec3 + 115, 15), QByteArray("EA2X\0\0\0\0\0\0\0\0\0\0\0", 15));
}

TEST(WorkFile, NewLogGivesTwoRecords)
{
    TestProgram t;
    const QByteArray bytes = EncodeWorkFile(t.prog.log, QStringLiteral("5"));
    ASSERT_EQ(bytes.size(), 578);
    QByteArray empty(kWorkRecordSize, '\0');
    empty[0] = 1;
    empty[1] = '5';
    EXPECT_EQ(bytes.mid(kWorkRecordSize), empty);
}

TEST(WorkFile, SaveWritesTheFileOfTheLogNameWithTheStationPower)
{
    // No window is built: the power is the station set-up's.
    TestProgram t;
    t.prog.station.setPower(QStringLiteral("100"));
    t.prog.names.set(QStringLiteral("summit1"));
    t.addQso(FullQso("G4XYZ", "Bob"));

    SaveWorkFile(t.prog);
    EXPECT_EQ(WorkFilePath(t.prog), t.dir.path() + QStringLiteral("Files/summit1.wrk"));
    const QByteArray bytes = t.dir.read(QStringLiteral("Files/summit1.wrk"));
    EXPECT_EQ(bytes, EncodeWorkFile(t.prog.log, QStringLiteral("100")));
}

TEST(WorkFile, RoundTripKeepsTheStoredColumns)
{
    TestProgram t;
    t.addQso(FullQso("G4XYZ", "Bob"));
    t.addQso(FullQso("EA2X", QStringLiteral("Zoë €uro")));
    t.addQso({{C::His_Call, "DL1AA"}, {C::date, "02/06/2025"}});
    t.prog.log.setCell(C::his_name, t.prog.log.trailingRow(), QStringLiteral("Next")); // typed ahead
    const LogTable::Row first = t.prog.log.row(1);
    const LogTable::Row second = t.prog.log.row(2);
    const QString path = t.dir.path() + QStringLiteral("elsewhere/MY.LOG.2025.wrk");
    t.dir.write(QStringLiteral("elsewhere/MY.LOG.2025.wrk"), EncodeWorkFile(t.prog.log, QStringLiteral("5")));

    TestProgram u;
    u.addQso({{C::His_Call, "OLD1"}, {C::date, "01/01/2020"}});
    u.prog.flags.LogSaved = true;
    const WorkFileContent content = ReadWorkFile(path);
    ASSERT_TRUE(content.power.has_value());
    EXPECT_EQ(*content.power, QStringLiteral("5"));
    ApplyWorkFile(u.prog, content, path);

    const LogTable& log = u.prog.log;
    ASSERT_EQ(log.rowCount(), 5);
    for (int c = 0; c < kLogColumns; ++c) {
        const bool stored = c >= 1 && c <= 17 && c != C::freq;
        EXPECT_EQ(log.cell(c, 1), c == C::nr ? QStringLiteral("1") : stored ? first[size_t(c)] : QString()) << c;
        EXPECT_EQ(log.cell(c, 2), c == C::nr ? QStringLiteral("2") : stored ? second[size_t(c)] : QString()) << c;
    }
    EXPECT_EQ(log.cell(C::His_Call, 3), QStringLiteral("DL1AA"));
    EXPECT_EQ(log.cell(C::nr, 4), QStringLiteral("4")); // the trailing row is numbered too
    EXPECT_EQ(log.cell(C::his_name, 4), QStringLiteral("Next"));
    EXPECT_EQ(log.cell(C::His_Call, 4), QString());
    EXPECT_EQ(u.prog.names.LogBaseName, QStringLiteral("MY"));
    EXPECT_EQ(u.prog.names.ADIFFileName, QStringLiteral("MY.adi"));
    EXPECT_EQ(u.prog.names.CSVFileName, QStringLiteral("MY.csv"));
    EXPECT_FALSE(u.prog.flags.LogSaved); // the log changed
}

// A long log is encoded in parts side by side: every record is the one the layout gives, also
// where a text repeats from the row above across the rows where one part ends and the next
// begins.
TEST(WorkFile, LongLogHasTheRecordLayoutInEveryRecord)
{
    TestProgram t;
    const int n = 17000;
    std::vector<LogTable::Row> rows(size_t(n), LogTable::Row{});
    for (int i = 0; i < n; ++i) {
        LogTable::Row& r = rows[size_t(i)];
        r[C::date] = QStringLiteral("01/06/2025");
        r[C::time] = QStringLiteral("10:%1").arg(i / 5 % 60, 2, 10, QChar(u'0'));
        r[C::His_Call] = QStringLiteral("Q%1ABC").arg(i);
        r[C::his_name] = QStringLiteral("Name %1").arg(i / 7);
        r[C::MY_KORU_REF] = i % 3 == 0 ? QString() : QStringLiteral("F/AB-%1").arg(i / 1000);
    }
    t.prog.log.replaceQsos(rows);
    const QString power = QStringLiteral("5");
    const QByteArray bytes = EncodeWorkFile(t.prog.log, power);
    ASSERT_EQ(bytes.size(), qsizetype(n + 2) * kWorkRecordSize);
    EXPECT_EQ(bytes.left(kWorkRecordSize), QByteArray(kWorkRecordSize, '\0'));
    for (int k = 1; k <= n + 1; ++k)
        if (bytes.mid(qsizetype(k) * kWorkRecordSize, kWorkRecordSize) != ExpectedRecord(t.prog.log.row(k), power)) {
            ADD_FAILURE() << "record " << k << " is not as the layout gives it";
            break;
        }
}

// The records a loaded file holds otherwise than the encoder writes them, so that they are
// written again: a byte after a field's text (right after it, or the field's last byte), in a
// reserved field, or a length beyond the field. A text that fills its field is as written. The
// records are found in whichever part of a long file they stand, in their order.
TEST(WorkFile, RecordsNotAsTheEncoderWritesThemAreFound)
{
    TestProgram t;
    const int n = 9000;
    std::vector<LogTable::Row> rows(size_t(n), LogTable::Row{});
    for (int i = 0; i < n; ++i)
        for (const FieldAt& f : kLayout)
            if (f.column >= 0)
                rows[size_t(i)][size_t(f.column)] = QStringLiteral("A");
    rows[4999][C::His_Call] = QStringLiteral("ABCDEFGHIJKLMNO"); // 15: the whole field
    rows[4999][C::his_name] = QStringLiteral("ABCDEFGHIJKLMNOPQRST"); // 20
    t.prog.log.replaceQsos(rows);
    QByteArray bytes = EncodeWorkFile(t.prog.log, QStringLiteral("5"));
    EXPECT_EQ(RecordsNotAsEncoded(bytes, QStringLiteral("5")), std::vector<int>());

    std::vector<int> marked;
    int k = 3;
    const auto mark = [&](int offset, char byte) {
        bytes[qsizetype(k) * kWorkRecordSize + offset] = byte;
        marked.push_back(k);
        k += 151; // through both parts of the file
    };
    for (const FieldAt& f : kLayout) {
        if (f.column < 0)
            continue;
        mark(f.offset + 2, 'x');              // right after the text "A"
        mark(f.offset + f.capacity, 'x');     // the field's last byte
        mark(f.offset, char(f.capacity + 1)); // a length beyond the field
    }
    for (int reserved : {184, 205, 226, 247, 268}) {
        mark(reserved, char(1));
        mark(reserved + 20, 'x');
    }
    ASSERT_LT(k, n);
    EXPECT_EQ(RecordsNotAsEncoded(bytes, QStringLiteral("5")), marked);
}

TEST(WorkFile, DamagedFilesAreReadAsFarAsTheyGo)
{
    TestProgram t;
    t.addQso(FullQso("G4XYZ", "Bob"));
    t.addQso(FullQso("EA2X", "Jon"));
    const QByteArray good = EncodeWorkFile(t.prog.log, QStringLiteral("5")); // records 0 to 3

    struct Case {
        const char* name;
        QByteArray bytes;
        int rowCount;     // of the log after the load
        QString lastCall; // of the last QSO row
    };
    QByteArray clamped = good;
    clamped[kWorkRecordSize + 114] = char(200); // length byte beyond the callsign's 15 bytes
    QByteArray reserved = good;
    reserved[kWorkRecordSize + 184] = char(20);
    reserved.replace(kWorkRecordSize + 185, 5, "JUNK!");
    const Case cases[] = {
        // A partial record at the end is not read; the whole ones are.
        {"partial record after the last", good + QByteArray(100, 'x'), 4, "EA2X"},
        // Cut inside the empty last row: the last QSO stays a QSO, with an empty row after it.
        {"cut inside the empty row", good.left(3 * kWorkRecordSize + 100), 4, "EA2X"},
        {"cut inside a QSO", good.left(2 * kWorkRecordSize + 7), 3, "G4XYZ"},
        {"only record 0 and the empty row", good.left(kWorkRecordSize) + QByteArray(kWorkRecordSize, '\0'), 2, ""},
        {"empty file", QByteArray(), 2, ""},
        {"shorter than one record", QByteArray(100, '\0'), 2, ""},
        {"length byte too large", clamped, 4, "EA2X"},
        {"reserved field filled", reserved, 4, "EA2X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram u;
        const QString path = u.dir.write(QStringLiteral("Files/x.wrk"), c.bytes);
        ApplyWorkFile(u.prog, ReadWorkFile(path), path);
        const LogTable& log = u.prog.log;
        ASSERT_EQ(log.rowCount(), c.rowCount);
        if (c.rowCount > 2) {
            EXPECT_EQ(log.cell(C::His_Call, log.trailingRow() - 1), c.lastCall);
        }
        EXPECT_TRUE(log.cell(C::His_Call, log.trailingRow()).isEmpty());
        EXPECT_TRUE(log.cell(C::date, log.trailingRow()).isEmpty());
        EXPECT_EQ(log.cell(C::nr, log.trailingRow()), QString::number(log.trailingRow()));
    }

    // The clamped callsign is the field's 15 bytes, the bytes after the text included.
    TestProgram u;
    const QString path = u.dir.write(QStringLiteral("Files/x.wrk"), clamped);
    const WorkFileContent content = ReadWorkFile(path);
    EXPECT_EQ(content.rows.at(0)[C::His_Call], QString::fromLatin1("G4XYZ\0\0\0\0\0\0\0\0\0\0", 15));
    EXPECT_EQ(content.rows.at(0)[C::HIS_WFF], QStringLiteral("GFF-0001"));
}

// A file whose record 0 is not all zero bytes is no work file: it is refused whole, with a
// message naming it.
TEST(WorkFile, FileWithoutTheZeroRecordIsRefused)
{
    TestProgram t;
    t.addQso(FullQso("G4XYZ", "Bob"));
    const QByteArray good = EncodeWorkFile(t.prog.log, QStringLiteral("5"));
    QByteArray oneByte = good;
    oneByte[kWorkRecordSize - 1] = 1;
    const QByteArray random = NoiseBytes(10 * 1024);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"random bytes", random},
        {"last byte of record 0 set", oneByte},
        {"a text file", QByteArray("QSO;G4XYZ;14.062\r\n").repeated(40)},
        {"short file with a non-zero byte", QByteArray(50, '\0') + 'x'},
    };
    for (const auto& c : cases) {
        const QString path = t.dir.write(QStringLiteral("Files/x.wrk"), c.bytes);
        EXPECT_FALSE(LooksLikeWorkFile(c.bytes)) << c.name;
        try {
            ReadWorkFile(path);
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const FileError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Le fichier %1 n'est pas un fichier de travail : il n'a pas été chargé.")
                                       .arg(path))
                << c.name;
        }
    }
    EXPECT_TRUE(LooksLikeWorkFile(good));
}

TEST(WorkFile, UnreadableFileIsAnError)
{
    TestProgram t;
    EXPECT_THROW(ReadWorkFile(t.dir.path() + QStringLiteral("Files/none.wrk")), FileError);
}

TEST(WorkFile, LogNameFromTheFileName)
{
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"/x/Files/LOG.2024.wrk", "LOG"},
        {"/x/Files/summit.wrk", "summit"},
        {"/x/Files/nodot", "nodot"},
        {"/x/a.b/plain", "plain"},
        {"/x/Files/.wrk", "noname"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LogNameFromWorkFile(QString::fromLatin1(c.path)), QString::fromLatin1(c.name)) << c.path;
}

TEST(WorkFile, CrashBetweenWriteAndRenameLeavesTheOldFile)
{
    TestProgram t;
    t.addQso(FullQso("G4XYZ", "Bob"));
    const QString path = WorkFilePath(t.prog);
    SaveWorkFile(t.prog);
    const QByteArray old = t.dir.read(QStringLiteral("Files/noname.wrk"));
    ASSERT_EQ(old.size(), 3 * kWorkRecordSize);
    t.addQso(FullQso("EA2X", "Jon"));
    const QByteArray next = EncodeWorkFile(t.prog.log, t.prog.station.value().Power);

    // The process dies once the new bytes are written, before the rename.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        WriteWorkFile(t.prog.ownFiles, path, next, [] { _exit(0); });
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(t.dir.read(QStringLiteral("Files/noname.wrk")), old);

    // An error at the same point leaves it too, and the next save replaces it whole.
    EXPECT_THROW(WriteWorkFile(t.prog.ownFiles, path, next, [] { throw FileError(QStringLiteral("disk full")); }), FileError);
    EXPECT_EQ(t.dir.read(QStringLiteral("Files/noname.wrk")), old);
    SaveWorkFile(t.prog);
    EXPECT_EQ(t.dir.read(QStringLiteral("Files/noname.wrk")), next);
}

} // namespace
