#pragma once
// Folders named by bytes (core/FileName.h): made with their parents, removed with all they hold.

#include <QByteArray>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace core {

// Makes `path` and any missing parent with the usual mode (0777 less the umask); a folder that
// is there already is fine. 0, or the errno of the step that failed.
int makeFolders(const QByteArray& path);

struct FolderEntry {
    QByteArray name;
    ino_t inode = 0;
};

// What the folder `name` of the folder open as `at` (AT_FDCWD for a path, "." for `at` itself)
// holds, without "." and ".."; nothing, with errno set, when it cannot be listed.
std::optional<std::vector<FolderEntry>> folderEntries(int at, const char* name);

// Removes the folder `name` in the folder open as `parent`, and everything in it, never
// following a symbolic link. Safe in a signal handler (no allocation): it cleans up after a run
// that a signal ends. False when something stayed.
bool removeFolderTree(int parent, const char* name) noexcept;

} // namespace core
