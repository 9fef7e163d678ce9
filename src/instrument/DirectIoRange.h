#pragma once

#include <QByteArrayView>
#include <cstdint>
#include <vector>

namespace redox
{

struct IoRange {
    std::uint32_t first;
    std::uint32_t last;
    bool operator==(const IoRange &) const = default;
};

// The I/O ranges the kernel has given to parallel-port drivers, from the
// text of /proc/ioports ("  0378-037a : parport0"). Unprivileged readers see
// every range as 0000-0000; those lines say nothing and are skipped.
std::vector<IoRange> ParallelPortRanges(QByteArrayView ioports);

// Direct I/O writes without asking anyone, and a wrong address can reset the
// machine (0xCF9) or upset a disk controller. So it may touch `count`
// registers from `first` only inside a range the kernel lists as a parallel
// port, or at one of the three standard bases (0x378, 0x278, 0x3BC) with
// their ECP extended registers 0x400 above.
bool DirectIoAllowed(std::uint16_t first, int count, const std::vector<IoRange> &parports);

} // namespace redox
