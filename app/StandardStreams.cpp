#include "StandardStreams.h"

#include "CommandLine.h"
#include "CommandMessages.h"
#include "core/FileMessages.h"
#include "core/SystemErrorText.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace app {

namespace {
    bool outputClosed = false; // standard output was closed by the caller
}

void holdClosedStandardDescriptors()
{
    // /dev/null opened the other way round: standard input refuses reads, output and error
    // refuse writes, each with EBADF as a closed descriptor does.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
        if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
            outputClosed = outputClosed || fd == STDOUT_FILENO;
            const int standIn = ::open("/dev/null", (fd == STDIN_FILENO ? O_WRONLY : O_RDONLY));
            if (standIn >= 0 && standIn != fd)
                ::close(standIn); // not expected: the lowest free number is taken
        }
}

int checkStandardOutput(QTextStream& out, QTextStream& messages, int code)
{
    out.flush();
    errno = 0;
    const bool failed = out.status() != QTextStream::Ok || std::fflush(stdout) != 0 || std::ferror(stdout);
    if (!failed)
        return code;
    const int error = errno;
    if (outputClosed)
        messages << commandMessage(CommandMessage::OutputClosed) << Qt::endl;
    else
        messages << core::fileMessage(core::FileMessage::StandardOutputWrite)
                        .arg(core::systemErrorText(error ? error : EIO))
                 << Qt::endl;
    messages.flush();
    return code == kDone ? kFailed : code;
}

} // namespace app
