#pragma once

#include <cstddef>

namespace redox {

// Asks the system to back a large buffer that is about to be filled with
// large memory pages. Where the first touch of every small page is a
// separate fault (as on virtual machines), filling tens of megabytes
// otherwise costs more than the work that fills them. Only the whole large
// pages inside the buffer are affected; its contents never change, and
// buffers below a few large pages, or systems without the advice, are left
// alone.
void PreferLargePages(void *data, std::size_t size);

} // namespace redox
