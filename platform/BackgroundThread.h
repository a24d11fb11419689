// Threads that work for the window behind its back: writing the work file, encoding it anew,
// freeing a log that was replaced. They must not hold up the window's thread: a repaint that
// waits for the processor a writer is busy on is a key press that lags.
#pragma once

namespace threads {

// Names the calling thread (as the system's tools list it; at most 15 bytes are kept) and
// makes it a background thread for the rest of its life: where the window's thread and it
// want the same processor, the window's thread gets most of it. On a machine kept busy by
// other programs it still gets a share, so its work is put back, never stopped.
void RunInBackground(const char* name);

// Between two parts of its work, a background thread lets a thread waiting for its processor
// run first. Elsewhere it does nothing.
void GiveWay();

} // namespace threads
