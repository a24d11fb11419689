// Ends a start-up probe the moment its window is on the screen (exposed), without teardown.
#pragma once
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void ExitWhenShown(QWidget* w)
{
    while (!w || !w->windowHandle() || !w->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    std::fflush(stdout);
    std::_Exit(0);
}
