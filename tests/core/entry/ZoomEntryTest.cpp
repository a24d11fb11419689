// The zoom window's entry line: its report rules against the entry line's, its live distance,
// and its commit into the log.
#include "support/TestSupport.h"
#include "core/entry/EntryParser.h"
#include "core/entry/ZoomCommit.h"
#include "core/entry/ZoomParser.h"
#include "core/files/WorkFile.h"
#include "core/lookups/Summits.h"
#include <gtest/gtest.h>

namespace {

namespace C = TLogColumn;

// Runs lines through ParseZoomEntry, ComputeZoomLiveView and the two commit functions, and
// compares the results with tables. The parser fills an EntryParse with callsign, reports,
// references and an error code; the commit then reads that same object, together with the
// QsoInputs, to write the log's trailing row. The parser tests look up summits in the small
// function here, while the commit tests read them from a file in the test program's folder. A line
// has to be parsed without error before it is committed, which the commit tests check first where
// the line could hide a fault.
QString Summit(const QString& ref)
{
    return ref == QLatin1String("Q1/ZZ-001") ? QStringLiteral("IO91WM") : QString();
}

// Starts each parse from a new EntryParse, so no case can lean on the results of the one before.
EntryParse ZoomParsed(const QString& line, const QString& mode)
{
    EntryParse p;
    ParseZoomEntry(p, line, mode, Summit);
    return p;
}

// A line in a given mode with the two reports and the error code it must give. The reports are
// checked for faulty lines too, because they fall back to the defaults or keep what was read
// before the fault.
struct ParseCase {
    const char* mode;
    const char* line;
    const char* sent;
    const char* rcvd;
    int code;
};

TEST(ZoomParser, ReportsAndErrorCodes)
{
    // In these codes the last digit is the number of the faulty word and the first its kind: 1 for
    // a callsign or reference, 2 for a report, 4 for a locator. So 13 is a bad reference in word 3
    // and 42 a bad locator in word 2. The length limits show in pairs: a callsign of 15 characters
    // passes and one of 16 gives 11; a WWFF reference of 12 characters passes and one of 13 gives
    // 12.
    const ParseCase cases[] = {
        // Defaults of the mode list's text.
        {"CW", "Q1ABC", "599", "599", 0},
        {"RTTY", "Q1ABC", "599", "599", 0},
        {"PSK", "Q1ABC", "599", "599", 0},
        {"SSB", "Q1ABC", "59", "59", 0},
        {"FM", "Q1ABC", "59", "59", 0},
        {"DATA", "Q1ABC", "", "", 0}, // the commit writes "59"
        {"AM", "Q1ABC", "", "", 0},
        {"cw", "Q1ABC", "", "", 0}, // the mode text compares exactly
        // One digit in word 2.
        {"SSB", "Q1ABC 7", "79", "59", 0},
        {"CW", "Q1ABC 7", "579", "599", 0},
        {"RTTY", "Q1ABC 3", "539", "599", 0},
        {"DATA", "Q1ABC 7", "79", "59", 0},
        // Two digits in word 2, then a report in word 3: always the report received.
        {"CW", "Q1ABC 55 57", "559", "579", 0},
        {"SSB", "Q1ABC 55 57", "55", "57", 0},
        {"CW", "Q1ABC 5 4", "559", "549", 0},
        {"SSB", "Q1ABC 5 4", "59", "49", 0},
        {"CW", "Q1ABC $Q1/ZZ-001 4", "599", "549", 0},
        {"SSB", "Q1ABC !IO91WM 44", "59", "44", 0},
        // The edges of the valid values.
        {"SSB", "Q1ABC 11 59", "11", "59", 0},
        {"SSB", "Q1ABC 0", "59", "59", 22},
        {"SSB", "Q1ABC 10", "59", "59", 22},
        {"SSB", "Q1ABC 60", "59", "59", 22},
        {"CW", "Q1ABC 5X", "599", "599", 22},
        {"CW", "Q1ABC 5 A", "559", "599", 23},
        // Three characters and more are no report and no error.
        {"CW", "Q1ABC 579", "599", "599", 0},
        {"SSB", "Q1ABC 5 5999", "59", "59", 0},
        {"SSB", "Q1ABC ABC", "59", "59", 0},
        // Word 4 takes references only.
        {"CW", "Q1ABC 5 5 5", "559", "559", 0},
        {"CW", "Q1ABC 5 5 X", "559", "559", 0},
        // References and locators.
        {"CW", "Q1ABC $Q1/ZZ-002", "599", "599", 12},
        {"CW", "Q1ABC 5 $Q1/ZZ-002", "559", "599", 13},
        {"CW", "Q1ABC 5 5 $Q1/ZZ-002", "559", "559", 14},
        {"CW", "Q1ABC !IO91W", "599", "599", 42},
        {"CW", "Q1ABC 5 5 !XX99", "559", "559", 44},
        {"CW", "Q1ABC X !IO91WM", "599", "599", 22},
        {"CW", "Q1ABC X !IO91W", "599", "599", 43}, // the later fault replaces the earlier
        {"CW", "Q1!ABC", "599", "599", 11},
        {"CW", "$Q1/ZZ-001", "599", "599", 11},
        // Values longer than the work file holds are faulty words of their kind.
        {"CW", "Q1ABCDEFGHIJKLM", "599", "599", 0},
        {"CW", "Q1ABCDEFGHIJKLMN", "599", "599", 11},
        {"CW", "Q1ABC *FFFF-0000123", "599", "599", 0},
        {"CW", "Q1ABC *FFFF-00001234", "599", "599", 12},
        {"CW", "Q1ABC 5 5 $Q1/ZZ-0012345", "559", "559", 14},
        {"CW", "Q1ABC !JN18EU12", "599", "599", 42},
    };
    for (const ParseCase& c : cases) {
        // Names the case in a failure message, as several cases share the same mode or the same
        // line.
        SCOPED_TRACE(std::string(c.mode) + " / " + c.line);
        const EntryParse p = ZoomParsed(QString::fromLatin1(c.line), QString::fromLatin1(c.mode));
        EXPECT_EQ(p.EntryRSTSent, QString::fromLatin1(c.sent));
        EXPECT_EQ(p.EntryRSTRcvd, QString::fromLatin1(c.rcvd));
        EXPECT_EQ(p.EntryErrorCode, c.code);
    }
}

// The same line through both parsers: where the zoom window's dialect parts from the entry line.
TEST(ZoomParser, DiffersFromTheEntryLine)
{
    // One line with what each parser makes of it. In SSB a single 7 is the first digit of the
    // report in the zoom window, 79, but the second digit in the entry line, 57. A row where both
    // sides agreed would say nothing here.
    const struct {
        const char* mode;
        const char* line;
        const char* zoomSent;
        const char* zoomRcvd;
        int zoomCode;
        const char* entrySent;
        const char* entryRcvd;
        int entryCode;
    } cases[] = {
        {"SSB", "Q1ABC 7", "79", "59", 0, "57", "59", 0},
        {"CW", "Q1ABC 579", "599", "599", 0, "579", "599", 0},
        {"SSB", "Q1ABC 579", "59", "59", 0, "59", "59", 22},
        {"SSB", "Q1ABC 5 5 5", "59", "59", 0, "55", "55", 0}, // word 4 is a report in the entry line
        {"RTTY", "Q1ABC 5", "559", "599", 0, "55", "59", 0},
        {"DATA", "Q1ABC 5", "59", "59", 0, "559", "599", 0},
        {"CW", "Q1ABC $Q1/ZZ-001 3 5", "599", "539", 0, "539", "559", 0}, // word 3 is always received
        {"CW", "Q1ABC 5 5 5 $Q1/ZZ-002", "559", "559", 0, "559", "559", 14}, // word 5 counts there
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " / " + c.line);
        const QString line = QString::fromLatin1(c.line), mode = QString::fromLatin1(c.mode);
        // Both parsers get the same text, mode and summit lookup, so that any difference comes
        // from their own rules.
        const EntryParse z = ZoomParsed(line, mode);
        EntryParse e;
        ParseEntryLine(e, line, mode, Summit);
        EXPECT_EQ(z.EntryRSTSent, QString::fromLatin1(c.zoomSent));
        EXPECT_EQ(z.EntryRSTRcvd, QString::fromLatin1(c.zoomRcvd));
        EXPECT_EQ(z.EntryErrorCode, c.zoomCode);
        EXPECT_EQ(e.EntryRSTSent, QString::fromLatin1(c.entrySent));
        EXPECT_EQ(e.EntryRSTRcvd, QString::fromLatin1(c.entryRcvd));
        EXPECT_EQ(e.EntryErrorCode, c.entryCode);
    }
}

