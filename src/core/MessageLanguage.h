#pragma once
// The language of the messages that code without windows writes for people by itself (a file
// that cannot be written, a system error's reason, a command's lines): 1 Portuguese (the
// default), 2 Spanish, 3 English. The module's language dispatcher sets it
// (data::LanguageDispatcher::main()); each layer keeps its texts in a table of three columns
// and picks the column with inMessageLanguage(). Safe from any thread.

#include <QString>
#include <array>

namespace core {

// One message in each language, as UTF-8: Portuguese, Spanish, English.
using LanguageTexts = std::array<const char*, 3>;

int messageLanguage();
// A number outside 1..3 selects Portuguese.
void setMessageLanguage(int language);

// The text of `texts` in the message language.
QString inMessageLanguage(const LanguageTexts& texts);

} // namespace core
