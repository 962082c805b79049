#pragma once
// The registrations made on the two registries, in the order they were made: one line per
// call, "<operation> <subject>" (for example "RegisterInterface ICargas" or
// "RegisterXSClass WSCargas.Proprietario2"). Tools and tests read the catalogue's order from it.
// Recording keeps the two parts; the lines are made when first read, not at module load.

#include <QStringBuilder>
#include <QStringList>
#include <vector>

namespace services {

class RegistrationJournal {
public:
    // `operation` is a literal: the journal keeps the pointer.
    void record(const char* operation, QString subject) { entries_.push_back({ operation, std::move(subject) }); }

    const QStringList& steps() const
    {
        for (auto i = std::size_t(steps_.size()); i < entries_.size(); ++i)
            steps_.append(QLatin1StringView(entries_[i].operation) % QLatin1Char(' ') % entries_[i].subject);
        return steps_;
    }

private:
    struct Entry {
        const char* operation;
        QString subject;
    };
    std::vector<Entry> entries_;
    mutable QStringList steps_; // the lines of the entries read so far
};

// The journal of the process-wide registries InvRegistry() and RemTypeRegistry().
inline RegistrationJournal& processJournal()
{
    static RegistrationJournal journal;
    return journal;
}

} // namespace services
