/*
 * Builds a unit's descriptions from its static table rows, then feeds them to the invokable and
 * remotable-type registries. describeUnit makes two passes over the type rows. The first creates
 * one TypeInfo per row and indexes it by class name. The second resolves the type names in each
 * row's detail text, so a row may name a type declared below it. Interfaces and their operations
 * are then described against the same index. The descriptions keep pointers to the UnitRow and its
 * type rows, so the table must outlive them; registerUnit walks unit.types and unit.interfaces in
 * step with the table arrays they came from.
 */
#include "services/catalogue/UnitRegistration.h"

#include "services/ElementFlags.h"
#include "services/InvokableRegistry.h"
#include "services/RemotableTypeRegistry.h"
#include "services/catalogue/Namespaces.h"

#include <charconv>
#include <deque>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace services::catalogue {

namespace {

    using Text = std::string_view;
    // The unit's types by class name, as views of its table, while its descriptions are built.
    using TypeIndex = std::unordered_map<Text, const TypeInfo*>;

    // A null table text becomes an empty view whose data() is null, so callers can still tell an
    // absent text from an empty "" one, whose data() is not null.
    Text view(const char* text) { return text ? Text(text) : Text(); }

    // Calls `use` with each space-separated word of a table text (none for nullptr).
    template <class Use> void forEachWord(const char* text, Use&& use)
    {
        Text rest = view(text);
        while (true) {
            // Runs of spaces are skipped, so "a  b " yields "a" and "b", and an empty or all-space
            // text yields nothing.
            const auto start = rest.find_first_not_of(' ');
            if (start == Text::npos)
                return;
            rest.remove_prefix(start);
            const auto end = rest.find(' ');
            // When no space follows, substr(0, npos) takes the rest as the last word.
            use(rest.substr(0, end));
            if (end == Text::npos)
                return;
            // rest keeps the separating space at its front; the next find_first_not_of skips it.
            rest.remove_prefix(end);
        }
    }

    // Used to reserve room before the same text is split again for real, so both splits must
    // agree.
    std::size_t countWords(const char* text)
    {
        std::size_t count = 0;
        forEachWord(text, [&count](Text) { ++count; });
        return count;
    }

    // The part of `text` before the first `separator` (all of it when there is none); `text`
    // keeps what follows the separator, or becomes null when there was none.
    Text takePart(Text& text, char separator)
    {
        const auto at = text.find(separator);
        const Text part = text.substr(0, at);
        // Text() rather than an empty substr marks that no separator was left. After "x:" the text
        // is empty but its data() is not null; after "x" its data() is null. With
        // "Itens:ArrayOfMDFe:5", three calls give "Itens", "ArrayOfMDFe" and "5", and leave the
        // null view.
        text = at == Text::npos ? Text() : text.substr(at + 1);
        return part;
    }

    // The length is passed because a view is not null-terminated; table texts are read as UTF-8.
    QString text(Text value) { return QString::fromUtf8(value.data(), qsizetype(value.size())); }

    QString text(const char* value) { return QString::fromUtf8(value); }

    // Falls back to the class name when the row gives no XML name, e.g. "ArrayOfMDFe" for the
    // ArrayOfMDFe row.
    QString xmlNameOf(const TypeRow& row) { return text(row.xmlName ? row.xmlName : row.className); }

    // A built-in type or a type the unit declares.
    void resolveType(const UnitDescriptions& unit, const TypeIndex& index, Text name, ValueKind* kind,
                     const TypeInfo** type)
    {
        *type = nullptr;
        // When builtinKind accepts the name, it has set *kind and the type stays null; only other
        // names have to be found among the unit's declared types.
        if (builtinKind(name, kind))
            return;
        // The index holds only this unit's types, so a type declared by another unit is reported
        // as undeclared.
        const auto found = index.find(name);
        if (found == index.end())
            throw std::logic_error(QStringLiteral("Unit %1 uses the undeclared type %2")
                                       .arg(text(unit.row->name), text(name)).toStdString());
        *type = found->second;
        // An Element row was mapped to TypeKind::Class in describeTypes, so a reference to an
        // element yields Object.
        switch (found->second->kind) {
        case TypeKind::Class: *kind = ValueKind::Object; break;
        case TypeKind::Array: *kind = ValueKind::Array; break;
        case TypeKind::Enumeration: *kind = ValueKind::Enumeration; break;
        case TypeKind::Text: *kind = ValueKind::WideText; break;
        }
    }

