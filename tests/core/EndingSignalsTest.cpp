// Undo steps armed for SIGINT, SIGTERM and SIGHUP: they run once, in the thread that armed
// them (never beside the work they undo), and the signal still ends the process.
#include "core/EndingSignals.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

int reportTo = -1; // the pipe an undo step writes the thread it ran in to

void reportThread(void*) noexcept
{
    const pid_t self = pid_t(::syscall(SYS_gettid));
    [[maybe_unused]] const ssize_t written = ::write(reportTo, &self, sizeof self);
}

struct Ending {
    int signal = 0; // that ended the child, 0 for none
    std::vector<pid_t> undoneIn; // threads the undo step ran in
    pid_t child = 0;
};

// Runs `body` in a child process with a pipe for reportThread.
Ending inChild(const std::function<void()>& body)
{
    int pipe[2];
    EXPECT_EQ(::pipe(pipe), 0);
    Ending ending;
    ending.child = ::fork();
    if (ending.child == 0) {
        ::close(pipe[0]);
        reportTo = pipe[1];
        body();
        ::_exit(0);
    }
    ::close(pipe[1]);
    pid_t thread = 0;
    while (::read(pipe[0], &thread, sizeof thread) == sizeof thread)
        ending.undoneIn.push_back(thread);
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(ending.child, &status, 0);
    ending.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return ending;
}

TEST(EndingSignals, UndoRunsInTheArmingThreadAndTheSignalStillEnds)
{
    // Raised in another thread while the arming one waits for it.
    const Ending ending = inChild([] {
        const core::EndingSignalGuard guard(reportThread, nullptr);
        std::thread([] { ::raise(SIGTERM); }).join();
    });
    EXPECT_EQ(ending.signal, SIGTERM);
    EXPECT_EQ(ending.undoneIn, std::vector<pid_t> { ending.child }) << "once, in the main thread";
}

TEST(EndingSignals, DisarmedStepDoesNotRun)
{
    const Ending ending = inChild([] {
        core::EndingSignalGuard guard(reportThread, nullptr);
        EXPECT_TRUE(guard.disarm());
        ::raise(SIGHUP);
    });
    EXPECT_EQ(ending.signal, SIGHUP);
    EXPECT_TRUE(ending.undoneIn.empty());
}

} // namespace
