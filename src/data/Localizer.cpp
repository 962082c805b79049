#include "data/Localizer.h"

#include <QFile>
#include <QSettings>
#include <algorithm>
#include <stdexcept>

namespace data {

namespace {

    [[noreturn]] void fail(const QString& fileName, const QString& reason)
    {
        throw std::runtime_error(
            QStringLiteral("Cannot read the translation file %1: %2").arg(fileName, reason).toStdString());
    }

} // namespace

void Localizer::loadFromFile(const QString& fileName)
{
    languages_.clear();
    texts_.clear();
    languageIndex_ = -1;
    active_ = false;

    // QSettings reports an unreadable file only as an empty one, so open it first for the reason.
    QFile probe(fileName);
    if (!probe.open(QIODevice::ReadOnly))
        fail(fileName, probe.errorString());
    probe.close();

    QSettings settings(fileName, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        fail(fileName, QStringLiteral("not a valid INI file"));

    QStringList languages = settings.value(QStringLiteral("Localizer/Languages")).toStringList();
    std::vector<QHash<QString, QString>> texts;
    for (QString& language : languages) {
        language = language.trimmed();
        QHash<QString, QString> table;
        settings.beginGroup(language);
        for (const QString& id : settings.childKeys())
            table.insert(id, settings.value(id).toString());
        settings.endGroup();
        texts.push_back(std::move(table));
    }
    languages_ = std::move(languages);
    texts_ = std::move(texts);
}

void Localizer::setLanguageIndex(int index)
{
    languageIndex_ = languages_.isEmpty() ? -1 : std::clamp(index, -1, int(languages_.size()) - 1);
}

QString Localizer::text(const QString& id, const QString& builtIn) const
{
    if (!active_ || languageIndex_ < 0)
        return builtIn;
    return texts_[languageIndex_].value(id, builtIn);
}

} // namespace data