    // A member "name:Type:flags", with ":item" when the row names the array item explicitly.
    void describeMember(UnitDescriptions& unit, const TypeIndex& index, TypeInfo& info, Text spec)
    {
        // The member is appended before its type is resolved; if resolveType throws,
        // describeUnit's whole descriptions are dropped with it.
        MemberInfo& member = info.ownMembers.emplace_back();
        member.name = text(takePart(spec, ':'));
        resolveType(unit, index, takePart(spec, ':'), &member.kind, &member.type);
        const Text flags = takePart(spec, ':');
        // A missing, non-numeric or out-of-range flags part, as in "name:Type", makes from_chars
        // fail and leaves flags 0. Leading digits such as "5x" still parse as 5.
        if (std::from_chars(flags.data(), flags.data() + flags.size(), member.flags).ec != std::errc())
            member.flags = 0;
        // A fourth part exists only when a third ':' follows the flags: "a:T:5:" stores an empty
        // item name, which registerTypes takes as registering none. The item name ends at any
        // further ':'.
        if (spec.data())
            unit.explicitItemNames.insert(info.className % QLatin1Char('.') % member.name,
                                          text(takePart(spec, ':')));
    }

    void describeTypes(UnitDescriptions& unit, TypeIndex& index)
    {
        const QString unitName = text(unit.row->name);
        index.reserve(unit.row->types.size());
        unit.byClassName.reserve(qsizetype(unit.row->types.size()));
        unit.rows.reserve(qsizetype(unit.row->types.size()));
        // First pass: one TypeInfo per row, in table order. The deque keeps earlier elements in
        // place, so the pointers kept in index, byClassName and rows stay valid as more are
        // appended.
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
            // The keys are views of the rows' class names. A second row with the same class name
            // throws before it reaches byClassName or rows.
            if (!index.emplace(Text(row.className), &info).second)
                throw std::logic_error(QStringLiteral("Unit %1 declares %2 twice").arg(unitName, info.className).toStdString());
            unit.byClassName.insert(info.className, &info);
            unit.rows.insert(&info, &row);
        }
        // Second pass: references between the unit's types.
        auto info = unit.types.begin();
        // This walks unit.types in step with the rows, which works because the first pass appended
        // exactly one TypeInfo per row in order. Every name is indexed by now, so forward
        // references resolve.
        for (const TypeRow& row : unit.row->types) {
            switch (row.kind) {
            case RowKind::Class:
                // A null detail marks a class whose members are unknown, while an empty one gives
                // a class known to have none.
                info->membersKnown = row.detail != nullptr;
                info->ownMembers.reserve(countWords(row.detail));
                forEachWord(row.detail, [&](Text spec) { describeMember(unit, index, *info, spec); });
                break;
            case RowKind::Element: {
                ValueKind kind;
                // An element's detail names the type it stands for. Only that type is kept, as
                // base; the resolved value kind is dropped.
                resolveType(unit, index, view(row.detail), &kind, &info->base);
                break;
            }
            case RowKind::Array:
                resolveType(unit, index, view(row.detail), &info->itemKind, &info->itemType);
                break;
            case RowKind::Enumeration:
                // The enumeration values are the detail's words in order; a null detail leaves the
                // list empty.
                forEachWord(row.detail, [&](Text value) { info->values.append(text(value)); });
                break;
            case RowKind::Text:
                info->itemKind = ValueKind::WideText;
                break;
            }
            ++info;
        }
    }

    // A parameter "name:Type", with a trailing "!" when it is registered although its kind is not.
    ParameterInfo describeParameter(const UnitDescriptions& unit, const TypeIndex& index, Text spec)
    {
        ParameterInfo param;
        // For "x:Type!", registeredAnyway is true and the name is "x"; the '!' is stripped before
        // splitting, so it never reaches resolveType.
        param.registeredAnyway = !spec.empty() && spec.back() == '!';
        if (param.registeredAnyway)
            spec.remove_suffix(1);
        param.name = text(takePart(spec, ':'));
        // Everything after the first ':' is taken as the type name, including any further ':'.
        resolveType(unit, index, spec, &param.kind, &param.type);
        return param;
    }

    void describeInterfaces(UnitDescriptions& unit, const TypeIndex& index)
    {
        const QString unitName = text(unit.row->name);
        for (const InterfaceRow& row : unit.row->interfaces) {
            InterfaceInfo& intf = unit.interfaces.emplace_back();
            intf.unit = unitName;
            intf.name = text(row.name);
            intf.operations.reserve(row.operations.size());
            for (const OperationRow& opRow : row.operations) {
                OperationInfo& op = intf.operations.emplace_back();
                op.name = text(opRow.name);
                // A null parameter text means the signature is unknown. An empty one, as for
                // AS_GetProviderNames, means a known signature with no parameters.
                op.signatureKnown = opRow.parameters != nullptr;
                op.parameters.reserve(countWords(opRow.parameters));
                forEachWord(opRow.parameters,
                            [&](Text spec) { op.parameters.push_back(describeParameter(unit, index, spec)); });
                // A null result leaves resultKnown and hasResult false. An empty result, as for
                // AS_Execute, is known to return nothing. Only a non-empty result is resolved.
                op.resultKnown = opRow.result != nullptr;
                op.hasResult = opRow.result && *opRow.result;
                if (op.hasResult)
                    resolveType(unit, index, opRow.result, &op.resultKind, &op.resultType);
            }
        }
    }

    const TypeRow& rowOf(const UnitDescriptions& unit, const TypeInfo& type)
    {
        // Precondition: type is one of this unit's TypeInfos, as every type that resolveType hands
        // out is, because rows maps only those.
        return *unit.rows.value(&type);
    }

    QString namespaceInfo(const QString& nameSpace, const QString& itemName = {})
    {
        // namespaceInfo(ns, "MDFe") gives [Namespace="ns", ArrayItemName="MDFe"]; without an item
        // name the second attribute is left out.
        if (itemName.isEmpty())
            return u"[Namespace=\"" % nameSpace % u"\"]";
        return u"[Namespace=\"" % nameSpace % u"\", ArrayItemName=\"" % itemName % u"\"]";
    }

    // expandNamespace with each text expanded once: a unit's rows share a few namespaces.
    class Namespaces {
    public:
        const QString& operator()(const char* text)
        {
            // Lookup compares text contents, not pointers, so equal namespace strings in different
            // rows share one expansion. A null text keys as the empty view.
            const Text key = view(text);
            for (const auto& [known, expanded] : expanded_)
                if (known == key)
                    return expanded;
            // Each distinct text calls expandNamespace once per Namespaces object; each
            // registering function makes its own, so nothing is cached between calls.
            return expanded_.emplace_back(key, expandNamespace(text)).second;
        }

    private:
        std::deque<std::pair<Text, QString>> expanded_; // a deque keeps the references valid
    };

    // The array's XML name without its leading "ArrayOf".
    QString defaultItemName(const UnitDescriptions& unit, const TypeInfo& array)
    {
        // The ArrayOfMDFe row has no XML name, so name is "ArrayOfMDFe"; dropping its 7 leading
        // characters gives "MDFe".
        QString name = xmlNameOf(rowOf(unit, array));
        if (name.startsWith(QLatin1String("ArrayOf")))
            return name.mid(7);
        // Otherwise the item type's XML name is used, e.g. "CepStruct" for CepStructArray. An
        // array of a built-in kind has no itemType and falls back to its own name.
        return array.itemType ? xmlNameOf(rowOf(unit, *array.itemType)) : name;
    }

    // Rows 6 to 9: "<op>Result" with flags 5; parameters by kind; the result last.
    void registerTransportManagementInfo(const UnitDescriptions& unit, const InterfaceInfo& intf,
                                         InvokableRegistry& registry)
    {
        // Every operation's result parameter uses this one namespace attribute, so it is built
        // once before the loop.
        const QString resultInfo = namespaceInfo(expandNamespace("D:SGT.WebService"));
        Namespaces namespaces;
        // The loop covers every operation, including those whose signature or result is unknown.
        // Those still get a method entry and a result parameter, but no parameters.
        for (const OperationInfo& op : intf.operations) {
            const QString resultName = op.name + QStringLiteral("Result");
            registry.RegisterMethodInfo(intf, op.name, {}, QString(u"[ReturnName=\"" % resultName % u"\"]"),
                                        Optional | Nillable);
            for (const ParameterInfo& param : op.parameters) {
                // A parameter typed by a unit type other than a Text row takes the namespace of
                // that type's row. tipoDocumentoRetorno:TipoDocumentoRetorno is an enumeration, so
                // it gets that row's namespace with flags 0.
                if (param.type && param.type->kind != TypeKind::Text) {
                    const TypeRow& row = rowOf(unit, *param.type);
                    const QString& nameSpace = namespaces(row.nameSpace);
                    // An array of Byte items is registered like an enumeration: namespace only,
                    // flags 0, no item name.
                    const bool streamBody = param.kind == ValueKind::Array && param.type->itemKind == ValueKind::Byte;
                    if (param.kind == ValueKind::Enumeration || streamBody)
                        registry.RegisterParamInfo(intf, op.name, param.name, {}, namespaceInfo(nameSpace), 0);
                    else if (param.kind == ValueKind::Array)
                        registry.RegisterParamInfo(intf, op.name, param.name, {},
                                                   namespaceInfo(nameSpace, defaultItemName(unit, *param.type)), Nillable);
                    else
                        registry.RegisterParamInfo(intf, op.name, param.name, {}, namespaceInfo(nameSpace), Nillable);
                } else if (param.kind == ValueKind::Text || param.kind == ValueKind::WideText || param.registeredAnyway) {
                    // Parameters of a built-in kind or a Text row get an entry only when their
                    // kind is text or they carry '!'; any other built-in parameter gets no entry.
                    registry.RegisterParamInfo(intf, op.name, param.name, {}, {}, Nillable);
                }
            }
            // The result parameter comes last, under the same name the method entry announced,
            // e.g. BuscarMDFesResult.
            registry.RegisterParamInfo(intf, op.name, resultName, {}, resultInfo, Nillable);
        }
    }

    // Row 13: "execute" returns "return"; its argument and result are unqualified.
    void registerExecuteEnvelopeInfo(const InterfaceInfo& intf, InvokableRegistry& registry)
    {
        // Nothing here carries a namespace: the method, every parameter and the return are all
        // flagged Unqualified.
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
        Namespaces namespaces;
        // This walks unit.types in step with the rows, relying on describeTypes having built one
        // TypeInfo per row in table order.
        auto info = unit.types.begin();
        for (const TypeRow& row : unit.row->types) {
            const TypeInfo& type = *info++;
            const QString& nameSpace = namespaces(row.nameSpace);
            // The external name is the row's XML name or empty, e.g. "MDFe" for the MDFe2 class
            // row and empty for the MDFe element row.
            const QString external = row.xmlName ? text(row.xmlName) : QString();
            // Element rows carry TypeKind::Class, so they take the RegisterXSClass path too; they
            // have no members to follow.
            if (type.kind != TypeKind::Class) {
                registry.RegisterXSInfo(type, nameSpace, type.className, external);
                continue;
            }
            registry.RegisterXSClass(type, nameSpace, type.className, external);
            for (const MemberInfo& member : type.ownMembers) {
                if (member.kind != ValueKind::Array)
                    continue;
                // An explicit name from describeMember wins, even when empty; otherwise
                // defaultItemName applies, so the Itens member of PaginacaoOfMDFeUBGeyIFJ2 gets
                // "MDFe".
                const auto explicitItem = unit.explicitItemNames.constFind(type.className % QLatin1Char('.') % member.name);
                const QString item = explicitItem != unit.explicitItemNames.cend() ? *explicitItem
                                                                                   : defaultItemName(unit, *member.type);
                // An empty name, whether explicit or derived, registers nothing for the member.
                if (!item.isEmpty())
                    registry.RegisterExternalPropName(type, member.name,
                                                      QString(u"[ArrayItemName=\"" % item % u"\"]"));
            }
        }
    }

} // namespace

