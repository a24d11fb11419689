// Shared scaffolding for the benchmarks: a program object on quiet platform stand-ins.
#pragma once
#include "core/Program.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "platform/SoundPlayer.h"
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

// Answers every question with OK/Yes, every input with its preset and the open-file dialog with
// openFileAnswer; shows nothing, but keeps the messages and errors it was asked to show.
class BenchDialogs : public Dialogs {
public:
    QString openFileAnswer;
    QStringList shown;
    void showMessage(const QString& text) override { shown << text; }
    void showError(const QString& text) override { shown << text; }
    DlgButton question(const QString&, MsgKind, unsigned buttons, std::optional<QPoint>, DlgButton) override
    {
        return (buttons & BtnOK) ? BtnOK : BtnYes;
    }
    QString inputBox(const QString&, const QString&, const QString& preset) override { return preset; }
    std::optional<QString> inputQuery(const QString&, const QString&, const QString& preset, bool) override
    {
        return preset;
    }
    QString openFile(const QString&, const QString&, const QString&) override { return openFileAnswer; }
    bool printDialog(QPrinter&) override { return false; }
};

class BenchSound : public SoundPlayer {
public:
    void play(const QString&) override {}
};

class BenchShell : public Shell {
public:
    bool open(const QString&) override { return true; }
};

// A temporary program folder that the program's folder functions point at while it lives: no
// benchmark writes into the current folder.
struct BenchFolder {
    QTemporaryDir dir;
    BenchFolder();
    ~BenchFolder();
};

struct BenchProgram {
    BenchFolder folder;
    BenchDialogs dialogs;
    BenchSound sound;
    SystemClock clock;
    BenchShell shell;
    Program prog{dialogs, sound, clock, shell};
    BenchProgram() { prog.folders = BuildFolderTree(folder.dir.path()); }
};

// Fills the log with n plausible QSO rows.
void FillLog(LogTable& log, int n);

// Summit references like the real list's: 60 associations of 3,000 summits ("A7/R1-042").
QString BenchSummitRef(int i);

// Writes a file and dates it a day back, as the operator's files are: the copy in memory is
// then trusted from the first look-up.
void WriteOldFile(const QString& path, const QByteArray& bytes);

// A summit file of n summits at the given locator, valid 2002-2099 except those for which
// expired(i) holds (valid to 31/03/2025).
void WriteBenchSummitFile(Program& prog, int n, const QByteArray& locator,
                          const std::function<bool(int)>& expired = {});

// A names file of n entries: call(i), then "NAME" and i.
void WriteBenchNamesFile(Program& prog, int n, const std::function<QString(int)>& call);
