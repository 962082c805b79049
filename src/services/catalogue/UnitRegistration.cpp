#include "services/catalogue/UnitRegistration.h"

#include "services/ElementFlags.h"
#include "services/InvokableRegistry.h"
#include "services/RemotableTypeRegistry.h"
#include "services/catalogue/Namespaces.h"

#include <stdexcept>

namespace services::catalogue {

namespace {

    QStringList words(const char* text)
    {
        return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }

    QString text(const char* value) { return QString::fromUtf8(value); }

    QString xmlNameOf(const TypeRow& row) { return text(row.xmlName ? row.xmlName : row.className); }

    // A built-in type or a type the unit declares.
    void resolveType(const UnitDescriptions& unit, const QString& name, ValueKind* kind, const TypeInfo** type)
    {
        *type = nullptr;
        if (builtinKind(name, kind))
            return;
        const TypeInfo* found = unit.type(name);
        if (!found)
            throw std::logic_error(QStringLiteral("Unit %1 uses the undeclared type %2")
                                       .arg(text(unit.row->name), name).toStdString());
        *type = found;
        switch (found->kind) {
        case TypeKind::Class: *kind = ValueKind::Object; break;
        case TypeKind::Array: *kind = ValueKind::Array; break;
        case TypeKind::Enumeration: *kind = ValueKind::Enumeration; break;
        case TypeKind::Text: *kind = ValueKind::WideText; break;
        }
    }

    void describeTypes(UnitDescriptions& unit)
    {
        const QString unitName = text(unit.row->name);
        for (const TypeRow& row : unit.row->types) {
            TypeInfo& info = unit.types.emplace_back();
            info.unit = unitName;
            info.className = text(row.className);
            switch (row.kind) {
            case RowKind::Class:
            case RowKind::Element: info.kind = TypeKind::Class; break;
            case RowKind::Array: info.kind = TypeKind::Array; break;
            case RowKind::Enumeration: info.kind = TypeKind::Enumeration; break;
            case RowKind::Text: info.kind = TypeKind::Text; break;
            }
            if (unit.byClassName.contains(info.className))
                throw std::logic_error(QStringLiteral("Unit %1 declares %2 twice").arg(unitName, info.className).toStdString());
            unit.byClassName.insert(info.className, &info);
            unit.rows.insert(&info, &row);
        }
        // Second pass: references between the unit's types.
        auto info = unit.types.begin();
        for (const TypeRow& row : unit.row->types) {
            switch (row.kind) {
            case RowKind::Class:
                info->membersKnown = row.detail != nullptr;
                for (const QString& spec : words(row.detail)) {
                    const QStringList parts = spec.split(QLatin1Char(':'));
                    MemberInfo member;
                    member.name = parts.value(0);
                    resolveType(unit, parts.value(1), &member.kind, &member.type);
                    member.flags = parts.value(2).toInt();
                    if (parts.size() > 3)
                        unit.explicitItemNames.insert(info->className + QLatin1Char('.') + member.name, parts[3]);
                    info->ownMembers.push_back(member);
                }
                break;
            case RowKind::Element: {
                ValueKind kind;
                resolveType(unit, text(row.detail), &kind, &info->base);
                break;
            }
            case RowKind::Array:
                resolveType(unit, text(row.detail), &info->itemKind, &info->itemType);
                break;
            case RowKind::Enumeration:
                info->values = words(row.detail);
                break;
            case RowKind::Text:
                info->itemKind = ValueKind::WideText;
                break;
            }
            ++info;
        }
    }

    void describeInterfaces(UnitDescriptions& unit)
    {
        for (const InterfaceRow& row : unit.row->interfaces) {
            InterfaceInfo& intf = unit.interfaces.emplace_back();
            intf.unit = text(unit.row->name);
            intf.name = text(row.name);
            for (const OperationRow& opRow : row.operations) {
                OperationInfo op;
                op.name = text(opRow.name);
                op.signatureKnown = opRow.parameters != nullptr;
                for (QString spec : words(opRow.parameters)) {
                    ParameterInfo param;
                    param.registeredAnyway = spec.endsWith(QLatin1Char('!'));
                    if (param.registeredAnyway)
                        spec.chop(1);
                    param.name = spec.section(QLatin1Char(':'), 0, 0);
                    resolveType(unit, spec.section(QLatin1Char(':'), 1), &param.kind, &param.type);
                    op.parameters.push_back(param);
                }
                op.resultKnown = opRow.result != nullptr;
                op.hasResult = opRow.result && *opRow.result;
                if (op.hasResult)
                    resolveType(unit, text(opRow.result), &op.resultKind, &op.resultType);
                intf.operations.push_back(op);
            }
        }
    }

    const TypeRow& rowOf(const UnitDescriptions& unit, const TypeInfo& type)
    {
        return *unit.rows.value(&type);
    }

    QString quoted(const QString& value) { return QLatin1Char('"') + value + QLatin1Char('"'); }

    QString namespaceInfo(const QString& nameSpace, const QString& itemName = {})
    {
        QString info = QStringLiteral("[Namespace=") + quoted(nameSpace);
        if (!itemName.isEmpty())
            info += QStringLiteral(", ArrayItemName=") + quoted(itemName);
        return info + QLatin1Char(']');
    }