std::unique_ptr<UnitDescriptions> describeUnit(const UnitRow& row)
{
    auto unit = std::make_unique<UnitDescriptions>();
    // Set first, because the error messages and every TypeInfo's unit name read it.
    unit->row = &row;
    // The index holds views into the row's class names and lives only while the descriptions are
    // built; later lookups by name go through byClassName.
    TypeIndex index;
    describeTypes(*unit, index);
    // Interfaces come after types because parameter and result types resolve against the finished
    // index. On a throw, the unique_ptr frees the partial descriptions.
    describeInterfaces(*unit, index);
    return unit;
}

void registerUnit(const UnitDescriptions& unit, InvokableRegistry& invokable, RemotableTypeRegistry& types)
{
    // unit.interfaces holds one InterfaceInfo per InterfaceRow in table order, so this iterator
    // advances in step with the rows.
    auto intf = unit.interfaces.begin();
    for (const InterfaceRow& row : unit.row->interfaces) {
        invokable.RegisterInterface(*intf, expandNamespace(row.nameSpace), text(row.encoding), {}, {});
        invokable.RegisterDefaultSOAPAction(*intf, expandNamespace(row.soapAction));
        // Only Document-style interfaces get ioDocument; Rpc interfaces register no invoke option
        // here.
        if (row.style == Style::Document)
            invokable.RegisterInvokeOptions(*intf, InvokeOption::ioDocument);
        ++intf;
    }
    // Operation and parameter entries are added only for TransportManagement and ExecuteEnvelope;
    // any other mode, such as InterfacesOnly, adds none.
    for (const InterfaceInfo& info : unit.interfaces) {
        if (unit.row->registration == Registration::TransportManagement)
            registerTransportManagementInfo(unit, info, invokable);
        else if (unit.row->registration == Registration::ExecuteEnvelope)
            registerExecuteEnvelopeInfo(info, invokable);
    }
    // Types are registered last, after all of the unit's interfaces.
    registerTypes(unit, types);
}

} // namespace services::catalogue
