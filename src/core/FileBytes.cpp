/*
 * Copies file contents in 64 KiB chunks: pread from the source, then either pwrite at the same
 * offset or write at the target's current position. Both calls are retried on EINTR, and a partial
 * write is finished before the next read; sizeOf reads a size through fstat.
 */
#include "core/FileBytes.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

bool copyBytes(int from, int to, off_t size, bool stream, void (*afterChunk)(void*), void* chunkData)
{
    char buffer[1 << 16];
    for (off_t offset = 0; offset < size;) {
        // With size 100000, the chunks are 65536 and then 34464 bytes.
        const size_t wanted = size - offset < off_t(sizeof buffer) ? size_t(size - offset) : sizeof buffer;
        const ssize_t got = ::pread(from, buffer, wanted, offset);
        if (got < 0 && errno == EINTR)
            continue;
        // A zero read before `size` is reached means the source ended early; it is reported as
        // EIO.
        if (got <= 0) {
            if (got == 0)
                errno = EIO; // the file shrank under us
            return false;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t written = stream ? ::write(to, buffer + done, size_t(got - done))
                                           : ::pwrite(to, buffer + done, size_t(got - done), offset + done);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                if (written == 0)
                    errno = EIO;
                return false;
            }
            done += written;
        }
        offset += got;
        if (afterChunk)
            afterChunk(chunkData);
    }
    return true;
}

off_t sizeOf(int fd)
{
    // Zero-initialised, so a failing fstat leaves st_size at 0.
    struct stat info {};
    ::fstat(fd, &info);
    return info.st_size;
}

} // namespace core