    // The array's XML name without its leading "ArrayOf".
    QString defaultItemName(const UnitDescriptions& unit, const TypeInfo& array)
    {
        QString name = xmlNameOf(rowOf(unit, array));
        if (name.startsWith(QLatin1String("ArrayOf")))
            return name.mid(7);
        return array.itemType ? xmlNameOf(rowOf(unit, *array.itemType)) : name;
    }

    // Rows 6 to 9: "<op>Result" with flags 5; parameters by kind; the result last.
    void registerTransportManagementInfo(const UnitDescriptions& unit, const InterfaceInfo& intf,
                                         InvokableRegistry& registry)
    {
        const QString resultNamespace = expandNamespace("D:SGT.WebService");
        for (const OperationInfo& op : intf.operations) {
            const QString resultName = op.name + QStringLiteral("Result");
            registry.RegisterMethodInfo(intf, op.name, {}, QStringLiteral("[ReturnName=%1]").arg(quoted(resultName)),
                                        Optional | Nillable);
            for (const ParameterInfo& param : op.parameters) {
                if (param.type && param.type->kind != TypeKind::Text) {
                    const TypeRow& row = rowOf(unit, *param.type);
                    const QString nameSpace = expandNamespace(row.nameSpace);
                    const bool streamBody = param.kind == ValueKind::Array && param.type->itemKind == ValueKind::Byte;
                    if (param.kind == ValueKind::Enumeration || streamBody)
                        registry.RegisterParamInfo(intf, op.name, param.name, {}, namespaceInfo(nameSpace), 0);
                    else if (param.kind == ValueKind::Array)
                        registry.RegisterParamInfo(intf, op.name, param.name, {},
                                                   namespaceInfo(nameSpace, defaultItemName(unit, *param.type)), Nillable);
                    else
                        registry.RegisterParamInfo(intf, op.name, param.name, {}, namespaceInfo(nameSpace), Nillable);
                } else if (param.kind == ValueKind::Text || param.kind == ValueKind::WideText || param.registeredAnyway) {
                    registry.RegisterParamInfo(intf, op.name, param.name, {}, {}, Nillable);
                }
            }
            registry.RegisterParamInfo(intf, op.name, resultName, {}, namespaceInfo(resultNamespace), Nillable);
        }
    }

    // Row 13: "execute" returns "return"; its argument and result are unqualified.
    void registerExecuteEnvelopeInfo(const InterfaceInfo& intf, InvokableRegistry& registry)
    {
        for (const OperationInfo& op : intf.operations) {
            registry.RegisterMethodInfo(intf, op.name, {}, QStringLiteral("[ReturnName=\"return\"]"), Optional | Unqualified);
            for (const ParameterInfo& param : op.parameters)
                registry.RegisterParamInfo(intf, op.name, param.name, {}, {}, Unqualified);
            // The response's items carry the request's item name.
            registry.RegisterParamInfo(intf, op.name, QStringLiteral("return"), {},
                                       QStringLiteral("[ArrayItemName=\"fields\"]"), Unqualified);
        }
    }

    void registerTypes(const UnitDescriptions& unit, RemotableTypeRegistry& registry)
    {
        auto info = unit.types.begin();
        for (const TypeRow& row : unit.row->types) {
            const TypeInfo& type = *info++;
            const QString nameSpace = expandNamespace(row.nameSpace);
            const QString external = row.xmlName ? text(row.xmlName) : QString();
            if (type.kind != TypeKind::Class) {
                registry.RegisterXSInfo(type, nameSpace, type.className, external);
                continue;
            }
            registry.RegisterXSClass(type, nameSpace, type.className, external);
            for (const MemberInfo& member : type.ownMembers) {
                if (member.kind != ValueKind::Array)
                    continue;
                const QString key = type.className + QLatin1Char('.') + member.name;
                const QString item = unit.explicitItemNames.contains(key) ? unit.explicitItemNames.value(key)
                                                                          : defaultItemName(unit, *member.type);
                if (!item.isEmpty())
                    registry.RegisterExternalPropName(type, member.name,
                                                      QStringLiteral("[ArrayItemName=%1]").arg(quoted(item)));
            }
        }
    }

} // namespace

std::unique_ptr<UnitDescriptions> describeUnit(const UnitRow& row)
{
    auto unit = std::make_unique<UnitDescriptions>();
    unit->row = &row;
    describeTypes(*unit);
    describeInterfaces(*unit);
    return unit;
}

void registerUnit(const UnitDescriptions& unit, InvokableRegistry& invokable, RemotableTypeRegistry& types)
{
    auto intf = unit.interfaces.begin();
    for (const InterfaceRow& row : unit.row->interfaces) {
        invokable.RegisterInterface(*intf, expandNamespace(row.nameSpace), text(row.encoding), {}, {});
        invokable.RegisterDefaultSOAPAction(*intf, expandNamespace(row.soapAction));
        if (row.style == Style::Document)
            invokable.RegisterInvokeOptions(*intf, InvokeOption::ioDocument);
        ++intf;
    }
    for (const InterfaceInfo& info : unit.interfaces) {
        if (unit.row->registration == Registration::TransportManagement)
            registerTransportManagementInfo(unit, info, invokable);
        else if (unit.row->registration == Registration::ExecuteEnvelope)
            registerExecuteEnvelopeInfo(info, invokable);
    }
    registerTypes(unit, types);
}

} // namespace services::catalogue
