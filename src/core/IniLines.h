#pragma once
// A raw reader of INI files of `key=text` lines, for files whose texts must arrive exactly as
// written (translation texts, passwords): unlike QSettings it gives commas, semicolons,
// backslashes, quotes and equals signs inside a text no meaning. The rules:
//   - lines end at LF (a CR before it is dropped); blanks around a line are ignored;
//   - a line starting with ';' or '#' is a comment; "[name]" starts the section `name`;
//   - any other line with '=' is a key (before the first '=') and its text (after it), both
//     without surrounding blanks; a line without '=' is ignored;
//   - section and key names match without regard to case; the first of repeated keys counts;
//   - the file is UTF-8 (a byte-order mark is skipped); a file that is not valid UTF-8 is read
//     as Windows Latin-1, as older editors save it.
// Lines before the first section belong to the section "".

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace core {

class IniLines {
public:
    // Parses the bytes of an INI file. Never fails: what is not a section or key line is skipped.
    static IniLines parse(const QByteArray& bytes);

    // Reads and parses `fileName`; throws std::runtime_error naming the file and the reason when
    // it cannot be read.
    static IniLines readFile(const QString& fileName);

    // The text of `key` in `section`, or nullopt when there is no such line.
    std::optional<QString> value(const QString& section, const QString& key) const;

    // The keys of `section` in file order (as first written), empty for a missing section.
    QStringList keys(const QString& section) const;

private:
    struct Entry {
        QString section;
        QString key;
        QString text;
    };
    static QString lookupKey(const QString& section, const QString& key);
    std::vector<Entry> entries_; // file order
    QHash<QString, qsizetype> index_; // lookupKey -> position in entries_
};

} // namespace core
