// What the fuzz targets share: a program folder of their own for the readers that take files,
// the input as text, and a check that stops the run on a broken property.
#pragma once
#include "core/Program.h"
#include "core/log/LogTable.h"
#include "platform/AppPaths.h"
#include "fakes/Fakes.h"
#include "platform/Errors.h"
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Stops the run when a property does not hold; libFuzzer keeps the input that broke it.
#define FUZZ_CHECK(cond)                                                                                  \
    do {                                                                                                  \
        if (!(cond)) {                                                                                    \
            std::fprintf(stderr, "property broken: %s (%s:%d)\n", #cond, __FILE__, __LINE__);             \
            std::abort();                                                                                 \
        }                                                                                                 \
    } while (0)

inline QByteArray FuzzBytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Fills the log with the input for the export-then-import round trips: the text (Windows-1252, one
// character per byte) holds rows separated by 0x1E, each of fields separated by 0x1F, taken in
// the order of kFuzzLogColumns. A date that is not DD/MM/YYYY, or a time that is not HH:MM,
// is left empty: the log's own cells have those forms. Column 7, the station, is "F4OP/P".
extern const int kFuzzLogColumns[15];
void FuzzLog(const QString& text, LogTable& log);

// One program folder for the whole run, with the fakes of the platform seams.
struct FuzzProgram {
    QTemporaryDir dir;
    bool rooted; // the program folder is set before the program object reads it
    FakeDialogs dialogs;
    FakeSoundPlayer sound;
    FakeClock clock;
    FakeShell shell;
    Program prog{dialogs, sound, clock, shell};
    FuzzProgram();
    // Writes bytes to relPath below the program folder; returns the full path.
    QString write(const QString& relPath, const QByteArray& bytes);
    static FuzzProgram& instance();
};
