#pragma once
// The module's language dispatcher: holds the active user-interface language (1 Portuguese,
// 2 Spanish, 3 English) and tells every window's translator when it changes. One process-wide
// instance, main(), is the dispatcher the shared data module exposes and that windows follow;
// other instances serve tests. User-interface thread only.

#include <QObject>
#include <QString>

namespace data {

class LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    enum Language { Portuguese = 1, Spanish = 2, English = 3 };
    static constexpr int LanguageCount = 3;

    explicit LanguageDispatcher(QObject* parent = nullptr);

    // The process-wide dispatcher; created on first use and never destroyed before exit.
    static LanguageDispatcher& main();

    int language() const { return language_; }
    // Selects a language by number; a number outside 1..3 selects Portuguese, the default.
    // On main(), every call also installs Qt's own translations for the language and makes it
    // the message language of the layers below (core/MessageLanguage.h).
    void setLanguage(int language);
    // "Portuguese", "Spanish", "English"; empty for a number outside 1..3.
    static QString languageName(int language);

signals:
    void languageChanged(int language);

private:
    int language_ = Portuguese;
};

} // namespace data
