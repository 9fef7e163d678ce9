#pragma once

// Direct port instructions exist only on x86 Linux with <sys/io.h>; the port
// backend and the probe that offers it must agree on that.
#if __has_include(<sys/io.h>) && (defined(__x86_64__) || defined(__i386__))
#include <sys/io.h>
#define REDOX_DIRECT_IO 1
#else
#define REDOX_DIRECT_IO 0
#endif
