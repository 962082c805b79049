/*
 * Keeps at most one Qt translator installed for the module's language, replacing it when the
 * language changes. qtLocale maps language numbers to the locale whose qtbase file is loaded.
 */
#include "data/QtTranslations.h"

#include "data/LanguageDispatcher.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtDebug>
#include <memory>

namespace data {
namespace {

    // language 0 matches no dispatcher number, so the first call always loads.
    struct Installed {
        int language = 0;
        std::unique_ptr<QTranslator> translator;
    };

    Installed& installed()
    {
        static Installed current;
        return current;
    }

} // namespace

QLocale qtLocale(int language)
{
    switch (language) {
    case LanguageDispatcher::Spanish:
        return QLocale(QLocale::Spanish, QLocale::Spain);
    case LanguageDispatcher::English:
        return QLocale(QLocale::English, QLocale::UnitedStates);
    default:
        // Brazilian Portuguese covers Portuguese and any number outside the known languages.
        return QLocale(QLocale::Portuguese, QLocale::Brazil);
    }
}

QString selectQtLanguage(int language)
{
    Installed& current = installed();
    if (!QCoreApplication::instance())
        return {};
    // For the same language as last time, nothing is reloaded; the returned path is empty if that
    // earlier load failed.
    if (current.language == language)
        return current.translator ? current.translator->filePath() : QString();
    if (current.translator)
        QCoreApplication::removeTranslator(current.translator.get());
    current.translator.reset();
    // The language is recorded before loading, so a missing translation is not retried for the
    // same language.
    current.language = language;

    auto translator = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(qtLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        qWarning(
            "No Qt translations for %s in %s", qPrintable(qtLocale(language).name()), qPrintable(folder));
        return {};
    }
    // The translator is installed only after a successful load, and the unique_ptr keeps it alive
    // until the next change removes it.
    QCoreApplication::installTranslator(translator.get());
    current.translator = std::move(translator);
    return current.translator->filePath();
}

} // namespace data
