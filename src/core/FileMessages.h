#pragma once
// The messages of the safe file writer and of the in-place rewrite's recovery, in the message
// language (core/MessageLanguage.h). Each is a template whose %1, %2, %3 the caller fills.

#include <QString>

namespace core {

enum class FileMessage {
    CannotWrite, // %1: the target, %2: the reason
    IsPipe, // %1: the target
    FolderMissing, // %1: the folder (a reason for CannotWrite)
    IsFolder, // %1: the target
    IsLink, // %1: the target
    NotRegularFile, // %1: the target (a FIFO, device or socket)
    NotRegularAtCommit, // %1: the target, found no regular file as the content took its place
    ReadOnlyFile, // %1: the target
    FolderNotWritable, // %1: the folder
    NoTargetGiven,
    NoOutputGiven,
    StandardOutputHeld, // %1: the temporary folder, %2: the reason
    StandardOutputWrite, // %1: the reason
    BecameLink, // %1: the target
    ReplacedMeanwhile, // %1: the target
    NoFreeName, // %1: the target
    RewriteLostFile, // %1: where the old content was kept
    RewriteNotRestored, // %1: the file, %2: the reason, %3: where the old content was kept
    RewriteRestored, // %1: the file
};

QString fileMessage(FileMessage message);

} // namespace core