TEST(ZoomParser, WordsReferencesAndTheRebuiltLine)
{
    // The rebuilt line holds four words, each followed by one blank, empty words included: a
    // callsign and one reference therefore end in three blanks. selStart counts from 0 in that
    // rebuilt line, not in the typed one: the two blanks typed before $Q1/ZZ-002 become one, so
    // the word starts at 6. selLen includes the leading mark, which makes !IO91W six characters
    // long.
    const struct {
        const char* line;
        const char* call;
        const char* ref;
        const char* locator;
        const char* sig;
        int code;
        const char* rebuilt;
        int selStart, selLen;
    } cases[] = {
        {"  q1abc   $q1/zz-001  *qqff-0001 !io91wm ", "Q1ABC", "Q1/ZZ-001", "io91wm", "QQFF-0001", 0, "", 0, 0},
        {"Q1ABC 5 5 !IO91W", "Q1ABC", "", "IO91W", "", 44, "Q1ABC 5 5 !IO91W ", 10, 6},
        {"Q1ABC 5 5 *QQFF-0001 !XX", "Q1ABC", "", "", "QQFF-0001", 0, "", 0, 0}, // a fifth word is ignored
        {"Q1ABC X 5 *A !B", "Q1ABC", "", "", "A", 22, "Q1ABC X 5 *A ", 6, 1},     // and dropped when rebuilt
        {"Q1ABC  $Q1/ZZ-002", "Q1ABC", "Q1/ZZ-002", "", "", 12, "Q1ABC $Q1/ZZ-002   ", 6, 10},
        {"!IO91WM 5", "", "", "", "", 11, "!IO91WM 5   ", 0, 7},
    };
    // The first case shows the treatment of case: callsign, summit and WWFF reference become
    // capitals, while the locator stays as typed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EntryParse p;
        // The fifth word is filled beforehand to show that the zoom parser, which works with four
        // words, leaves it alone and that the rebuilt line does not pick it up.
        p.EntryWords[4].Text = QStringLiteral("kept");
        ParseZoomEntry(p, QString::fromLatin1(c.line), QStringLiteral("CW"), Summit);
        EXPECT_EQ(p.EntryCall, QString::fromLatin1(c.call));
        EXPECT_EQ(p.EntryHisRef, QString::fromLatin1(c.ref));
        EXPECT_EQ(p.EntryHisLocator, QString::fromLatin1(c.locator));
        EXPECT_EQ(p.EntrySigInfo, QString::fromLatin1(c.sig));
        EXPECT_EQ(p.EntryErrorCode, c.code);
        EXPECT_EQ(p.EntryWords[4].Text, "kept");
        // The rebuilt line and the word to select matter only after a fault; with code 0 there is
        // no faulty word to index.
        if (c.code) {
            EXPECT_EQ(RebuildEntryLine(p), QString::fromLatin1(c.rebuilt));
            // ErrorWordIndex turns the code into an index counted from 0: code 44 is word 4, so
            // index 3.
            const TL_D& w = p.EntryWords[size_t(ErrorWordIndex(c.code))];
            EXPECT_EQ(w.Start, c.selStart);
            EXPECT_EQ(w.Len, c.selLen);
        }
    }
}

