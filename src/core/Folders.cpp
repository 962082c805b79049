/*
 * Makes a chain of folders, lists a folder's entries with their inode numbers, and removes a
 * folder tree using only system calls and stack buffers. makeFolders recurses to the parent before
 * making each level. removeTree recurses into each subfolder it meets, up to kDeepest levels.
 */
#include "core/Folders.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

    // Deeper subfolders are not entered, so their parent stays and the call returns false.
    constexpr int kDeepest = 16; // a half-built folder of ours is one or two levels deep

    bool removeTree(int parent, const char* name, int depth) noexcept
    {
        // O_NOFOLLOW makes a symbolic link in place of a folder fail to open, so the walk never
        // leaves the tree through a link.
        const int folder = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder >= 0) {
            alignas(dirent64) char buffer[4096];
            // Entries removed while a listing is read may hide others: list again until a pass
            // removes nothing.
            for (bool removed = true; removed;) {
                removed = false;
                ::lseek(folder, 0, SEEK_SET);
                ssize_t got = 0;
                while ((got = ::getdents64(folder, buffer, sizeof buffer)) > 0) {
                    for (ssize_t at = 0; at < got;) {
                        const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
                        at += entry->d_reclen;
                        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                            continue;
                        // unlinkat without AT_REMOVEDIR fails with EISDIR on a folder, which the
                        // recursive call then empties and removes.
                        const bool gone = ::unlinkat(folder, entry->d_name, 0) == 0
                            || (errno == EISDIR && depth < kDeepest && removeTree(folder, entry->d_name, depth + 1));
                        removed = removed || gone;
                    }
                }
            }
            ::close(folder);
        }
        return ::unlinkat(parent, name, AT_REMOVEDIR) == 0;
    }

} // namespace

int makeFolders(const QByteArray& path)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(path.constData(), &info) == 0)
        return path.isEmpty() || S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
    // For a/b/c the parent is a/b; for a/b/ the trailing slash is skipped and the parent is a; a
    // slash at index 0, as in /a, ends the recursion.
    const qsizetype slash = path.lastIndexOf('/', path.endsWith('/') ? -2 : -1);
    if (slash > 0)
        if (const int error = makeFolders(path.left(slash)))
            return error;
    // EEXIST covers a folder made by someone else since the stat above.
    if (::mkdir(path.constData(), 0777) == 0 || errno == EEXIST)
        return 0;
    return errno;
}

std::optional<std::vector<FolderEntry>> folderEntries(int at, const char* name)
{
    const int fd = ::openat(at, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!dir) {
        if (fd >= 0) {
            // close may change errno, so the fdopendir error is saved and put back.
            const int error = errno;
            ::close(fd);
            errno = error;
        }
        return std::nullopt;
    }
    std::vector<FolderEntry> entries;
    while (const dirent* entry = ::readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            entries.push_back({ QByteArray(entry->d_name), entry->d_ino });
    ::closedir(dir);
    return entries;
}

bool removeFolderTree(int parent, const char* name) noexcept { return removeTree(parent, name, 0); }

} // namespace core
