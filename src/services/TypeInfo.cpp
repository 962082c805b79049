/*
 * Implements the look-ups of the type descriptions: the built-in name table, the optional flag,
 * and linear searches by name.
 */
#include "services/TypeInfo.h"

#include "services/ElementFlags.h"

#include <utility>

namespace services {

bool builtinKind(std::string_view name, ValueKind* kind)
{
    // Names match exactly and case-sensitively, so "String" or "integer" are not built-in; kind is
    // written only when a name matches.
    static constexpr std::pair<std::string_view, ValueKind> kinds[] {
        { "string", ValueKind::Text },
        { "WideString", ValueKind::WideText },
        { "Integer", ValueKind::Integer },
        { "SmallInt", ValueKind::SmallInt },
        { "Byte", ValueKind::Byte },
        { "Int64", ValueKind::Int64 },
        { "Double", ValueKind::Double },
        { "Boolean", ValueKind::Boolean },
        { "Variant", ValueKind::Variant },
        { "TXSDateTime", ValueKind::DateTime },
        { "TXSDecimal", ValueKind::Decimal },
        { "IXMLDocument", ValueKind::XmlDocument },
    };
    for (const auto& [builtin, value] : kinds) {
        if (builtin == name) {
            *kind = value;
            return true;
        }
    }
    return false;
}

bool MemberInfo::optional() const { return hasFlag(flags, Optional); }

int TypeInfo::memberIndex(const QString& name) const
{
    // Searches members(), so for an element class the index refers to its base's list; the first
    // member with the name wins.
    const auto& list = members();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name)
            return int(i);
    return -1;
}

const OperationInfo* InterfaceInfo::operation(const QString& opName) const
{
    // Returns a pointer into operations that is valid while the description lives; the first
    // operation with the name wins.
    for (const auto& op : operations)
        if (op.name == opName)
            return &op;
    return nullptr;
}

} // namespace services
