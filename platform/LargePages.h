// Large buffers of the log's files backed by large memory pages where the system offers them.
#pragma once
#include <cstddef>

namespace memory {

// Asks the system to back the whole pages of a buffer not yet written with large pages: a
// buffer of many megabytes is then made ready in a few steps instead of one per small page.
// Small buffers and systems without the offer are left as they are.
void AdviseLargePages(void* data, std::size_t bytes);

} // namespace memory