TEST(ZoomParser, EveryParseStartsFromEmptyResults)
{
    // Fills all the optional fields first, then parses a line without them into the same object. A
    // value left over would end up in the next QSO.
    EntryParse p = ZoomParsed(QStringLiteral("Q1ABC *QQFF-0001 !IO91WM $Q1/ZZ-001"), QStringLiteral("CW"));
    // Makes sure there was something to clear; otherwise the checks below would pass without
    // proving anything.
    ASSERT_EQ(p.EntrySigInfo, "QQFF-0001");
    ParseZoomEntry(p, QStringLiteral("Q2ABC"), QStringLiteral("CW"), Summit);
    EXPECT_EQ(p.EntrySigInfo, "");
    EXPECT_EQ(p.EntryHisLocator, "");
    EXPECT_EQ(p.EntryHisRef, "");
}

TEST(ZoomParser, LiveDistanceWhileTyping)
{
    // A null pointer and an empty string mean different things: null says that the view leaves the
    // field alone, an empty string that it is to be emptied. The value qrb and the box qrbBox are
    // kept apart because they do not always change together. With no own locator, a complete
    // locator after "!" empties the value and leaves the boxes, while an unknown summit empties
    // the boxes and leaves the value.
    const struct {
        const char* line; // before the key
        char key;
        const char* own;
        const char* qrb;    // nullptr: unchanged
        const char* qrbBox; // nullptr: unchanged
        const char* qtfBox;
        const char* hisLocator; // nullptr: not looked up
    } cases[] = {
        {"Q1ABC !IO91W", 'M', "JN18EU", "346 km", "346 km", "330°", nullptr},
        {"Q1ABC !io91wm", ' ', "jn18eu", "346 km", "346 km", "330°", nullptr},
        {"Q1ABC !IO91WM 5", '5', "JN18EU", "346 km", "346 km", "330°", nullptr},
        {"Q1ABC !IO91W", 'M', "", "", nullptr, nullptr, nullptr},     // values emptied, boxes kept
        {"Q1ABC !JN18E", 'U', "JN18EU", "", nullptr, nullptr, nullptr}, // same square: boxes kept
        {"Q1ABC !IO91", 'W', "JN18EU", nullptr, nullptr, nullptr, nullptr},
        {"Q1ABC !IO91WM", '\r', "JN18EU", nullptr, nullptr, nullptr, nullptr}, // Enter is part of the word
        {"Q1ABC ", '!', "JN18EU", nullptr, nullptr, nullptr, nullptr},           // the mark is not in yet
        {"Q1ABC !IO91W $Q1/ZZ-00", '1', "JN18EU", nullptr, nullptr, nullptr, nullptr}, // "!" wins
        {"Q1ABC $Q1/ZZ-00", '1', "JN18EU", "346 km", "346 km", "330°", "IO91WM"},
        {"Q1ABC $Q1/ZZ-001 5", '5', "JN18EU", "346 km", "346 km", "330°", "IO91WM"},
        {"Q1ABC $Q1/ZZ-00", '2', "JN18EU", nullptr, "", "", ""}, // boxes emptied, values kept
        {"Q1ABC $Q1/ZZ-00", '1', "", nullptr, "", "", "IO91WM"},
        {"Q1ABC 5", '9', "JN18EU", nullptr, nullptr, nullptr, nullptr},
    };
    // Turns an absent value into a visible word, so that unchanged and empty cannot be mistaken
    // for each other in the comparison or in a failure message.
    auto opt = [](const std::optional<QString>& v) { return v ? v->toStdString() : std::string("<unchanged>"); };
    auto want = [](const char* s) { return s ? std::string(s) : std::string("<unchanged>"); };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " + " + c.key);
        // The key is passed apart from the line because the line does not contain it yet. With
        // "Q1ABC !IO91W" and M the locator is judged as IO91WM, complete, and gives a distance;
        // with "Q1ABC !IO91" and W it is still too short and nothing changes.
        const ZoomLiveView v = ComputeZoomLiveView(QString::fromLatin1(c.line), QChar(c.key),
                                                   QString::fromLatin1(c.own), Summit);
        EXPECT_EQ(opt(v.qrb), want(c.qrb));
        EXPECT_EQ(opt(v.qrbBox), want(c.qrbBox));
        EXPECT_EQ(opt(v.qtfBox), want(c.qtfBox));
        EXPECT_EQ(opt(v.hisLocator), want(c.hisLocator));
    }
}

