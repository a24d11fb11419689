// Benchmark entry: one application object for the whole run; windows are shown offscreen
// unless a platform is chosen. The platform goes to the application as an argument, not into
// the environment, so that the programs the start-up case launches see the display as it is.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    char platformOption[] = "-platform";
    char offscreen[] = "offscreen";
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        args.push_back(platformOption);
        args.push_back(offscreen);
    }
    args.push_back(nullptr);
    int n = int(args.size()) - 1;
    QApplication app(n, args.data());
    benchmark::Initialize(&n, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
