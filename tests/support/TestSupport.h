// Shared test scaffolding: a temporary program folder and a program object on fakes.
#pragma once
#include "fakes/Fakes.h"
#include "core/Program.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <functional>
#include <ostream>
#include <memory>

// A fresh program folder in a temporary directory; the program's folder functions point at it
// while it lives.
class TempProgramDir {
public:
    TempProgramDir();
    ~TempProgramDir();
    QString path() const; // with trailing "/"
    // Writes a file below the folder (folders created as needed); returns its full path.
    QString write(const QString& relPath, const QByteArray& bytes) const;
    // Copies a file of tests/fixtures to relPath below the folder.
    QString copyFixture(const QString& fixture, const QString& relPath) const;
    // Copies a file the program ships (resources/program/relPath) to relPath below the folder.
    QString copyShipped(const QString& relPath) const;
    QByteArray read(const QString& relPath) const;

private:
    QTemporaryDir m_dir;
};

// A program object on fakes, with its folder tree built in a temporary program folder. The
// folder holds the shipped mode list and factory band plan, which the entry window reads when
// it is created.
struct TestProgram {
    TempProgramDir dir;
    FakeDialogs dialogs;
    FakeSoundPlayer sound;
    FakeClock clock;
    FakeShell shell;
    FakeMediaPlayer media;
    Program prog{dialogs, sound, clock, shell};
    TestProgram();
    // Appends a QSO row (cells by column) before the trailing row; returns its row index.
    int addQso(const std::vector<std::pair<int, QString>>& cells);
};

// Makes the process's writes fail past a few bytes, as on a full disk (with "File too large"),
// while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long m_oldLimit = 0;
    void (*m_oldHandler)(int) = nullptr;
};

// Runs work in a child process of its own (what it changes in the process stays there) and gives
// back the bytes it returned, once the child has ended; empty when the child could not run.
QByteArray InChildProcess(const std::function<QByteArray()>& work);

// n bytes of fixed noise over every byte value, for files that are not what they should be.
QByteArray NoiseBytes(qsizetype n);

// Path of a file of tests/fixtures.
QString FixturePath(const QString& name);

// Reads an exported file ("adif" or "csv") with the independent npm readers of tests/clients
// and returns what they found as JSON; fails the current test when they cannot run.
QJsonDocument ReadWithClient(const QString& kind, const QString& path);

// Texts in test failure messages show as quoted text, not as bytes.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

