#pragma once
// Work to undo when SIGINT, SIGTERM or SIGHUP ends the process: a temporary file to remove, a
// half-rewritten file to restore, a half-built folder to remove. A guard arms an undo step; the
// handler runs every armed step in the thread that armed it (a signal that lands in another
// thread is passed on to that one, so the step never races the work it undoes), then lets the
// signal end the process as it would have. A handler some other code installed first (or an
// ignored signal) stays in charge. Steps run inside a signal handler: only async-signal-safe
// calls, no allocation, no locks.

#include <cstdint>

namespace core {

class EndingSignalGuard {
public:
    using Undo = void (*)(void* data) noexcept;

    // Arms `undo(data)`; `data` must live as long as the guard. Without a free slot (64 at
    // once) nothing is armed.
    EndingSignalGuard(Undo undo, void* data);
    // Disarms the step (it does not run).
    ~EndingSignalGuard();
    EndingSignalGuard(const EndingSignalGuard&) = delete;
    EndingSignalGuard& operator=(const EndingSignalGuard&) = delete;

    // Disarms the step now; false when a signal already ran it.
    bool disarm();

private:
    int slot_ = -1;
    std::uint32_t ticket_ = 0;
};

} // namespace core
