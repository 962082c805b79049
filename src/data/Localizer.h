#pragma once
// The localiser of the grid, date-edit and radio-group controls (cxLocalizer): per-language
// texts loaded from an INI file, of which one language is active. Controls ask text(id,
// builtIn) and get the active language's text, or their built-in text when the localiser is
// inactive or the language has no text for that id.
//
// File format (UTF-8 INI, read raw with core::IniLines: texts keep every character):
//
//     ; the languages of the file, in order; the index selects one, counted from 0
//     [Localizer]
//     Languages=pt-BR, en-US
//
//     ; one section per language, named as listed above: text id = text
//     [pt-BR]
//     cxSDatePopupToday=Hoje
//     cxSDatePopupClear=Limpar
//     [en-US]
//     cxSDatePopupToday=Today
//
// Text ids are the names the controls give their texts. A listed language without a section
// simply has no texts. Owned by the data module; user-interface thread only.

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace data {

class Localizer {
public:
    // Reads the languages and texts of `fileName`, replacing what was loaded before, and
    // leaves the localiser inactive. Throws std::runtime_error for a file that is missing or
    // cannot be read; the localiser then holds nothing.
    void loadFromFile(const QString& fileName);

    const QStringList& languages() const { return languages_; }

    // Index of the selected language counted from 0; -1 for none. Setting clamps the index to
    // the languages loaded (-1 when there are none).
    int languageIndex() const { return languageIndex_; }
    void setLanguageIndex(int index);

    bool active() const { return active_; }
    void setActive(bool active) { active_ = active; }

    // The selected language's text for `id` while active, else `builtIn`.
    QString text(const QString& id, const QString& builtIn) const;

private:
    QStringList languages_;
    std::vector<QHash<QString, QString>> texts_; // per language, in the order of languages_
    int languageIndex_ = -1;
    bool active_ = false;
};

} // namespace data
