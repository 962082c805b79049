#pragma once
// One column of an open TQuery, read (and, in cached-update mode, edited) at the query's
// current record. Names match without regard to case.
//
// Ownership: fields belong to their query and live until it closes.

#include "engine/FieldType.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace db {

namespace detail {
    class RecordAccess;
}

class TField {
public:
    TField(detail::RecordAccess& record, int index, const QString& name, FieldType type);

    const QString& FieldName() const { return name_; }
    FieldType DataType() const { return type_; }
    int Index() const { return index_; }

    bool IsNull() const;
    // Text form: floats in their shortest exact form with the process decimal separator,
    // dates in the short date format (with the time when it is not midnight), "" for NULL.
    QString AsString() const;
    double AsFloat() const; // 0 for NULL; throws EDatabaseError for text that is no number
    qint64 AsInteger() const; // rounded to nearest; 0 for NULL
    double AsDateTime() const; // days (core::TDateTime); 0 for NULL
    QByteArray AsBlob() const;
    // QString, double, qint64, QDateTime, QByteArray by DataType; invalid QVariant for NULL.
    QVariant Value() const;

    // Edits of the current record; the query must be in edit state (TQuery::Edit).
    void setValue(const QVariant& value);
    void setAsString(const QString& value);
    void setAsFloat(double value);
    void setAsInteger(qint64 value);
    void Clear();

private:
    const QVariant& raw() const;

    detail::RecordAccess* record_;
    int index_;
    QString name_;
    FieldType type_;
};

} // namespace db
