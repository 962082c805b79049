#pragma once
// Rewrites a file that has other hard links in place, so that every name sees the new content,
// and so that every name holds either the old content or the whole new one however the run
// ends. Before the file changes, its old bytes are copied to ".tp-old-<inode>-<name>" beside
// it (the copy is complete and on disk before it takes that name) and the room for the new
// bytes is reserved. A failed write, and SIGINT, SIGTERM or SIGHUP, put the old bytes back;
// after anything else (kill -9, a power cut) the next writer in that folder finds the named
// copy and puts it back. Writers of one file take turns (an flock on it); the copy is locked by
// its run, so a copy whose run still lives is never taken for a dead one's.

#include <QByteArray>
#include <QStringList>
#include <sys/types.h>

namespace core {

// Rewrites the regular file open (read-write) as `file`, named `name` in the folder open as
// `folder`, with the bytes of `content`. `afterChunk(chunkData)` (may be null) runs after each
// chunk of the new content, for tests. 0, or the errno of the failure: the file then holds its
// old content.
int rewriteInPlace(int folder, const QByteArray& name, int file, int content, void (*afterChunk)(void*) = nullptr,
    void* chunkData = nullptr);

// Puts back the old content of every file in the folder open as `folder` (at `folderPath`)
// whose rewrite a dead run left unfinished; one message per file, for the user.
QStringList recoverInterruptedRewrites(int folder, const QByteArray& folderPath);

// The prefix of the names the old contents are kept under.
inline constexpr char kOldContentPrefix[] = ".tp-old-";

} // namespace core
