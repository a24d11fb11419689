// CSV import: band labels, field splitting, the three layouts, the files of other programs, the
// look-ups of each row and what the entry window takes over.
#include "support/TestSupport.h"
#include "core/files/CsvImport.h"
#include "core/files/CsvExport.h"
#include "core/files/AdifExport.h"
#include "platform/Codec.h"
#include "core/entry/ModeTable.h"
#include <gtest/gtest.h>

namespace {

namespace C = TLogColumn;

// Drives CSV text through the import at three depths: the band and field helpers alone,
// ReadCsvRecords with fixed look-ups into a vector of rows, and Charger_CSV on a file in a test
// program's directory, which fills that program's log. What follows an import is checked from its
// results: the end text from the outcome, the values for the entry window from the log. Files made
// by the export functions are read back too, which ties the two formats together.
TEST(CsvImport, BandsOfUploadLabels)
{
    // The case of the unit does not matter, and 3.3 and 3.4 GHz both mean 9CM. A leading blank or
    // a missing unit makes the label unknown, which gives an empty band.
    const std::pair<const char*, const char*> cases[] = {
        {"14MHz", "20M"}, {"14MHZ", "20M"}, {"220MHz", "1.25M"}, {"3.4GHz", "9CM"}, {"3.3GHZ", "9CM"},
        {"144Mhz", "2M"}, {"5MHz", "60M"}, {"433MHz", "70CM"}, {"900MHz", "33CM"}, {" 14MHz", ""},
        {"14", ""},       {"", ""},
    };
    for (const auto& [label, band] : cases)
        EXPECT_EQ(Bande_depuis_MHZ(label), band) << label;
}

TEST(CsvImport, FieldSplitting)
{
    // A quote opens a quoted field only at the field's start, so ab"c keeps its quote. Inside one,
    // a doubled quote stands for one and commas are text. Text after the closing quote is
    // appended, "a"b giving ab, and a trailing comma adds an empty last field.
    const std::pair<const char*, QStringList> cases[] = {
        {"a,b,,c", {"a", "b", "", "c"}},
        {"\"a,b\",c", {"a,b", "c"}},
        {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
        {"\"\",\"\"", {"", ""}},
        {"ab\"c,d", {"ab\"c", "d"}},
        {"\"a\"b,c", {"ab", "c"}},
        {"a,", {"a", ""}},
    };
    for (const auto& [rec, fields] : cases)
        EXPECT_EQ(SplitCsvFields(rec), fields) << rec;
}

// One summit and one call are known; others get an empty string. The call is compared exactly, so
// dl1abc in a file finds HANS only because the import turns calls to upper case before asking.
CsvLookups FakeLookups()
{
    CsvLookups l;
    l.summitLocator = [](const QString& ref) { return ref == "DL/AL-044" ? QString("JN57AA") : QString(); };
    l.operatorName = [](const QString& call) { return call == "DL1ABC" ? QString("HANS") : QString(); };
    return l;
}

using Cells = std::vector<std::pair<int, QString>>;

// The lists in rows name only the columns to check, but there must be one list for each row read,
// even if little of it matters.
struct LayoutCase {
    const char* what;
    // Not owned: text from a QByteArray needs that array in a variable that outlives the case.
    const char* text;
    std::vector<Cells> rows;
};

TEST(CsvImport, Layouts)
{
    const char* const v2Header =
        "Signature,Call (activator),Full Reference (activator),Date,Time,Band,Mode,Call (chaser),"
        "Full Reference (chaser),\"Comments\"\r\n";
    // Name and locator come from the look-ups, not from the comment: the file has Hans, JN57 and
    // the row gets HANS and JN57AA. 1407 gains its colon and the date its century; the mode keeps
    // its lower case.
    const QByteArray withHeader = QByteArray(v2Header) + "v2,F4OP/P,F/AB-123,05/03/25,1407,14MHz,cw,dl1abc,DL/AL-044,\"Hans, JN57\"\r\n";
    // The header is matched in its exact case, so signature,call is read as a row whose station is
    // call. Short lines give rows with empty cells, an empty line gives none. In the WWFF layout a
    // line that is EOF once trimmed ends the reading, so the LATE row must not appear.
    const LayoutCase cases[] = {
        {"v2 with its header line", withHeader.constData(),
         {{{C::nr, ""}, {C::station, "F4OP/P"}, {C::MY_KORU_REF, "F/AB-123"}, {C::date, "05/03/2025"}, {C::time, "14:07"},
           {C::band, "20M"}, {C::mode, "cw"}, {C::His_Call, "DL1ABC"}, {C::His_KORU_REF, "DL/AL-044"},
           {C::His_locator, "JN57AA"}, {C::his_name, "HANS"}, {C::op, ""}}}},
        {"v2 without header, times with seconds, trimmed dates",
         "V2,G3X/P,G/LD-008, 24/04/16 ,14:07:33,7MHz,CW,G4ELZ\n\nV2,G3X/P,G/LD-008,24/04/2016,12:02,2.3GHz,FM,ON4CK/P,ON/ON-018\n",
         {{{C::date, "24/04/2016"}, {C::time, "14:07"}, {C::band, "40M"}, {C::His_KORU_REF, ""}, {C::his_name, ""}},
          {{C::date, "24/04/2016"}, {C::time, "12:02"}, {C::band, "13CM"}, {C::His_KORU_REF, "ON/ON-018"},
           {C::His_locator, ""}}}},
        {"a lower-case header is a row", "signature,call\nV2,A,B\n", {{{C::station, "call"}}, {{C::station, "A"}}}},
        {"every line makes a row, also without a call", "V2,G3X/P,G/LD-008\n", {{{C::His_Call, ""}, {C::station, "G3X/P"}}}},
        {"quoted fields with line ends and commas",
         "\"V2\",\"G3X/P\",\"G/LD-008\",\"02/04/2022\",\"16:24\",\"144Mhz\",\"FM\",\"MW0BGL\",\"\",\"a\r\nb, c\"\r\nV2,G3X/P\r\n",
         {{{C::band, "2M"}, {C::His_Call, "MW0BGL"}}, {{C::station, "G3X/P"}}}},
        {"WWFF layout",
         "stationCall,operatorCall,reference,qsoDate,qsoTime,qsoBand,qsoMode,hunterCall,hunterRef,EOH\r\n"
         "F4OP/P,F4OP,FFF-0001,20250305,1407,20m,SSB,dl1abc,DLFF-0002,EOR\r\n"
         "F4OP/P,F4OP,FFF-0001,20250305,1409,40m,CW,G4ELZ,,EOR\r\n  EOF  \r\nF4OP/P,F4OP,FFF-0001,20250305,1410,40m,CW,LATE,,EOR\r\n",
         {{{C::station, "F4OP/P"}, {C::op, "F4OP"}, {C::MY_WFF, "FFF-0001"}, {C::date, "05/03/2025"}, {C::time, "14:07"},
           {C::band, "20M"}, {C::mode, "SSB"}, {C::His_Call, "DL1ABC"}, {C::HIS_WFF, "DLFF-0002"}, {C::his_name, "HANS"},
           {C::His_locator, ""}},
          {{C::His_Call, "G4ELZ"}, {C::his_name, ""}}}},
        {"WWFF stops only at a line that is EOF",
         "stationCall,operatorCall,reference,qsoDate,qsoTime,qsoBand,qsoMode,hunterCall,hunterRef,EOH\n"
         "A,B,EOF-1,20250305,1407,20m,SSB,EOFX,,EOR\nEOF",
         {{{C::MY_WFF, "EOF-1"}, {C::His_Call, "EOFX"}}}},
    };
    for (const LayoutCase& c : cases) {
        std::vector<LogTable::Row> rows;
        ReadCsvRecords(QString::fromLatin1(c.text), FakeLookups(), rows);
        ASSERT_EQ(rows.size(), c.rows.size()) << c.what;
        for (size_t r = 0; r < rows.size(); ++r)
            for (const auto& [col, want] : c.rows[r])
                EXPECT_EQ(rows[r][size_t(col)], want) << c.what << ", row " << r + 1 << ", column " << col;
    }
}

// A quote that closes nowhere before the next record's line, or before the end of the file,
// holds its own line only: that line is read without quoting from the quote on, and every
// later line is a record of its own.
TEST(CsvImport, QuoteThatClosesNowhereHoldsItsLineOnly)
{
    struct Case {
        const char* what;
        const char* text;
        // Number of lines the reader had to take without quoting, one for each open quote given
        // up.
        int unquoted;
        std::vector<Cells> rows;
    };
    const char* const wwffHeader =
        "stationCall,operatorCall,reference,qsoDate,qsoTime,qsoBand,qsoMode,hunterCall,hunterRef,EOH\r\n";
    // The first open quote is given up at the next station's line, the second at EOF. That makes
    // two, and each quote stays as a character in its reference.
    const QByteArray wwff = QByteArray(wwffHeader) +
                            "F4OP/P,F4OP,FFF-0001,20250305,1407,20m,SSB,DL1ABC,\"DLFF-0002,EOR\r\n"
                            "F4OP/P,F4OP,FFF-0001,20250305,1409,40m,CW,G4ELZ,\"GFF-0001,EOR\r\n"
                            "EOF";
    // After a quote that is given up, commas split again: "G1AAA,G/LD-001 gives the call "G1AAA
    // and a reference. Quoted fields earlier on the line are still read as quoted. In the fifth
    // case the next line begins with a quote of its own, which must not be taken for the missing
    // closing one. A quote closed before the next record joins two lines and is not counted.
    const Case cases[] = {
        {"stray quote in the comment",
         "V2,G3X/P,G/LD-008,24/04/16,1202,7MHz,CW,G1AAA,,\"nice qso\n"
         "V2,G3X/P,G/LD-008,24/04/16,1204,7MHz,CW,G2BBB\n"
         "V2,G3X/P,G/LD-008,24/04/16,1206,7MHz,CW,G3CCC,,\"tnx\"\n"
         "V2,G3X/P,G/LD-008,24/04/16,1208,7MHz,CW,G4DDD\n",
         1,
         {{{C::His_Call, "G1AAA"}}, {{C::His_Call, "G2BBB"}}, {{C::His_Call, "G3CCC"}}, {{C::His_Call, "G4DDD"}}}},
        {"stray quote in the call",
         "V2,G3X/P,G/LD-008,24/04/16,1202,7MHz,CW,\"G1AAA,G/LD-001,\n"
         "v2,G3X/P,G/LD-008,24/04/16,1204,7MHz,CW,G2BBB,\"a\"\"b\"\n",
         1,
         {{{C::His_Call, "\"G1AAA"}, {C::His_KORU_REF, "G/LD-001"}}, {{C::His_Call, "G2BBB"}, {C::time, "12:04"}}}},
        {"stray quote at the end of the file",
         "V2,G3X/P,G/LD-008,24/04/16,1202,7MHz,CW,G1AAA\n"
         "V2,G3X/P,G/LD-008,24/04/16,1204,7MHz,CW,G2BBB,,\"nice\n"
         "qso\n",
         1,
         {{{C::His_Call, "G1AAA"}}, {{C::His_Call, "G2BBB"}}, {{C::station, ""}, {C::His_Call, ""}}}}, // "qso", a row
        {"a quote closed on a later line before the next record",
         "V2,G3X/P,G/LD-008,24/04/16,1202,7MHz,CW,G1AAA,,\"nice\n"
         "qso, 73\"\n"
         "V2,G3X/P,G/LD-008,24/04/16,1204,7MHz,CW,G2BBB\n",
         0,
         {{{C::His_Call, "G1AAA"}}, {{C::His_Call, "G2BBB"}}}},
        {"all fields quoted, the last one left open",
         "\"V2\",\"MW0KXN/P\",\"GW/SW-038\",\"02/04/2022\",\"16:24\",\"144Mhz\",\"FM\",\"MW0BGL\",\"\",\"\n"
         "\"V2\",\"MW0KXN/P\",\"GW/SW-038\",\"02/04/2022\",\"16:26\",\"144Mhz\",\"FM\",\"2W0FLW\",\"\",\"\"\n",
         1,
         {{{C::His_Call, "MW0BGL"}, {C::station, "MW0KXN/P"}, {C::band, "2M"}},
          {{C::His_Call, "2W0FLW"}, {C::time, "16:26"}}}},
        {"WWFF: open quotes end at the next station's line and at EOF", wwff.constData(), 2,
         {{{C::His_Call, "DL1ABC"}, {C::HIS_WFF, "\"DLFF-0002"}}, {{C::His_Call, "G4ELZ"}, {C::HIS_WFF, "\"GFF-0001"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<LogTable::Row> rows;
        const CsvReadNotes notes = ReadCsvRecords(QString::fromLatin1(c.text), FakeLookups(), rows);
        EXPECT_EQ(notes.unquotedLines, c.unquoted);
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t r = 0; r < rows.size(); ++r)
            for (const auto& [col, want] : c.rows[r])
                EXPECT_EQ(rows[r][size_t(col)], want) << "row " << r + 1 << ", column " << col;
    }
}

// Our own CSV files, with commas, quotes and a line break in their comments and a comma in a
// callsign, read back whole: every row, every field in its place, nothing read without quoting.
TEST(CsvImport, OwnFilesWithQuotedCommentsReadBack)
{
    LogTable log;
    std::vector<LogTable::Row> qsos;
    // Each name ends up in the quoted comment: quotes with a comma, a lone quote, a line break, a
    // quote right at the end, and a plain one for comparison.
    const char* const names[] = {"Bob \"Ace\", Jr", "\"", "Anna\r\nMaria", "x,\"y\",z\"", "Plain"};
    for (int i = 0; i < 5; ++i) {
        LogTable::Row r;
        r[C::date] = "05/03/2025";
        r[C::time] = QStringLiteral("14:0%1").arg(i);
        r[C::mode] = "CW";
        r[C::band] = "20M";
        r[C::MY_KORU_REF] = "F/AB-123";
        r[C::His_KORU_REF] = "DL/AL-044";
        r[C::His_Call] = i == 3 ? QStringLiteral("AB,C") : QStringLiteral("DL%1ABC").arg(i);
        r[C::his_name] = names[i];
        qsos.push_back(r);
    }
    log.replaceQsos(qsos);
    StationSetup st;
    st.StationCall = "F4OP/P";
    st.CommentName = st.CommentS2S = true;
    ModeTableArray modes;
    // Mode and category are the same here, so the activator file, which writes the category, and
    // the chaser file, which writes the mode, read back alike.
    modes[0] = {"CW", "CW"};
    for (ExportSide side : {ExportSide::Activator, ExportSide::Chaser}) {
        std::vector<LogTable::Row> rows;
        const CsvReadNotes notes = ReadCsvRecords(codec::FromCp1252(CsvV2File(log, side, st, modes)), FakeLookups(), rows);
        EXPECT_EQ(notes.unquotedLines, 0);
        ASSERT_EQ(rows.size(), qsos.size());
        // The station comes from the setup, not from the rows, where it is empty. The name is left
        // out of the comparison because the import does not take it from the comment.
        for (size_t i = 0; i < rows.size(); ++i)
            for (int col : {int(C::station), int(C::MY_KORU_REF), int(C::date), int(C::time), int(C::band), int(C::mode),
                            int(C::His_Call), int(C::His_KORU_REF)})
                EXPECT_EQ(rows[i][size_t(col)], col == C::station ? QString("F4OP/P") : qsos[i][size_t(col)])
                    << "row " << i + 1 << ", column " << col;
    }
}

TEST(CsvImport, FilesOfOtherPrograms)
{
    const std::pair<const char*, int> cases[] = {
        {"220402_Mynydd_Drumau_KORU.csv", 11},
        {"M0NOM_567534_activator_20210928.csv", 145},
        {"fle_koru_wwff.csv", 8},
    };
    for (const auto& [file, qsos] : cases) {
        TestProgram t;
        const QString path = t.dir.copyFixture(QStringLiteral("csv/") + file, "Files/in.csv");
        const ImportOutcome r = Charger_CSV(t.prog, path, ImportPlace::Replace);
        EXPECT_EQ(r.imported, qsos) << file;
        EXPECT_EQ(r.unquotedLines, 0) << file;
        // Rows of the log count from 1. The sizes checked are those of dd/mm/yyyy and hh:mm, the
        // forms the log holds.
        for (int row = 1; row <= t.prog.log.qsoCount(); ++row) {
            EXPECT_FALSE(t.prog.log.cell(C::His_Call, row).isEmpty()) << file << " row " << row;
            EXPECT_FALSE(t.prog.log.cell(C::band, row).isEmpty()) << file << " row " << row;
            EXPECT_EQ(t.prog.log.cell(C::date, row).size(), 10) << file << " row " << row;
            EXPECT_EQ(t.prog.log.cell(C::time, row).size(), 5) << file << " row " << row;
        }
    }
}

TEST(CsvImport, RowsTakeTheProgramsLookUps)
{
    TestProgram t;
    // Both tables are written after the program was set up, so the look-ups have to read them
    // later than that. The fourth field here is the locator; the name file puts a tab between call
    // and name.
    t.dir.write("Summits/Summits_REF.csv", "DL/AL-044;Name;1;JN57AA;x;01/01/2002;31/12/2099\r\n");
    t.dir.write("Cfg/KORUNames.XDT", "DL1ABC\tHANS\r\n");
    const QString path = t.dir.write("Files/in.csv", "V2,F4OP/P,F/AB-123,05/03/25,1407,14MHz,CW,DL1ABC,DL/AL-044\n"
                                                     "V2,F4OP/P,F/AB-123,05/03/25,1408,14MHz,CW,G4ELZ,G/LD-999\n");
    Charger_CSV(t.prog, path, ImportPlace::Replace);
    ASSERT_EQ(t.prog.log.qsoCount(), 2);
    EXPECT_EQ(t.prog.log.cell(C::His_locator, 1), "JN57AA");
    EXPECT_EQ(t.prog.log.cell(C::his_name, 1), "HANS");
    EXPECT_EQ(t.prog.log.cell(C::His_locator, 2), "");
    EXPECT_EQ(t.prog.log.cell(C::his_name, 2), "");
    // ReadCsvRecords leaves the number empty; it is filled in once the rows are in the log.
    EXPECT_EQ(t.prog.log.cell(C::nr, 2), "2");
}

TEST(CsvImport, ModeOfACategoryIsTheItemTheTakeOverSelects)
{
    // An item named like the category wins, as SSB and AM do here. Otherwise a fixed position
    // decides, counted from 0: DATA takes entry 7, FT8, and OTHER entry 9, SSTV. A list too short
    // for the position gives an empty mode.
    const QStringList shipped = {"AM", "CW", "FM", "RTTY", "PSK", "MFSK", "JT65", "FT8", "SSB", "SSTV"};
    const struct {
        QStringList items;
        const char* category;
        const char* mode;
    } cases[] = {
        {shipped, "DATA", "FT8"}, {shipped, "OTHER", "SSTV"}, {shipped, "SSB", "SSB"}, {shipped, "AM", "AM"},
        {{"CW", "USB"}, "SSB", ""},   // no item of that name, none at the row's position
        {{"CW", "USB"}, "DATA", ""},
        {{"DATA", "CW"}, "DATA", "DATA"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModeOfCategory(c.items, c.category), c.mode) << c.category << " in " << c.items.join(u',').toStdString();
}

// Our own activator file writes each mode's category; read back, a category becomes the mode of
// the list it stands for, and the end of the import says so once.
TEST(CsvImport, CategoryModesBecomeModesOfTheList)
{
    TestProgram t;
    // Reads the mode file in the program's resources, so the expected FT8 and SSTV depend on its
    // contents as well.
    const auto modes = ReadModeFile(QStringLiteral(TARVEK_SOURCE_DIR "/resources/program/Cfg/Bands_Modes.txt"));
    ASSERT_TRUE(modes.has_value());
    t.prog.bandMode.ModeTable = modes->table;
    // Mode in the file, then mode in the log. Categories match in any case, data becoming FT8; CW
    // and SSB, both category and mode, stay as they are, even as cw, and so does JS8.
    const char* const logged[][2] = {
        {"DATA", "FT8"}, {"data", "FT8"}, {"OTHER", "SSTV"}, {"CW", "CW"}, {"cw", "cw"}, {"SSB", "SSB"},
        {"FT8", "FT8"},  {"JS8", "JS8"},  {"DATA", "FT8"},
    };
    QByteArray file = "Signature,Call (activator),Full Reference (activator),Date,Time,Band,Mode,Call (chaser),"
                      "Full Reference (chaser),\"Comments\"\r\n";
    for (const auto& l : logged)
        file += QByteArray("v2,F4OP/P,F/AB-123,05/03/25,14:07,14MHz,") + l[0] + ",DL1ABC,,\r\n";
    const ImportOutcome r = Charger_CSV(t.prog, t.dir.write("Files/own.csv", file), ImportPlace::Replace);
    ASSERT_EQ(t.prog.log.qsoCount(), int(std::size(logged)));
    for (int row = 1; row <= t.prog.log.qsoCount(); ++row)
        EXPECT_EQ(t.prog.log.cell(C::mode, row), logged[row - 1][1]) << "row " << row;
    // Three rows with DATA in either case and one with OTHER. The list below names a replacement
    // once, however many rows it touched.
    EXPECT_EQ(r.categoryModes, 4);
    EXPECT_EQ(r.modesTakenAs, (QStringList{"DATA as FT8", "OTHER as SSTV"}));
    EXPECT_EQ(ImportEndText(r), "4 QSO(s) of the file give a mode category instead of a mode: they were logged with "
                                "the mode of the mode list, DATA as FT8, OTHER as SSTV.");

    // Without a mode table the categories stay, and nothing is said.
    TestProgram bare;
    const ImportOutcome kept = Charger_CSV(bare.prog, bare.dir.write("Files/own.csv", file), ImportPlace::Replace);
    EXPECT_EQ(bare.prog.log.cell(C::mode, 1), "DATA");
    EXPECT_EQ(ImportEndText(kept), QString());
}

TEST(CsvImport, TakeOverOfTheLastQso)
{
    // DATA, SSB and OTHER stand at 7, 8 and 9. ssb finds its item in any case; RTTY, which is not
    // listed, and an empty mode both land on 9. A list of two has no such entry, and the position
    // is -1.
    const QStringList modes = {"AM", "CW", "FM", "USB", "LSB", "DV", "X", "DATA", "SSB", "OTHER"};
    const QStringList bands = {"40M", "20M"};
    struct Case {
        const char* mode;
        QStringList modes;
        int modePos;
    } cases[] = {
        {"ssb", modes, 8}, {"RTTY", modes, 9}, {"RTTY", QStringList{"CW", "SSB"}, -1}, {"", modes, 9},
    };
    for (const Case& c : cases) {
        LogTable log;
        LogTable::Row row;
        row[C::date] = "05/03/2025";
        row[C::time] = "14:07";
        row[C::mode] = c.mode;
        row[C::band] = "20M";
        log.replaceQsos({row});
        const std::optional<ImportTakeOver> t = CsvTakeOver(log, c.modes, bands);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->modePos, c.modePos) << c.mode;
        EXPECT_EQ(t->bandPos, 1);
        EXPECT_EQ(t->date, QDate(2025, 3, 5));
        EXPECT_EQ(t->time, QTime(14, 7));
        EXPECT_EQ(t->ownRef, QString()); // taken also when empty
        EXPECT_EQ(t->ownWwff, QString());
    }
    // Without a last QSO the result is no value at all, not a set of empty ones.
    EXPECT_FALSE(CsvTakeOver(LogTable{}, modes, bands));
}

} // namespace
