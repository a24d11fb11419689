// Work that would freeze the windows for seconds, done on a worker thread while they wait.
#pragma once
#include <functional>

// Runs work on a worker thread of its own and waits for it with the busy cursor. The event loop
// turns meanwhile, so the windows keep painting and their timers run; operator input waits
// until the work is done. An exception of the work is thrown here.
void RunWhileBusy(const std::function<void()>& work);
