/*
 * Loads the language list and one text table per language from an INI file into parallel
 * containers, with texts_[i] belonging to languages_[i]. It then answers text lookups for the
 * selected index while active.
 */
#include "data/Localizer.h"

#include "core/IniLines.h"

#include <algorithm>

namespace data {

void Localizer::loadFromFile(const QString& fileName)
{
    // Everything is cleared first, so that if reading throws, the localiser holds nothing and is
    // inactive.
    languages_.clear();
    texts_.clear();
    languageIndex_ = -1;
    active_ = false;

    // Read raw: a text keeps its commas, semicolons, backslashes and equals signs.
    const core::IniLines ini = core::IniLines::readFile(fileName);
    // "pt-BR, en-US" gives "pt-BR" and "en-US" after the trim below; empty parts such as those
    // from ",," are skipped.
    QStringList languages = ini.value(QStringLiteral("Localizer"), QStringLiteral("Languages"))
                                .value_or(QString())
                                .split(QLatin1Char(','), Qt::SkipEmptyParts);
    std::vector<QHash<QString, QString>> texts;
    for (QString& language : languages) {
        language = language.trimmed();
        QHash<QString, QString> table;
        // A listed language without a section gets an empty table, so every lookup falls back to
        // builtIn.
        for (const QString& id : ini.keys(language))
            table.insert(id, *ini.value(language, id));
        texts.push_back(std::move(table));
    }
    languages_ = std::move(languages);
    texts_ = std::move(texts);
}

void Localizer::setLanguageIndex(int index)
{
    // With two languages loaded, 5 becomes 1 and -3 becomes -1.
    languageIndex_ = languages_.isEmpty() ? -1 : std::clamp(index, -1, int(languages_.size()) - 1);
}

QString Localizer::text(const QString& id, const QString& builtIn) const
{
    if (!active_ || languageIndex_ < 0)
        return builtIn;
    return texts_[languageIndex_].value(id, builtIn);
}

} // namespace data
