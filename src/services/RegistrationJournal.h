#pragma once
// The registrations made on the two registries, in the order they were made: one line per
// call, "<operation> <subject>" (for example "RegisterInterface ICargas" or
// "RegisterXSClass WSCargas.Proprietario2"). Tools and tests read the catalogue's order from it.

#include <QStringList>

namespace services {

class RegistrationJournal {
public:
    void record(const QString& operation, const QString& subject)
    {
        steps_.append(operation + QLatin1Char(' ') + subject);
    }
    const QStringList& steps() const { return steps_; }

private:
    QStringList steps_;
};

// The journal of the process-wide registries InvRegistry() and RemTypeRegistry().
inline RegistrationJournal& processJournal()
{
    static RegistrationJournal journal;
    return journal;
}

} // namespace services
