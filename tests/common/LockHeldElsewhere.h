#pragma once
// Waits until another thread holds `lock` (a counting or reading thread that has taken the
// connection), so a test can act while that thread works.

#include <mutex>
#include <thread>

inline void waitUntilHeldElsewhere(std::recursive_mutex& lock)
{
    while (lock.try_lock()) {
        lock.unlock();
        std::this_thread::yield();
    }
}
