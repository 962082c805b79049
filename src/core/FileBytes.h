#pragma once
// Byte copies between open files, safe to call from a signal handler (no allocation, no locks).

#include <sys/types.h>

namespace core {

// Copies `size` bytes from the start of `from` to `to`: at the same offsets, or where `to`
// stands when `stream` is set. `afterChunk` (may be null) runs after each chunk written, for
// tests that stop a copy halfway. False with errno set on failure.
bool copyBytes(int from, int to, off_t size, bool stream = false, void (*afterChunk)(void*) = nullptr,
    void* chunkData = nullptr);

// The size of the open file `fd` (0 when it cannot be read).
off_t sizeOf(int fd);

} // namespace core
