#pragma once
// The reason a system call failed, in the message language (core/MessageLanguage.h), for
// messages to people ("não há espaço no disco"); strerror's text for the rare errors without one.

#include <QString>

namespace core {

QString systemErrorText(int error);

} // namespace core
