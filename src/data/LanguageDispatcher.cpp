/*
 * Holds the active language, turns numbers outside 1..3 into Portuguese, and emits languageChanged
 * only on a real change. The main() instance also drives Qt's translations and the message
 * language of the layers below.
 */
#include "data/LanguageDispatcher.h"

#include "core/MessageLanguage.h"
#include "data/QtTranslations.h"

namespace data {

LanguageDispatcher::LanguageDispatcher(QObject* parent)
    : QObject(parent)
{
}

LanguageDispatcher& LanguageDispatcher::main()
{
    // Allocated once, on the first call, and never deleted.
    static auto* dispatcher = [] {
        auto* d = new LanguageDispatcher;
        d->setObjectName(QStringLiteral("siLangDispatcher_Main"));
        return d;
    }();
    return *dispatcher;
}

void LanguageDispatcher::setLanguage(int language)
{
    if (language < Portuguese || language > English)
        language = Portuguese;
    // These run before the equality check, so every call on main() reapplies them, even for the
    // language already active.
    if (this == &main()) {
        selectQtLanguage(language); // Qt's own dialogs speak the module's language too
        core::setMessageLanguage(language); // and so do the messages of the layers below
    }
    if (language == language_)
        return;
    language_ = language;
    emit languageChanged(language_);
}

QString LanguageDispatcher::languageName(int language)
{
    switch (language) {
    case Portuguese:
        return QStringLiteral("Portuguese");
    case Spanish:
        return QStringLiteral("Spanish");
    case English:
        return QStringLiteral("English");
    default:
        return {};
    }
}

} // namespace data
