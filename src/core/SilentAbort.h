#pragma once
// The silent abort: ends the running handler without a message. The application's guard
// drops it instead of handing it to the exception event, so throwing it is how a handler that
// has already told the user (or that must be ignored) stops the action it is part of.

#include <exception>

namespace core {

class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

} // namespace core
