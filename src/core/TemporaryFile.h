#pragma once
// The file core::SafeFileWriter fills before it gets its name: created in the target's folder
// (so that naming it is a rename on the same file system), readable and writable by the owner
// only. Where the file system allows it the file has no name at all (O_TMPFILE) and vanishes
// with the process however it ends; elsewhere it has a short hidden name (.tp-XXXXXX) that the
// destructor removes, and so does a SIGINT, SIGTERM or SIGHUP that ends the process.
// Failures throw std::system_error with the errno. Not thread-safe.

#include "core/EndingSignals.h"

#include <QByteArray>
#include <QString>
#include <climits>
#include <optional>

namespace core {

class TemporaryFile {
public:
    // In the folder open as `folder` (a descriptor the caller keeps open), whose path is
    // `folderPath` (for a name when /proc cannot give one).
    TemporaryFile(int folder, const QString& folderPath);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int descriptor() const { return fd_; }
    // A path that opens this file (/proc/self/fd/N where /proc is mounted).
    const QString& path() const { return path_; }
    bool hasName() const { return !name_.isEmpty(); }

    // Gives the file the name `name` in its folder; with `replace` an existing name is replaced
    // (never followed), else errno is EEXIST and false returned. Other failures: false and errno.
    bool nameAs(const QByteArray& name, bool replace);

    // Tests only: false makes every temporary file a named one, as on a file system without
    // unnamed files.
    static void setUnnamedAllowed(bool allowed);

private:
    // A name the file has (or is about to get), for the ending-signal handler to remove.
    struct PendingName {
        int folder = -1;
        char name[NAME_MAX + 1] {};
    };
    static void removePending(void* data) noexcept;
    void remember(const QByteArray& name);
    void forget();
    bool giveName(); // a hidden name for a file that had none
    int folder_;
    PendingName pending_;
    std::optional<EndingSignalGuard> guard_;
    int fd_ = -1;
    QByteArray name_; // empty while the file has no name
    QString path_;
};

} // namespace core
