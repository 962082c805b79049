#pragma once
// A message object: an instance of one message class of the catalogue, driven by its type
// description. Members are addressed by element name. An optional member (flag 1) starts
// unassigned and is sent only once written ("specified"); any other member is always sent.
// The object owns its message-class, date-time and decimal members and the elements of its
// arrays of message classes, and destroys them in a fixed order: first each array of message
// classes in member order (elements first to last, then the array emptied), then each single
// owned value in member order. Writing a member of the wrong kind, an unknown member, an
// enumeration value the type does not list or a number out of range throws
// std::invalid_argument and changes nothing. Not thread-safe.

#include "services/TypeInfo.h"
#include "services/XsValues.h"

#include <QVariant>
#include <memory>
#include <vector>

namespace services {

class RemotableObject {
public:
    // type: a message class (a base or an element class).
    explicit RemotableObject(const TypeInfo& type);
    ~RemotableObject();
    RemotableObject(const RemotableObject&) = delete;
    RemotableObject& operator=(const RemotableObject&) = delete;

    const TypeInfo& type() const { return type_; }

    // Writers: store the value (taking ownership) and mark the member specified.
    // Text, numbers, Boolean, Variant, an XML fragment, or an enumeration by value name.
    void setValue(const QString& member, const QVariant& value);
    void setObject(const QString& member, std::unique_ptr<RemotableObject> object);
    void setDateTime(const QString& member, std::unique_ptr<TXSDateTime> value);
    void setDecimal(const QString& member, std::unique_ptr<TXSDecimal> value);
    // Arrays: add an element at the end.
    void append(const QString& member, std::unique_ptr<RemotableObject> element);
    void appendValue(const QString& member, const QVariant& value);

    // Readers.
    bool isSpecified(const QString& member) const; // always true for a member that is not optional
    QVariant value(const QString& member) const;   // enumerations by value name
    const RemotableObject* object(const QString& member) const;
    const TXSDateTime* dateTime(const QString& member) const;
    const TXSDecimal* decimal(const QString& member) const;
    std::vector<const RemotableObject*> elements(const QString& member) const;
    QVariantList values(const QString& member) const;

private:
    struct Slot {
        bool specified = false;
        QVariant scalar;
        std::unique_ptr<RemotableObject> object;
        std::unique_ptr<TXSDateTime> dateTime;
        std::unique_ptr<TXSDecimal> decimal;
        std::vector<std::unique_ptr<RemotableObject>> objects;
        QVariantList values;
    };
    const MemberInfo& member(const QString& name, std::initializer_list<ValueKind> kinds, std::size_t* index) const;
    QVariant checkedScalar(const MemberInfo& member, ValueKind kind, const QVariant& value) const;
    void markSpecified(Slot& slot) { slot.specified = true; }

    const TypeInfo& type_;
    std::vector<Slot> slots_;
};

} // namespace services