// ---- Commit ----

QsoInputs ZoomInputs()
{
    // The inputs of one commit apart from the typed line: station, clock, mode, band and own
    // references.
    QsoInputs in;
    in.station.Operator = QStringLiteral("Q9OP");
    in.station.StationCall = QStringLiteral("Q9OP/P");
    in.station.OwnLocator = QStringLiteral("JN18EU");
    in.date = QDate(2025, 6, 1);
    // The seconds are there to be dropped and the hour has one digit, so the time cell must read
    // 09:05.
    in.time = QTime(9, 5, 42);
    in.modeText = QStringLiteral("DATA");
    in.modeCategory = QStringLiteral("DATA");
    in.bandText = QStringLiteral("20m");
    // Blanks around the summit reference are trimmed in the row, while the leading blank of the
    // WWFF reference below is kept. The expected row of the first commit test depends on both.
    in.ownRef = QStringLiteral(" Q9/AB-001 ");
    in.ownWff = QStringLiteral(" QQFF-0001");
    return in;
}

// A program with a names file and a summit file in its folder, and a country table that would
// name every Q call.
struct ZoomProgram : TestProgram {
    ZoomProgram()
    {
        // Callsign and name are separated by a tab. The entry for F is a trap: looking up F/Q3XYZ
        // by the part before the stroke would give "Wrong" instead of "Zoe".
        dir.write(QStringLiteral("Cfg/KORUNames.XDT"), "H1\r\nH2\r\nQ3XYZ\tZoe\r\nF\tWrong\r\nQ1ABC\tAnna\r\n");
        // A title line and a line of column names come before the only summit, whose fourth column
        // is the locator.
        dir.write(QStringLiteral("Summits/Summits_REF.csv"),
                  "Title\r\nSummitCode;SummitName;AltM;LOCATOR;Points;Validfrom;Validto\r\n"
                  "Q1/ZZ-001;Hill;100m;IO91WM;1pts;01/01/2001;31/12/2099;\r\n");
        // Filled on purpose, so that the country cell left empty by the commit cannot be put down
        // to an empty table.
        prog.country.CountryTable = {{QStringLiteral("Q"), QStringLiteral("Q"), QStringLiteral("EU"),
                                      QStringLiteral("Qland"), QStringLiteral("999")}};
    }
    void parse(const QString& line, const QString& mode = QStringLiteral("DATA"))
    {
        // Parses into the program's own entry object, the one the commit reads, with summits from
        // the program's file. The object is used again for each line, as it would be while
        // logging.
        ParseZoomEntry(prog.entry, line, mode, [this](const QString& ref) { return SummitLocator(prog.summitFile, ref); });
    }
};

