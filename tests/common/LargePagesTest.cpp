#include "common/LargePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace redox;

// The advice may only change how memory is backed, never what it holds,
// whatever the buffer's size and alignment.
TEST(PreferLargePages, KeepsTheContents)
{
    constexpr std::size_t mb = std::size_t(1) << 20;
    struct Case {
        std::size_t offset, size;
    };
    const Case cases[] = {{0, 0}, {1, 100}, {0, 8 * mb}, {3, 8 * mb + 5}, {4095, 12 * mb - 7}};
    std::vector<unsigned char> memory(16 * mb);
    for (std::size_t i = 0; i < memory.size(); ++i)
        memory[i] = static_cast<unsigned char>(i * 131 + 7);
    for (const Case &c : cases) {
        PreferLargePages(memory.data() + c.offset, c.size);
        std::size_t changed = 0;
        for (std::size_t i = 0; i < memory.size(); ++i)
            changed += memory[i] != static_cast<unsigned char>(i * 131 + 7);
        EXPECT_EQ(changed, 0u) << c.offset << " " << c.size;
    }
}
