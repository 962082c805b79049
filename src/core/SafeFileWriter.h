#pragma once
// Writes a file so that it appears complete or not at all, without harm to what the target
// name held. The content goes to a temporary file with a short name beside the target and takes
// the target's place only on commit():
//   - an existing target keeps its permissions (and, where allowed, its owner and group);
//   - a symbolic link is followed: the file it points to is replaced, the link stays;
//   - a file with other hard links is rewritten in place, so every name sees the new content;
//   - anything that is not a regular file (folder, FIFO, device, socket) is refused;
//   - "-" writes to standard output;
//   - with Existing::KeepAndUseNewName an existing file is never touched: the content goes to
//     the first unused name of "name.ext", "name-2.ext", "name-3.ext", ...
// Without commit() the temporary file is removed and the target is untouched. Messages are for
// people, in Portuguese, and name the target. Not thread-safe; one writer per target.
//
//   core::SafeFileWriter file(path);
//   writeTo(file.temporaryPath());
//   const QString written = file.commit();

#include <QString>
#include <stdexcept>

namespace core {

class FileWriteError : public std::runtime_error {
public:
    explicit FileWriteError(const QString& message);
};

class SafeFileWriter {
public:
    enum class Existing { Replace, KeepAndUseNewName };

    // Checks the target and creates the temporary file. Throws FileWriteError.
    explicit SafeFileWriter(const QString& target, Existing existing = Existing::Replace);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // Where to write the content (an empty file, readable and writable by the owner only).
    const QString& temporaryPath() const { return temporary_; }
    // True when the content goes to standard output.
    bool toStandardOutput() const { return standardOutput_; }

    // Puts the content in place; returns the path written (the file a link points to, or the
    // new name chosen), "-" for standard output. Throws FileWriteError; the target is then as
    // it was.
    QString commit();

private:
    QString commitNewName();
    QString target_; // as given
    QString resolved_; // the file that takes the content
    QString temporary_;
    Existing existing_;
    bool standardOutput_ = false;
    bool committed_ = false;
};

} // namespace core
