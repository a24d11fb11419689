/*
 * Runs the real program inside the benchmark process and drives it by calling its windows'
 * handlers directly. The look-up files are generated once per run, or taken from a folder named in
 * the environment, and each OperatorProgram copies them into its own folder before its parts start
 * reading. Generated logs are kept per size beside them. Each operator step first sets what its
 * handler will read (the entry text, the file dialog's answer, the current row), then calls the
 * handler and settles, so a timing around it includes the repaint.
 */
#include "support/OperatorProgram.h"
#include "app/Settings.h"
#include "app/Startup.h"
#include "app/Windows.h"
#include "core/checks/Analysis.h"
#include "core/files/AdifExport.h"
#include "core/files/WorkFile.h"
#include "core/lookups/Names.h"
#include "core/lookups/Summits.h"
#include "core/windows/EntryWindow.h"
#include "core/windows/LogGridWindow.h"
#include "platform/AppPaths.h"
#include "platform/AtomicFile.h"
#include "support/RealLog.h"
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QThread>
#include <cstdlib>
#include <ctime>
#include <malloc.h>
#include <map>
#include <unistd.h>

namespace {

void CopyOrAbort(const QString& from, const QString& to)
{
    // QFile::copy never overwrites, so an existing target has to go first.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        std::abort();
    // Dated as the operator's files are: a day back.
    QFile f(to);
    // setFileTime needs an open file; ReadWrite opens it without truncating what was just copied.
    if (!f.open(QIODevice::ReadWrite) ||
        !f.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime))
        std::abort();
}

void CopyShippedFolder(const QString& to)
{
    const QString from = QStringLiteral(TARVEK_SOURCE_DIR "/resources/program");
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        // The path relative to the source root keeps the subfolders, which mkpath must create
        // because QFile::copy does not.
        const QString dst = to + u'/' + QDir(from).relativeFilePath(src);
        QDir().mkpath(QFileInfo(dst).path());
        CopyOrAbort(src, dst);
    }
}

// The folder of the generated files, for the whole run.
QTemporaryDir& DataDir()
{
    // Made on first use and removed at process exit, so the paths kept in the static caches below
    // stay valid for the whole run.
    static QTemporaryDir dir;
    return dir;
}

// The look-up files every program of the run reads, written once.
const Folders& LookupFolders()
{
    static const Folders folders = [] {
        // A program started to measure on its own takes its parent's files.
        const QString given = qEnvironmentVariable(kLookupFilesRoot);
        if (!given.isEmpty())
            return BuildFolderTree(given);
        // This program only serves as the argument InstallLookupFiles needs; its folders are
        // pointed at the shared root so the files land there and outlive it.
        BenchProgram b;
        const QString root = DataDir().path() + QStringLiteral("/lookups");
        QDir().mkpath(root);
        const Folders f = BuildFolderTree(root);
        b.prog.folders = f;
        InstallLookupFiles(b.prog);
        return f;
    }();
    return folders;
}

} // namespace

QString LookupFilesRoot()
{
    LookupFolders();
    return DataDir().path() + QStringLiteral("/lookups");
}

const GeneratedLog& GeneratedLogOf(int qsos)
{
    // Map entries do not move when other sizes are added, so a returned reference stays good for
    // the run.
    static std::map<int, GeneratedLog> made;
    auto it = made.find(qsos);
    if (it != made.end())
        return it->second;
    GeneratedLog g;
    g.qsos = qsos;
    {
        // The whole world lives only in this block: its memory is released before the function
        // returns, and just the two paths are kept. For 1000 QSOs they end in log1000.wrk and
        // log1000.adi.
        RealWorld w(qsos);
        // The log as the program keeps it: analysed, its duplicates marked.
        if (!AnalyseAndMarkDupes(w.prog))
            std::abort();
        const QString base = DataDir().path() + QStringLiteral("/log%1").arg(qsos);
        g.workFile = base + QStringLiteral(".wrk");
        WriteFileAtomic(g.workFile, EncodeWorkFile(w.prog.log, QStringLiteral("5")));
        StationSetup st;
        st.Operator = QStringLiteral("F4XYZ");
        st.StationCall = QStringLiteral("F4XYZ/P");
        st.CommentName = st.CommentLocator = st.CommentS2S = true;
        AdifRecordWriter writer(st, 0, CountriesOfTable(w.prog.country.CountryTable, [&w](const QString& call) {
                                    return CallToDXCC(w.prog.country, call);
                                }));
        g.adifFile = base + QStringLiteral(".adi");
        WriteFileAtomic(g.adifFile, AdifFile(w.prog.log, ExportSide::Activator,
                                             AdifHeader(QStringLiteral("17.2.1.0"), QStringLiteral("09/10/2025 "),
                                                        QDateTime::currentDateTime(), st.Operator),
                                             writer));
    }
    return made.emplace(qsos, g).first->second;
}

