#include "platform/BackgroundThread.h"
#ifdef __linux__
#include <cerrno>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace threads {

namespace {
thread_local bool tBackground = false;
} // namespace

void RunInBackground(const char* name)
{
#ifdef __linux__
    // The system refuses a longer name whole.
    char shortName[16] = {};
    for (int i = 0; i < 15 && name[i]; ++i)
        shortName[i] = name[i];
    pthread_setname_np(pthread_self(), shortName);
    // The nice value is the thread's own on Linux. At 10 the thread weighs a tenth of one at
    // 0: it keeps a tenth of a processor against a busy one. Raising it needs no right (and
    // cannot be undone without one: the thread stays in the background).
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, tid);
    if (errno == 0 && nice < 10)
        setpriority(PRIO_PROCESS, tid, 10);
#else
    (void)name;
#endif
    tBackground = true;
}

void GiveWay()
{
#ifdef __linux__
    // A thread woken on this processor (the window's, after the display answered) runs now
    // instead of at the end of this thread's time slice.
    if (tBackground)
        sched_yield();
#endif
}

} // namespace threads