TEST(ZoomCommit, WritesTheRowAsTheZoomWindowDoes)
{
    ZoomProgram t;
    // Same day, mode, band, callsign and own reference as the QSO to come, so the new row is a
    // repeat. Its frequency differs from the one in the trailing row, which shows where the
    // committed frequency comes from.
    t.addQso({{C::date, "01/06/2025"}, {C::mode, "DATA"}, {C::band, "20m"}, {C::His_Call, "Q1ABC"},
              {C::MY_KORU_REF, "Q9/AB-001"}, {C::freq, "14.074"}});
    LogTable& log = t.prog.log;
    // What already stands in the trailing row is treated in two ways: the frequency stays, while
    // the name typed ahead gives way to the one looked up for Q1ABC.
    log.setCell(C::freq, log.trailingRow(), QStringLiteral("7.032"));
    log.setCell(C::his_name, log.trailingRow(), QStringLiteral("typed ahead"));
    t.parse(QStringLiteral("Q1ABC $Q1/ZZ-001 *QQFF-0002"));
    ASSERT_EQ(t.prog.entry.EntryErrorCode, 0);
    // The commit fills the trailing row, adds a new one below it and returns the number of the row
    // filled, counted from 1. Here row 1 is taken, so it returns 2.
    const int r = CommitZoomRow(log, t.prog.entry, ZoomInputs(), ProgramLookups(t.prog));
    ASSERT_EQ(r, 2);
    // The whole row is compared, so a cell not set here must be empty in the log as well. That is
    // how the missing country and error mark are checked.
    LogTable::Row want;
    want[C::nr] = "2";
    want[C::date] = "01/06/2025";
    want[C::time] = "09:05";
    want[C::mode] = "DATA";
    want[C::band] = "20m";      // as the list writes it
    want[C::freq] = "7.032";    // what the trailing row held, not the row above's
    want[C::op] = "Q9OP";
    want[C::station] = "Q9OP/P";
    want[C::MY_KORU_REF] = "Q9/AB-001";
    want[C::MY_WFF] = " QQFF-0001";
    want[C::My_locator] = "JN18EU";
    want[C::RSTR] = "59";       // DATA has no default report in this window
    want[C::RSTS] = "59";
    want[C::His_Call] = "Q1ABC";
    want[C::His_KORU_REF] = "Q1/ZZ-001";
    want[C::HIS_WFF] = "QQFF-0002";
    want[C::His_locator] = "IO91WM";
    want[C::his_name] = "Anna";
    want[C::distance] = "346 km";
    // No country; no duplicate mark although the row repeats row 1.
    EXPECT_EQ(log.row(2), want);
    EXPECT_EQ(log.qsoCount(), 2);
    // The new trailing row starts blank: neither the frequency nor the name of the row above is
    // carried down.
    EXPECT_EQ(log.row(3), LogTable::Row{});
    // The commit empties the locator in the entry object, so it cannot be written again with a
    // later QSO.
    EXPECT_TRUE(t.prog.entry.EntryHisLocator.isEmpty());
}

