#pragma once
// Qt's own texts (print and file dialogs, standard buttons, the context menus of edits) in one
// of the module's languages (1 Portuguese, 2 Spanish, 3 English): loads the system's Qt
// catalogue of that language (Debian: qt6-translations-l10n) into the running application,
// replacing the one loaded before. User-interface thread only.

#include <QLocale>
#include <QString>

namespace data {

// The catalogue file now installed for `language`; "" when there is no application yet or the
// system has no catalogue for it (Qt's texts then stay in English).
QString selectQtLanguage(int language);

// The locale of one of the module's languages (Brazilian Portuguese, Spanish, English), for
// Qt widgets that name months and days.
QLocale qtLocale(int language);

} // namespace data
