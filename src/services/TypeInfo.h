#pragma once
// Run-time descriptions of the message types and service interfaces of one binding unit: what
// the registries are told about and what message objects, their XML and the WSDL writer are
// driven by. A unit's descriptions are built once from its catalogue table and live, unchanged,
// as long as the module (see Catalogue.h); everything here is read-only after that.

#include <QString>
#include <QStringBuilder>
#include <QStringList>
#include <string_view>
#include <vector>

namespace services {

// What a member, an array item, a parameter or a result holds.
enum class ValueKind {
    Text,        // string
    WideText,    // WideString
    Integer,     // 32-bit signed
    SmallInt,    // 16-bit signed
    Byte,        // 8-bit unsigned
    Int64,
    Double,
    Boolean,
    Variant,     // any simple value
    DateTime,    // TXSDateTime, an owned object
    Decimal,     // TXSDecimal, an owned object
    XmlDocument, // IXMLDocument: an XML fragment
    Enumeration, // a value of an enumeration type
    Object,      // a message class (owned)
    Array,       // an array type
};

// The value kind a built-in type name stands for ("string", "Integer", "TXSDecimal", …);
// false when the name is not a built-in type.
bool builtinKind(std::string_view name, ValueKind* kind);

struct TypeInfo;

struct MemberInfo {
    QString name;
    ValueKind kind = ValueKind::Text;
    const TypeInfo* type = nullptr; // the enumeration, message class or array type
    int flags = 0;                  // ElementFlag bits
    bool optional() const;
};

enum class TypeKind { Class, Array, Enumeration, Text };

struct TypeInfo {
    QString unit;      // binding unit that declares the type
    QString className; // the declared name, unique within its unit
    TypeKind kind = TypeKind::Class;

    // Class: its own members in declared order; an element class adds none and names its base.
    const TypeInfo* base = nullptr;
    std::vector<MemberInfo> ownMembers;
    bool membersKnown = true; // false: the contract leaves the members open

    // Array: what its items hold.
    ValueKind itemKind = ValueKind::Text;
    const TypeInfo* itemType = nullptr;

    // Enumeration: value names in ordinal order (empty when the contract leaves them open).
    QStringList values;

    QString qualifiedName() const { return unit % QLatin1Char('.') % className; }
    // Members of the class including its base's (element classes carry their base's).
    const std::vector<MemberInfo>& members() const { return base ? base->members() : ownMembers; }
    // The class that holds the members: the base of an element class, else the class itself.
    const TypeInfo& memberHolder() const { return base ? base->memberHolder() : *this; }
    int memberIndex(const QString& name) const; // -1 when absent
};

struct ParameterInfo {
    QString name;
    ValueKind kind = ValueKind::Text;
    const TypeInfo* type = nullptr;
    bool registeredAnyway = false; // registered with flags 4 although its kind is not
};

struct OperationInfo {
    QString name;
    bool signatureKnown = true; // false: the contract names the operation only
    std::vector<ParameterInfo> parameters;
    bool resultKnown = true;
    bool hasResult = false;
    ValueKind resultKind = ValueKind::Text;
    const TypeInfo* resultType = nullptr;
};

// An invokable interface as its binding unit declares it: operations in declaration order.
struct InterfaceInfo {
    QString unit;
    QString name;
    std::vector<OperationInfo> operations;
    const OperationInfo* operation(const QString& name) const;
};

} // namespace services