OperatorProgram::OperatorProgram()
{
    // Fetched before the program folder is set, because the first call may build a BenchProgram of
    // its own.
    const Folders& from = LookupFolders();
    const QString root = m_folder.dir.path();
    // Programs made before this one may have pointed the program folder elsewhere.
    apppaths::SetProgramDir(root);
    CopyShippedFolder(root);
    const Folders to = BuildFolderTree(root);
    CopyOrAbort(SummitFilePath(from), SummitFilePath(to));
    CopyOrAbort(NamesFilePath(from), NamesFilePath(to));

    // The program's own start: its parts (which start the reads ahead) and its windows.
    m_parts = std::make_unique<ProgramParts>(m_dialogs);
    m_windows = m_parts->createWindows();
    if (!m_windows)
        std::abort();
    Program& p = prog();
    // What the settings file would give.
    p.station.setOperator(QStringLiteral("F4XYZ"));
    p.station.setStationCall(QStringLiteral("F4XYZ/P"));
    p.station.setOwnLocator(QStringLiteral("JN18EU"));
    entry().ComboBox_mode->setCurrentIndex(entry().ComboBox_mode->findText(QStringLiteral("CW")));
    // MatchFixedString ignores case, so an item written 20M is found as well; the mode above must
    // match exactly.
    entry().ComboBox_band->setCurrentIndex(
        entry().ComboBox_band->findText(QStringLiteral("20m"), Qt::MatchFixedString));
    m_windows->showMain();
    // The operator's first step comes a while after the windows show: the start's reads have
    // ended by then.
    QElapsedTimer t;
    t.start();
    // Events are processed during the wait, not after it, so results queued for this thread are
    // delivered before the first measured step.
    while (t.elapsed() < 1500) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
}

OperatorProgram::~OperatorProgram()
{
    // The journal is waited for while the program still exists; then the windows go before the
    // parts that created them. The folder member is declared first and so is destroyed last.
    prog().journal.wait();
    m_windows.reset();
    m_parts.reset();
}

Program& OperatorProgram::prog()
{
    return m_parts->prog;
}

TForm2& OperatorProgram::entry()
{
    return *m_windows->Form2;
}

TForm_Grille& OperatorProgram::grid()
{
    return *m_windows->Form_Grille;
}

void OperatorProgram::loadSettings(const QByteArray& settingsFile)
{
    // The file must be in place first: Lire_INI is given no path, only the program and its
    // windows.
    WriteOldFile(prog().folders.CfgDir + QStringLiteral("TARVEK.ini"), settingsFile);
    Lire_INI(prog(), *m_windows);
    settle();
}

void OperatorProgram::settle()
{
    // The first pass lays out and paints, sync waits for the window system, and the second pass
    // handles the events that came back meanwhile.
    QApplication::processEvents();
    QApplication::sync();
    QApplication::processEvents();
}

void OperatorProgram::loadWorkFile(const QString& path)
{
    m_dialogs.openFileAnswer = path;
    entry().SpeedButton_workfileClick();
    settle();
}

void OperatorProgram::importAdif(const QString& path)
{
    m_dialogs.openFileAnswer = path;
    entry().SpeedButton_Charger_ADIFClick();
    settle();
}

void OperatorProgram::commit(const QString& line)
{
    entry().Edit_Saisie->setText(line);
    entry().BitBtn1Click();
    settle();
}

void OperatorProgram::save()
{
    entry().SpeedButton_Save_ADIF_CSVClick();
    settle();
}

void OperatorProgram::analyse()
{
    grid().Button_analyse_KORUClick();
    settle();
}

void OperatorProgram::sortByDate()
{
    grid().SpeedButton_triClick();
    settle();
}

void OperatorProgram::deleteQso(int row)
{
    grid().setCurrentRow(row);
    grid().SpeedButton_supprimerClick();
    settle();
}

void OperatorProgram::removeMarked()
{
    grid().RemoveDUPES1Click();
    settle();
}

double OperatorProgram::pause(int ms)
{
    // Only this thread's CPU time counts, so the sleeps below add next to nothing and work on
    // other threads is not seen.
    const double cpu = ThreadCpuMs();
    entry().Edit_Saisie->setFocus();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
    return ThreadCpuMs() - cpu;
}

QString OperatorProgram::entryLine(int i)
{
    // Every second callsign of BenchCall is in the names file.
    const QString call = BenchCall(2 * ((i * 97) % kBenchNames));
    return call + QStringLiteral(" 5 7 $") + BenchSummitRef((i * 6007) % kBenchSummits);
}

double ResidentMb()
{
    // Hands freed heap memory back to the system first, so the figure reflects what is still in
    // use.
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field of statm counts resident pages: 51,200 pages of 4096 bytes give 200 MB.
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double ThreadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}
