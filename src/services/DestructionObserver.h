#pragma once
// A hook told of every message object, date-time and decimal value as it is destroyed, so the
// order in which a message object releases what it owns can be observed (tests, diagnostics).
// Unset by default; set it only on the thread that destroys the objects.

#include <functional>

namespace services {

using DestructionObserver = std::function<void(const void* object)>;

// Installs the observer (an empty function removes it); returns the previous one.
DestructionObserver setDestructionObserver(DestructionObserver observer);

// Called by the destructors of the owned value kinds.
void notifyDestroyed(const void* object);

} // namespace services
