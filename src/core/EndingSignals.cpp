#include "core/EndingSignals.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <sys/syscall.h>
#include <unistd.h>

namespace core {

namespace {

    // A slot is free while its ticket is 0, being filled while it is kReserved, armed otherwise.
    constexpr std::uint32_t kReserved = UINT32_MAX;

    struct Slot {
        std::atomic<std::uint32_t> ticket { 0 };
        EndingSignalGuard::Undo undo = nullptr;
        void* data = nullptr;
        pid_t thread = 0;
    };
    std::array<Slot, 64> undoSlots;
    std::atomic<std::uint32_t> lastTicket { 0 };

    constexpr std::array<int, 3> kEndingSignals { SIGINT, SIGTERM, SIGHUP };
    struct sigaction previousActions[kEndingSignals.size()];

    pid_t currentThread() { return pid_t(::syscall(SYS_gettid)); }

    void endingSignal(int signal)
    {
        const int savedErrno = errno;
        const pid_t self = currentThread();
        pid_t owner = 0; // a thread that armed a step and is not this one
        for (Slot& slot : undoSlots) {
            std::uint32_t ticket = slot.ticket.load();
            if (ticket == 0 || ticket == kReserved)
                continue;
            // A step of a thread that still runs is undone there, never beside its work.
            if (slot.thread != self && ::syscall(SYS_tgkill, ::getpid(), slot.thread, 0) == 0) {
                owner = slot.thread;
                continue;
            }
            if (slot.ticket.compare_exchange_strong(ticket, 0))
                slot.undo(slot.data);
        }
        if (owner != 0) {
            ::syscall(SYS_tgkill, ::getpid(), owner, signal);
            errno = savedErrno;
            return;
        }
        for (size_t i = 0; i < kEndingSignals.size(); ++i) {
            if (kEndingSignals[i] != signal)
                continue;
            const struct sigaction& previous = previousActions[i];
            if (previous.sa_handler == SIG_DFL) {
                ::sigaction(signal, &previous, nullptr);
                ::raise(signal); // ends the process as the signal would have
            } else if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler != SIG_IGN) {
                previous.sa_handler(signal);
            }
        }
        errno = savedErrno;
    }

    void installHandlers()
    {
        static std::once_flag once;
        std::call_once(once, [] {
            struct sigaction action {};
            action.sa_handler = endingSignal;
            ::sigemptyset(&action.sa_mask);
            for (const int signal : kEndingSignals)
                ::sigaddset(&action.sa_mask, signal); // one undo at a time
            for (size_t i = 0; i < kEndingSignals.size(); ++i) {
                ::sigaction(kEndingSignals[i], nullptr, &previousActions[i]);
                if (previousActions[i].sa_handler == SIG_IGN || (previousActions[i].sa_flags & SA_SIGINFO))
                    continue; // an ignored signal ends nothing; a handler of its own stays in charge
                ::sigaction(kEndingSignals[i], &action, nullptr);
            }
        });
    }

} // namespace

EndingSignalGuard::EndingSignalGuard(Undo undo, void* data)
{
    installHandlers();
    for (int i = 0; i < int(undoSlots.size()); ++i) {
        std::uint32_t free = 0;
        if (!undoSlots[size_t(i)].ticket.compare_exchange_strong(free, kReserved))
            continue;
        Slot& slot = undoSlots[size_t(i)];
        slot.undo = undo;
        slot.data = data;
        slot.thread = currentThread();
        do
            ticket_ = ++lastTicket;
        while (ticket_ == 0 || ticket_ == kReserved);
        slot_ = i;
        slot.ticket.store(ticket_);
        return;
    }
}

EndingSignalGuard::~EndingSignalGuard() { disarm(); }

bool EndingSignalGuard::disarm()
{
    if (slot_ < 0)
        return false;
    std::uint32_t armed = ticket_;
    const bool disarmed = undoSlots[size_t(slot_)].ticket.compare_exchange_strong(armed, 0);
    slot_ = -1;
    return disarmed;
}

} // namespace core
