// The process's memory as the system sees it.
#pragma once

namespace memory {

// Gives the memory the program has freed back to the system. The C library keeps freed memory
// for the next allocations, so a large piece of work that is over (a log read, a work file
// packed) would otherwise stay in the program's resident size.
void GiveBackFreedMemory();
// The same on a background thread of its own, a quarter of a second later: the caller (the
// window's thread after a load) goes on at once, and its repaint is over before the memory is
// walked (which holds up other threads' allocations meanwhile).
void GiveBackFreedMemoryInBackground();

} // namespace memory