TEST(ZoomCommit, NameUnderTheBaseCallsignAndDistanceFromTheRowsOwnLocators)
{
    // The distance needs two different locators: it stays empty when the own one is empty or both
    // are JN18EU. The name is found under the base callsign, with a prefix as in F/Q3XYZ or a
    // suffix as in Q3XYZ/P, and is empty for X9ZZ, which is not in the names file.
    const struct {
        const char* line;
        const char* ownLocator;
        const char* name;
        const char* hisLocator;
        const char* distance;
    } cases[] = {
        {"F/Q3XYZ", "JN18EU", "Zoe", "", ""},
        {"Q3XYZ/P !IO91WM", "JN18EU", "Zoe", "IO91WM", "346 km"},
        {"Q3XYZ", "JN18EU", "Zoe", "", ""}, // after a line with a locator: nothing carried over
        {"Q1ABC !IO91WM", "", "Anna", "IO91WM", ""},
        {"Q1ABC !JN18EU", "JN18EU", "Anna", "JN18EU", ""},
        {"Q1ABC 5 5 !io91wm", "jn18eu", "Anna", "io91wm", "346 km"},
        {"X9ZZ $Q1/ZZ-001", "JN18EU", "", "IO91WM", "346 km"},
    };
    // One program serves all the cases, so the order counts: the third line, without a locator,
    // follows one with IO91WM and must not inherit it or its distance.
    ZoomProgram t;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        t.parse(QString::fromLatin1(c.line));
        ASSERT_EQ(t.prog.entry.EntryErrorCode, 0);
        QsoInputs in = ZoomInputs();
        in.station.OwnLocator = QString::fromLatin1(c.ownLocator);
        const int r = CommitZoomRow(t.prog.log, t.prog.entry, in, ProgramLookups(t.prog));
        EXPECT_EQ(t.prog.log.cell(C::his_name, r), QString::fromLatin1(c.name));
        EXPECT_EQ(t.prog.log.cell(C::His_locator, r), QString::fromLatin1(c.hisLocator));
        EXPECT_EQ(t.prog.log.cell(C::distance, r), QString::fromLatin1(c.distance));
    }
}

TEST(ZoomCommit, EmptyReportTakesTheModeCategorysDefault)
{
    ZoomProgram t;
    QsoInputs in = ZoomInputs();
    // The parser compares the mode text exactly, finds no default for CWX and leaves both reports
    // empty. The commit then goes by the category CW and writes 599.
    in.modeText = QStringLiteral("CWX");
    in.modeCategory = QStringLiteral("CW");
    t.parse(QStringLiteral("Q1ABC"), in.modeText);
    const int r = CommitZoomRow(t.prog.log, t.prog.entry, in, ProgramLookups(t.prog));
    EXPECT_EQ(t.prog.log.cell(C::RSTS, r), "599");
    EXPECT_EQ(t.prog.log.cell(C::RSTR, r), "599");
}

TEST(ZoomCommit, JournalsTheWorkFileAndMarksTheLogUnsaved)
{
    ZoomProgram t;
    t.prog.names.set(QStringLiteral("zoomlog"));
    // Set to true first, or the check after the commit could not tell that the flag was cleared.
    t.prog.flags.LogSaved = true;
    t.parse(QStringLiteral("F/Q3XYZ 5 4"), QStringLiteral("SSB"));
    // CommitZoomQSO takes the whole program rather than just the log, because besides writing the
    // row it clears LogSaved and has the work file written.
    const int r = CommitZoomQSO(t.prog, ZoomInputs(), ProgramLookups(t.prog));
    EXPECT_EQ(r, 1);
    EXPECT_FALSE(t.prog.flags.LogSaved);
    // The journal must have finished writing before the file is read back; without the wait the
    // test could read it too early.
    t.prog.journal.wait();
    const WorkFileContent onDisk = ReadWorkFile(WorkFilePath(t.prog));
    // Stops here on a wrong count, as the checks below index the first row.
    ASSERT_EQ(onDisk.rows.size(), 2u); // the QSO and the new trailing row
    EXPECT_EQ(onDisk.rows[0][C::His_Call], "F/Q3XYZ");
    EXPECT_EQ(onDisk.rows[0][C::RSTS], "59");
    EXPECT_EQ(onDisk.rows[0][C::RSTR], "49");
    EXPECT_EQ(onDisk.rows[0][C::his_name], "Zoe");
}

} // namespace
