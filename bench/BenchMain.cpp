// Benchmark entry: one application object for the whole run, its windows on an X display. When
// DISPLAY is not set, the run starts its own Xvfb (as the end-to-end tests do) and ends it at
// the end; QT_QPA_PLATFORM chooses another platform. The display goes into the environment, so
// that the programs the start-up case launches use it too, and the benchmark program a case
// starts afresh to measure in (which then runs that measure alone).
#include "support/OperatorProgram.h"
#include "support/OutsideProgram.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Starts Xvfb, which picks a free display number and writes it to the pipe; returns its process
// id, or -1 when it cannot start.
pid_t StartXvfb(std::string& display)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    display = ":" + number;
    return pid;
}

} // namespace

int main(int argc, char** argv)
{
    pid_t xvfb = -1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::string display;
        xvfb = StartXvfb(display);
        if (xvfb < 0) {
            std::fprintf(stderr, "Xvfb could not start: the benchmarks need an X display\n");
            return 1;
        }
        setenv("DISPLAY", display.c_str(), 1);
    }
    int code = 0;
    {
        QApplication app(argc, argv);
        // Started by a case that measures in a fresh process: that measure only.
        if (const QString workFile = qEnvironmentVariable(kMemoryOfWorkFile); !workFile.isEmpty()) {
            code = MeasureMemoryOfWorkFile(workFile);
        } else {
            benchmark::Initialize(&argc, argv);
            benchmark::RunSpecifiedBenchmarks();
            EndOutsideBenchmarks();
            benchmark::Shutdown();
        }
    }
    if (xvfb > 0) {
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
    }
    return code;
}
