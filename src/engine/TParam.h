#pragma once
// Named statement parameters of a TQuery. Every occurrence of a name in the statement takes
// the one value of its TParam; names match without regard to case. Empty text binds as NULL.
//
// Ownership: a TParams belongs to its query; a TParam reference stays valid while its name
// occurs in the query's statement.

#include "engine/FieldType.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace db {

class TParam {
public:
    explicit TParam(const QString& name)
        : name_(name)
    {
    }

    const QString& Name() const { return name_; }
    // Unknown until a value (or Clear) was given.
    FieldType DataType() const { return type_; }
    bool IsNull() const { return value_.isNull(); }
    bool isBound() const { return bound_; }

    void setAsString(const QString& value);
    void setAsFloat(double value);
    void setAsInteger(qint64 value);
    void setAsDateTime(double days); // core::TDateTime
    // QString/double/int/qint64/QDateTime/null QVariant; other types throw EDatabaseError.
    void setValue(const QVariant& value);
    // NULL, keeping the data type.
    void Clear();

    QString AsString() const;
    double AsFloat() const;
    qint64 AsInteger() const;
    double AsDateTime() const;
    // QString, double, qint64, double days for DateTime; invalid QVariant for NULL.
    const QVariant& Value() const { return value_; }

private:
    void assign(FieldType type, const QVariant& value);

    QString name_;
    FieldType type_ = FieldType::Unknown;
    QVariant value_;
    bool bound_ = false;
};

class TParams {
public:
    TParams() = default;
    // A copy of every parameter with its value and type (for a statement run elsewhere).
    TParams(const TParams& other);
    TParams& operator=(const TParams&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    TParam& Items(int index);
    const TParam& Items(int index) const;
    // Throws EDatabaseError("Parameter 'NAME' not found").
    TParam& ParamByName(const QString& name);
    const TParam& ParamByName(const QString& name) const;
    TParam* FindParam(const QString& name) const; // nullptr when absent

    // Replaces the list by `names` (first spelling of each name, in order of first occurrence),
    // keeping the values of names that were already present.
    void rebuild(const QStringList& names);

private:
    std::vector<std::unique_ptr<TParam>> items_;
};

} // namespace db
