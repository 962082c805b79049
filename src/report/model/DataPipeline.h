#pragma once
// The rows a report reads: a cursor over named fields. The report engine moves it (first, next,
// prior) while generating; the layer that builds a report adapts its data set to this interface.
// The pipeline is not owned by the report and must outlive every generation that uses it.

#include <QString>
#include <QVariant>

namespace report {

class DataPipeline {
public:
    virtual ~DataPipeline() = default;

    // Name shown in error messages ("Q_Relatorio").
    virtual QString name() const = 0;

    virtual void first() = 0;
    // Moves to the next row; past the last row eof() becomes true and no row is current.
    virtual void next() = 0;
    // Back one row; from past the end, back to the last row. The engine looks one row ahead for
    // group breaks and steps back so that footers see the last row of their group.
    virtual void prior() = 0;
    virtual bool eof() const = 0;

    // Position of a field by name, case-insensitive; -1 when there is no such field.
    virtual int fieldIndex(const QString& fieldName) const = 0;
    // Value of a field of the current row; null QVariant for SQL null. Dates come as QDate or
    // QDateTime, numbers as double or integer types.
    virtual QVariant value(int fieldIndex) const = 0;

    // The report is done with the rows for now: it ran to its end, was stopped, or printed the
    // last page asked for. A pipeline whose source holds something while rows remain unread (an
    // open cursor and the database locks it keeps) lets go of it here; first() starts over.
    virtual void release() { }
};

} // namespace report
