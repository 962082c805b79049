#pragma once
// The error a registry raises for a registration it cannot take (a duplicate, an unknown
// interface, operation, parameter, type or member). Registration never catches it.

#include <stdexcept>
#include <QString>

namespace services {

class RegistrationError : public std::runtime_error {
public:
    explicit RegistrationError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

} // namespace services
