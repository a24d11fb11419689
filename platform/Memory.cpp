/*
 * Hands freed heap memory back through glibc's malloc_trim; with other C libraries nothing is
 * released.
 */
#include "platform/Memory.h"
#include "platform/BackgroundThread.h"
#include <chrono>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace memory {

void GiveBackFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void GiveBackFreedMemoryInBackground()
{
    // Detached: the caller keeps no handle to wait on.
    std::thread([] {
        threads::RunInBackground("give back");
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        GiveBackFreedMemory();
    }).detach();
}

} // namespace memory
