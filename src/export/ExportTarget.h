#pragma once
// The checks an export makes on the file it is to write before it writes or asks anything:
// a path is given, it names no folder, its folder exists and may be written, and an existing
// file there is not marked read-only. A read-only file or folder is kept even from a process
// the system would let write it (all write bits off means "do not change"). The write itself
// goes through core::SafeFileWriter (temporary file beside the target, renamed when complete).

#include <QString>

namespace exporting {

// Throws core::FileWriteError with a message for people when `path` may not be written.
// "-" (standard output, as core::SafeFileWriter takes it) passes.
void checkExportTarget(const QString& path);

} // namespace exporting
