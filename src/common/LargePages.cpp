/*
 * On Linux, rounds a buffer inward to whole 2 MiB boundaries and advises the kernel to back that
 * span with huge pages. Elsewhere it does nothing.
 */
#include "common/LargePages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace redox {

void PreferLargePages(void *data, std::size_t size)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t largePage = std::uintptr_t(2) << 20;
    if (!data || size < 4 * largePage)
        return;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    // For example, a begin of 0x1FFF000 rounds up to 0x2000000.
    const std::uintptr_t first = (begin + largePage - 1) & ~(largePage - 1);
    const std::uintptr_t last = (begin + size) & ~(largePage - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE); // advice only
#else
    (void)data;
    (void)size;
#endif
}

} // namespace redox
