/*
 * Shows PDF progress as one line on a terminal, rewritten in place. showPdfProgressOnTerminal
 * installs a factory that gives each report a TerminalProgress on stderr. Its pageDone writes only
 * after a start delay and at most every 100 ms, and its destructor erases the line if anything was
 * written.
 */
#include "PdfProgress.h"

#include "data/ModuleMessages.h"

#include <QString>
#include <unistd.h>

namespace app {
namespace {
    constexpr int kRewriteEveryMs = 100; // a terminal need not be rewritten for every page
}

TerminalProgress::TerminalProgress(std::FILE* terminal, int showAfterMs)
    : terminal_(terminal)
    , showAfterMs_(showAfterMs)
{
    clock_.start();
}

TerminalProgress::~TerminalProgress()
{
    if (written_) {
        // Carriage return plus the ANSI erase-line sequence removes the progress line.
        std::fputs("\r\033[K", terminal_);
        std::fflush(terminal_);
    }
}

bool TerminalProgress::pageDone(int pagesDone, int pageCount, bool counting)
{
    const qint64 now = clock_.elapsed();
    // With lastWriteMs_ at -1 the first call after the delay writes. For example, calls at 520,
    // 560 and 640 ms write, skip, then write.
    if (now < showAfterMs_ || (lastWriteMs_ >= 0 && now - lastWriteMs_ < kRewriteEveryMs))
        return true;
    lastWriteMs_ = now;
    using data::ModuleMessage;
    QString line;
    if (counting)
        line = data::moduleMessage(ModuleMessage::CountingPages).arg(pagesDone);
    else if (pageCount > 0)
        line = data::moduleMessage(ModuleMessage::PageOf).arg(pagesDone).arg(pageCount);
    else
        line = data::moduleMessage(ModuleMessage::PageNumber).arg(pagesDone);
    std::fprintf(terminal_, "\r\033[K%s", line.toLocal8Bit().constData());
    std::fflush(terminal_);
    written_ = true;
    // Always true; this class never asks the work to stop.
    return true;
}

void showPdfProgressOnTerminal()
{
    if (!::isatty(STDERR_FILENO))
        return;
    // The factory ignores its arguments and uses the default 500 ms delay.
    report::setProgressFactory([](const report::Report&, const QString&) {
        return std::make_unique<TerminalProgress>(stderr);
    });
}

} // namespace app
