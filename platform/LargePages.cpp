/*
 * Rounds a buffer inward to whole pages and advises the kernel to back them with huge pages.
 */
#include "platform/LargePages.h"
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace memory {

void AdviseLargePages(void* data, std::size_t bytes)
{
#ifdef MADV_HUGEPAGE
    constexpr std::size_t kLarge = 2u << 20;
    if (bytes < 2 * kLarge)
        return;
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    // The start rounds up and the end down, leaving out edge pages shared with neighbouring data.
    const auto begin = (std::uintptr_t(data) + page - 1) & ~(page - 1);
    const auto end = (std::uintptr_t(data) + bytes) & ~(page - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE); // only advice: its failure changes nothing
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace memory
