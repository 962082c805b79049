/*
 * Keeps the message language in a relaxed atomic, turns bad choices into 1, and uses it to pick a
 * column of a three-column text table.
 */
#include "core/MessageLanguage.h"

#include <atomic>

namespace core {
namespace {
    std::atomic<int> language { 1 };
}

int messageLanguage() { return language.load(std::memory_order_relaxed); }

void setMessageLanguage(int chosen)
{
    language.store(chosen >= 1 && chosen <= 3 ? chosen : 1, std::memory_order_relaxed);
}

QString inMessageLanguage(const LanguageTexts& texts)
{
    return QString::fromUtf8(texts[size_t(messageLanguage() - 1)]);
}

} // namespace core
