#include "services/TypeInfo.h"

#include "services/ElementFlags.h"

#include <QHash>

namespace services {

bool builtinKind(const QString& name, ValueKind* kind)
{
    static const QHash<QString, ValueKind> kinds{
        {QStringLiteral("string"), ValueKind::Text},       {QStringLiteral("WideString"), ValueKind::WideText},
        {QStringLiteral("Integer"), ValueKind::Integer},   {QStringLiteral("SmallInt"), ValueKind::SmallInt},
        {QStringLiteral("Byte"), ValueKind::Byte},         {QStringLiteral("Int64"), ValueKind::Int64},
        {QStringLiteral("Double"), ValueKind::Double},     {QStringLiteral("Boolean"), ValueKind::Boolean},
        {QStringLiteral("Variant"), ValueKind::Variant},   {QStringLiteral("TXSDateTime"), ValueKind::DateTime},
        {QStringLiteral("TXSDecimal"), ValueKind::Decimal}, {QStringLiteral("IXMLDocument"), ValueKind::XmlDocument},
    };
    const auto it = kinds.constFind(name);
    if (it == kinds.constEnd())
        return false;
    *kind = *it;
    return true;
}

bool MemberInfo::optional() const { return hasFlag(flags, Optional); }

int TypeInfo::memberIndex(const QString& name) const
{
    const auto& list = members();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name)
            return int(i);
    return -1;
}

const OperationInfo* InterfaceInfo::operation(const QString& opName) const
{
    for (const auto& op : operations)
        if (op.name == opName)
            return &op;
    return nullptr;
}

} // namespace services
