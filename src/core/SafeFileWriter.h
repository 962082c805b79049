#pragma once
// Writes a file so that it appears complete or not at all, without harm to what the target
// name held. The content goes to a temporary file in the target's folder (an unnamed one where
// the file system has them, so that nothing is left behind by a killed run; else a short hidden
// name that is removed on SIGINT, SIGTERM and SIGHUP) and takes the target's place only on
// commit(), after it reached the disk:
//   - an existing target keeps its permissions (and, where allowed, its owner and group);
//   - a symbolic link is followed: the file it points to is replaced, the link stays;
//   - a file with other hard links is rewritten in place, so every name sees the new content;
//     its old content is first copied aside and the room for the new one reserved, so a full
//     disk refuses the write and leaves the file as it was, and an interrupted run leaves the
//     old content or the whole new one under every name (core/InPlaceRewrite.h);
//   - a file the user may not change (no write permission for anyone, or none for this process)
//     and a folder without write permission are refused, whatever the system would allow root;
//   - anything that is not a regular file (folder, FIFO, device, socket) is refused;
//   - "-" writes to standard output;
//   - with Existing::ReplaceInFolder (a name the program chose in a folder the user named) a
//     symbolic link is refused and a hard-linked file replaced by a new one: nothing outside
//     the folder changes;
//   - with Existing::KeepAndUseNewName an existing name is never touched nor followed (a
//     symbolic link included): the content goes to the first unused name of "name.ext",
//     "name-2.ext", "name-3.ext", ... in the target's folder, each taken only if nothing has it.
// Without commit() the temporary file is removed and the target is untouched. Names are bytes
// (core::fileNameBytes). Messages are for people, in the message language
// (core/MessageLanguage.h), and name the target as the user gave it, never the temporary file.
// Not thread-safe; one writer per target.
//
//   core::SafeFileWriter file(path);
//   writeTo(file.device());   // or a library that wants a name: file.temporaryPath()
//   const QString written = file.commit();

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

class QIODevice;

namespace core {

class FileWriteError : public std::runtime_error {
public:
    explicit FileWriteError(const QString& message);
};

class SafeFileWriter {
public:
    enum class Existing { Replace, ReplaceInFolder, KeepAndUseNewName };

    // Checks the target and creates the temporary file. Throws FileWriteError.
    explicit SafeFileWriter(const QString& target, Existing existing = Existing::Replace);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // The checks the constructor makes for Existing::Replace, for a caller that asks the user
    // something before it writes. Throws FileWriteError.
    static void checkTarget(const QString& target);

    // Where to write the content: an open, write-only device over the temporary file. A failed
    // write is remembered and reported by commit().
    QIODevice& device();
    // A name that opens the temporary file, for libraries that write to a named file.
    const QString& temporaryPath() const { return temporaryPath_; }
    // True when the content goes to standard output.
    bool toStandardOutput() const { return standardOutput_; }

    // The error for a write of the content that failed with the system error `error` (0:
    // unknown), naming the target.
    FileWriteError writeFailed(int error) const;
    // Throws writeFailed() when a write to device() failed; for a caller whose own writer
    // stopped with an exception of its own, so that the user reads the system's reason.
    void throwIfWriteFailed() const;

    // Puts the content in place; returns the path written (the file a link points to, or the
    // new name chosen), "-" for standard output. Throws FileWriteError; the target is then as
    // it was.
    QString commit();

    // Where a message that is no error goes ("the old content of ... was restored"): standard
    // error unless set (an empty handler sets it back).
    static void setNoticeHandler(std::function<void(const QString&)> handler);

    // Tests only: run where another process or a slow disk could step in.
    struct TestHooks {
        std::function<void()> beforeOpeningTarget; // of a hard-linked target, after its checks
        std::function<void()> afterInPlaceChunk; // after each chunk written into it
    };
    static void setTestHooks(TestHooks hooks);

private:
    struct Temporary;
    QString commitNewName();
    QString target_; // as given
    QString resolved_; // the file that takes the content
    QByteArray name_; // its name in folder_
    Existing existing_;
    bool standardOutput_ = false;
    bool committed_ = false;
    int folder_ = -1;
    std::unique_ptr<Temporary> temporary_;
    QString temporaryPath_;
};

} // namespace core
