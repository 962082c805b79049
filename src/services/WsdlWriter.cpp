/*
 * Produces the WSDL description of one registered interface as XML bytes. WsdlDocumentWriter first
 * gathers, through Schemas, every type the operations reach plus every type registered for the
 * interface's unit, and gives each XML namespace a prefix: "tns" for the interface namespace, then
 * q1, q2 and so on. It then notes registered array item names, declares all prefixes on the root
 * and writes types, messages, portType and binding in that order. Document style gets wrapper
 * elements and literal bodies; rpc style gets typed parts and SOAP-encoded bodies. An unregistered
 * type stops the output with std::logic_error.
 */
#include "services/WsdlWriter.h"

#include "services/ElementFlags.h"
#include "services/InvokableRegistry.h"
#include "services/RemotableTypeRegistry.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QXmlStreamWriter>
#include <stdexcept>

namespace services {

namespace {

    const QString wsdlNs = QStringLiteral("http://schemas.xmlsoap.org/wsdl/");
    const QString soapNs = QStringLiteral("http://schemas.xmlsoap.org/wsdl/soap/");
    const QString xsNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
    const QString soapEncoding = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
    const QString soapHttp = QStringLiteral("http://schemas.xmlsoap.org/soap/http");

    // Used only when there is no type description. Kinds without an XSD type of their own, such as
    // Variant, XmlDocument, Enumeration, Object and Array, fall back to xs:anyType.
    QString builtinXsd(ValueKind kind)
    {
        switch (kind) {
        case ValueKind::Text:
        case ValueKind::WideText: return QStringLiteral("xs:string");
        case ValueKind::Integer: return QStringLiteral("xs:int");
        case ValueKind::SmallInt: return QStringLiteral("xs:short");
        case ValueKind::Byte: return QStringLiteral("xs:unsignedByte");
        case ValueKind::Int64: return QStringLiteral("xs:long");
        case ValueKind::Double: return QStringLiteral("xs:double");
        case ValueKind::Boolean: return QStringLiteral("xs:boolean");
        case ValueKind::DateTime: return QStringLiteral("xs:dateTime");
        case ValueKind::Decimal: return QStringLiteral("xs:decimal");
        default: return QStringLiteral("xs:anyType");
        }
    }

    // The XML types of one interface, grouped by namespace, with a prefix per namespace.
    class Schemas {
    public:
        // The interface namespace takes "tns" before any other, so it never gets a q-prefix but
        // counts as one entry when later prefixes are numbered.
        Schemas(const RemotableTypeRegistry& types, const QString& interfaceNamespace) : types_(types)
        {
            prefixes_.insert(interfaceNamespace, QStringLiteral("tns"));
        }

        const TypeRegistration& registration(const TypeInfo& type) const
        {
            const TypeRegistration* reg = types_.registrationOf(type);
            // Every type that is reached or named in the output must be registered; otherwise
            // writing stops here with std::logic_error.
            if (!reg)
                throw std::logic_error(QStringLiteral("%1 is not registered").arg(type.qualifiedName()).toStdString());
            return *reg;
        }

        // Adds a type and everything its members and items reach.
        void reach(const TypeInfo* type)
        {
            if (!type)
                return;
            // The holder, not the type itself, is recorded for definition, so an element class
            // contributes its base's description.
            const TypeInfo& holder = type->memberHolder();
            const TypeRegistration& reg = registration(*type);
            // Deduplication is by XML namespace and name, not by TypeInfo. Two registrations with
            // the same XML name therefore yield one definition, and a cycle of member types stops
            // at its second visit.
            const QString key = reg.nameSpace + QLatin1Char(' ') + reg.xmlName();
            if (seen_.contains(key))
                return;
            seen_.insert(key, true);
            // Assigning the prefix here makes it known before declareNamespaces writes all
            // prefixes on the root element.
            prefix(reg.nameSpace);
            byNamespace_[reg.nameSpace].push_back(&holder);
            // Built-in member kinds have a null type, and a class has a null itemType; both end
            // the recursion at the null check.
            for (const MemberInfo& member : holder.members())
                reach(member.type);
            reach(holder.itemType);
        }

        QString prefix(const QString& nameSpace)
        {
            if (!prefixes_.contains(nameSpace))
                prefixes_.insert(nameSpace, QStringLiteral("q%1").arg(prefixes_.size()));
            return prefixes_.value(nameSpace);
        }

        QString typeName(const TypeInfo* type, ValueKind kind)
        {
            // A null type means a built-in kind written by its xs: name; otherwise the result is
            // prefix and XML name, for example q1:Order.
            if (!type)
                return builtinXsd(kind);
            const TypeRegistration& reg = registration(*type);
            return prefix(reg.nameSpace) + QLatin1Char(':') + reg.xmlName();
        }

        const QMap<QString, QString>& prefixes() const { return prefixes_; }
        const QMap<QString, std::vector<const TypeInfo*>>& byNamespace() const { return byNamespace_; }
        const RemotableTypeRegistry& types() const { return types_; }

    private:
        const RemotableTypeRegistry& types_;
        QMap<QString, QString> prefixes_;
        QMap<QString, bool> seen_;
        QMap<QString, std::vector<const TypeInfo*>> byNamespace_;
    };

    // repeats forces minOccurs 0 and maxOccurs unbounded whatever the flags say; it marks array
    // items and unbounded array members.
    struct ElementSpec {
        QString name;
        QString type;
        int flags = 0;
        bool repeats = false;
    };

    class WsdlDocumentWriter {
    public:
        WsdlDocumentWriter(const InterfaceRegistration& intf, const RemotableTypeRegistry& types, QByteArray* out)
            : intf_(intf), schemas_(types, intf.nameSpace), xml_(out)
        {
        }

        void write()
        {
            // Parameter and result types are reached first; the unit loop below adds only types
            // these did not reach.
            for (const OperationInfo& op : intf_.info->operations) {
                for (const ParameterInfo& p : op.parameters)
                    schemas_.reach(p.type);
                schemas_.reach(op.resultType);
            }
            // The unit declares exactly the types its operations reach, through members the
            // contract may leave open here: every type of the unit belongs to the description.
            for (const TypeRegistration* reg : schemas_.types().registrations())
                if (reg->type->unit == intf_.info->unit)
                    schemas_.reach(reg->type);
            // The Schemas constructor already gave the interface namespace "tns", so this finds
            // the existing prefix.
            if (intf_.document)
                schemas_.prefix(intf_.nameSpace);
            // This must run before types(), where typeDefinition reads itemNames_ to name array
            // items.
            noteRegisteredItemNames();
            xml_.setAutoFormatting(true);
            xml_.setAutoFormattingIndent(2);
            xml_.writeStartDocument();
            // Declarations are written once here, which is why all reaching and prefix assignment
            // happens above.
            declareNamespaces(); // on the root element, which comes next
            xml_.writeStartElement(wsdlNs, QStringLiteral("definitions"));
            xml_.writeAttribute(QStringLiteral("name"), intf_.name());
            xml_.writeAttribute(QStringLiteral("targetNamespace"), intf_.nameSpace);
            types();
            messages();
            portType();
            binding();
            xml_.writeEndElement();
            xml_.writeEndDocument();
        }

    private:
        // Arrays passed or returned with a registered item name keep that name in their type.
        void noteRegisteredItemNames()
        {
            // Captures the non-empty text between the quotes after ArrayItemName=.
            static const QRegularExpression itemName(QStringLiteral(R"re(ArrayItemName="([^"]+)")re"));
            for (const OperationInfo& op : intf_.info->operations) {
                // Operations without a method registration keep the default item names.
                const MethodRegistration* method = intf_.method(op.name);
                if (!method)
                    continue;
                const auto note = [&](const TypeInfo* type, const QString& name) {
                    const ParamRegistration* param = method->parameter(name);
                    // Without a parameter registration the match is empty; a built-in (null) type
                    // is skipped even when a name matches.
                    const auto match = param ? itemName.match(param->information) : QRegularExpressionMatch();
                    // QHash::insert replaces, so if several operations name the items of one array
                    // type differently, the last operation in declaration order decides.
                    if (type && match.hasMatch())
                        itemNames_.insert(type, match.captured(1));
                };
                for (const ParameterInfo& p : op.parameters)
                    note(p.type, p.name);
                // The result is looked up as a parameter registration under the result's element
                // name.
                note(op.resultType, resultName(op));
            }
        }

        void declareNamespaces()
        {
            xml_.writeNamespace(wsdlNs, QStringLiteral("wsdl"));
            xml_.writeNamespace(soapNs, QStringLiteral("soap"));
            xml_.writeNamespace(xsNs, QStringLiteral("xs"));
            for (auto it = schemas_.prefixes().begin(); it != schemas_.prefixes().end(); ++it)
                xml_.writeNamespace(it.key(), it.value());
        }

        QString resultName(const OperationInfo& op) const
        {
            if (const MethodRegistration* method = intf_.method(op.name)) {
                // The name is the text between the first and last double quote of the method
                // information, so information holding "Total" gives the result element Total.
                // Without two quotes, or without a method registration, the name is return.
                const int start = int(method->information.indexOf(QLatin1Char('"')));
                const int end = int(method->information.lastIndexOf(QLatin1Char('"')));
                if (start >= 0 && end > start)
                    return method->information.mid(start + 1, end - start - 1);
            }
            return QStringLiteral("return");
        }

        int flagsOf(const OperationInfo& op, const QString& name) const
        {
            const MethodRegistration* method = intf_.method(op.name);
            const ParamRegistration* param = method ? method->parameter(name) : nullptr;
            // With no method or no parameter registration the flags are 0, so element() writes no
            // occurrence, nillable or form attributes.
            return param ? param->flags : 0;
        }

        // Types of the schema namespace, and for document style the wrapper elements.
        void types()
        {
            // Used as a set: every namespace that has types gets a schema. In document style the
            // interface namespace is added for the wrappers even if it defines no type. QMap
            // orders the schemas by URI.
            QMap<QString, bool> namespaces;
            for (auto it = schemas_.byNamespace().begin(); it != schemas_.byNamespace().end(); ++it)
                namespaces.insert(it.key(), true);
            if (intf_.document)
                namespaces.insert(intf_.nameSpace, true);
            xml_.writeStartElement(wsdlNs, QStringLiteral("types"));
            for (auto it = namespaces.begin(); it != namespaces.end(); ++it)
                schema(it.key());
            xml_.writeEndElement();
        }

        void schema(const QString& nameSpace)
        {
            xml_.writeStartElement(xsNs, QStringLiteral("schema"));
            // Every prefix is declared on each schema too, so a schema stands on its own.
            xml_.writeNamespace(xsNs, QStringLiteral("xs"));
            for (auto it = schemas_.prefixes().begin(); it != schemas_.prefixes().end(); ++it)
                xml_.writeNamespace(it.key(), it.value());
            xml_.writeAttribute(QStringLiteral("targetNamespace"), nameSpace);
            xml_.writeAttribute(QStringLiteral("elementFormDefault"), QStringLiteral("qualified"));
            for (auto it = schemas_.prefixes().begin(); it != schemas_.prefixes().end(); ++it) {
                // Every other namespace that defines types is imported; a prefixed namespace
                // without types, such as the interface namespace in rpc style, is not.
                if (it.key() == nameSpace || !schemas_.byNamespace().contains(it.key()))
                    continue;
                xml_.writeEmptyElement(xsNs, QStringLiteral("import"));
                xml_.writeAttribute(QStringLiteral("namespace"), it.key());
            }
            // Shared by wrappers and typeDefinition so that each global element name is written
            // once per schema; wrappers run first and keep their names.
            QMap<QString, bool> elementNames;
            if (intf_.document && nameSpace == intf_.nameSpace)
                wrappers(&elementNames);
            // value() gives an empty list for the interface namespace when it holds only wrappers.
            for (const TypeInfo* type : schemas_.byNamespace().value(nameSpace))
                typeDefinition(*type, &elementNames);
            xml_.writeEndElement();
        }

        void element(const ElementSpec& spec)
        {
            xml_.writeEmptyElement(xsNs, QStringLiteral("element"));
            xml_.writeAttribute(QStringLiteral("name"), spec.name);
            xml_.writeAttribute(QStringLiteral("type"), spec.type);
            // Each of minOccurs and maxOccurs is written at most once, whether the flag or repeats
            // asks for it.
            if (hasFlag(spec.flags, Optional) || spec.repeats)
                xml_.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
            if (hasFlag(spec.flags, Unbounded) || spec.repeats)
                xml_.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
            if (hasFlag(spec.flags, Nillable))
                xml_.writeAttribute(QStringLiteral("nillable"), QStringLiteral("true"));
            if (hasFlag(spec.flags, Unqualified))
                xml_.writeAttribute(QStringLiteral("form"), QStringLiteral("unqualified"));
        }

        // processContents skip admits content without validating it; the default ##any admits any
        // namespace.
        void anyContent(const QString& nameSpace = QStringLiteral("##any"))
        {
            xml_.writeEmptyElement(xsNs, QStringLiteral("any"));
            xml_.writeAttribute(QStringLiteral("namespace"), nameSpace);
            xml_.writeAttribute(QStringLiteral("processContents"), QStringLiteral("skip"));
            xml_.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
            xml_.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
        }

        // Document style: the request and response wrapper element of every operation.
        void wrappers(QMap<QString, bool>* elementNames)
        {
            for (const OperationInfo& op : intf_.info->operations) {
                // Both names are reserved before any class element is written, so a class whose
                // XML name equals an operation name or that name plus Response gets no global
                // element.
                elementNames->insert(op.name, true);
                elementNames->insert(op.name + QStringLiteral("Response"), true);
                xml_.writeStartElement(xsNs, QStringLiteral("element"));
                xml_.writeAttribute(QStringLiteral("name"), op.name);
                xml_.writeStartElement(xsNs, QStringLiteral("complexType"));
                xml_.writeStartElement(xsNs, QStringLiteral("sequence"));
                // If the contract leaves the signature open, any content is accepted, followed by
                // whatever parameters are listed.
                if (!op.signatureKnown)
                    anyContent();
                for (const ParameterInfo& p : op.parameters)
                    element({p.name, schemas_.typeName(p.type, p.kind), flagsOf(op, p.name), false});
                xml_.writeEndElement();
                xml_.writeEndElement();
                xml_.writeEndElement();

                xml_.writeStartElement(xsNs, QStringLiteral("element"));
                xml_.writeAttribute(QStringLiteral("name"), op.name + QStringLiteral("Response"));
                xml_.writeStartElement(xsNs, QStringLiteral("complexType"));
                xml_.writeStartElement(xsNs, QStringLiteral("sequence"));
                // The response carries one result element when the operation has a result or its
                // result is unknown. An unknown result is typed xs:anyType through the Variant
                // kind, with flags looked up under the result name.
                if (op.hasResult || !op.resultKnown) {
                    const QString name = resultName(op);
                    element({name, op.resultKnown ? schemas_.typeName(op.resultType, op.resultKind) : builtinXsd(ValueKind::Variant),
                             flagsOf(op, name), false});
                }
                xml_.writeEndElement();
                xml_.writeEndElement();
                xml_.writeEndElement();
            }
        }

        void typeDefinition(const TypeInfo& type, QMap<QString, bool>* elementNames)
        {
            const TypeRegistration& reg = schemas_.registration(type);
            switch (type.kind) {
            case TypeKind::Class:
                xml_.writeStartElement(xsNs, QStringLiteral("complexType"));
                // members() includes the base's members for an element class.
                xml_.writeAttribute(QStringLiteral("name"), reg.xmlName());
                xml_.writeStartElement(xsNs, QStringLiteral("sequence"));
                for (const MemberInfo& member : type.members())
                    memberElement(type, member);
                xml_.writeEndElement();
                xml_.writeEndElement();
                // A global element per message class, the root of a serialised message.
                if (!elementNames->contains(reg.xmlName())) {
                    elementNames->insert(reg.xmlName(), true);
                    // The global element is typed by the class's own complexType and marked
                    // nillable.
                    element({reg.xmlName(), schemas_.typeName(&type, ValueKind::Object), Nillable, false});
                }
                break;
            case TypeKind::Array: {
                xml_.writeStartElement(xsNs, QStringLiteral("complexType"));
                xml_.writeAttribute(QStringLiteral("name"), reg.xmlName());
                xml_.writeStartElement(xsNs, QStringLiteral("sequence"));
                // Item names are chosen in this order: a registered item name from a parameter or
                // result; else the array's XML name without ArrayOf, so ArrayOfOrder gives Order;
                // else the item type's XML name; else the array's own XML name.
                QString item = reg.xmlName();
                if (itemNames_.contains(&type))
                    item = itemNames_.value(&type);
                else if (item.startsWith(QLatin1String("ArrayOf")))
                    item = item.mid(7);
                else if (type.itemType)
                    item = schemas_.registration(*type.itemType).xmlName();
                // Items always repeat; object items are nillable, while built-in items are not.
                const bool objects = type.itemKind == ValueKind::Object;
                element({item, schemas_.typeName(type.itemType, type.itemKind), objects ? Nillable : 0, true});
                xml_.writeEndElement();
                xml_.writeEndElement();
                break;
            }
            case TypeKind::Enumeration:
            case TypeKind::Text:
                // Enumerations and text types are both string restrictions; an empty values list,
                // as for a text type or an enumeration left open, writes an unrestricted string.
                xml_.writeStartElement(xsNs, QStringLiteral("simpleType"));
                xml_.writeAttribute(QStringLiteral("name"), reg.xmlName());
                xml_.writeStartElement(xsNs, QStringLiteral("restriction"));
                xml_.writeAttribute(QStringLiteral("base"), QStringLiteral("xs:string"));
                for (const QString& value : type.values) {
                    xml_.writeEmptyElement(xsNs, QStringLiteral("enumeration"));
                    xml_.writeAttribute(QStringLiteral("value"), value);
                }
                xml_.writeEndElement();
                xml_.writeEndElement();
                break;
            }
        }

        void memberElement(const TypeInfo& holder, const MemberInfo& member)
        {
            if (member.kind == ValueKind::XmlDocument) {
                // A reference to a global element of another schema (a data set's xs:schema).
                if (hasFlag(member.flags, Reference)) {
                    anyContent(xsNs);
                    return;
                }
                // Without the Reference flag, the member becomes a named element holding any
                // content from any namespace.
                xml_.writeStartElement(xsNs, QStringLiteral("element"));
                xml_.writeAttribute(QStringLiteral("name"), member.name);
                xml_.writeStartElement(xsNs, QStringLiteral("complexType"));
                xml_.writeStartElement(xsNs, QStringLiteral("sequence"));
                anyContent();
                xml_.writeEndElement();
                xml_.writeEndElement();
                xml_.writeEndElement();
                return;
            }
            // An unbounded array member repeats its items under the member's own name.
            if (member.kind == ValueKind::Array && hasFlag(member.flags, Unbounded)) {
                // No array complexType is referenced here: the member element itself repeats with
                // the item type, so member.type must be set for an array member.
                element({member.name, schemas_.typeName(member.type->itemType, member.type->itemKind), member.flags, true});
                return;
            }
            Q_UNUSED(holder);
            // Every other member becomes one element typed by its description or built-in kind,
            // with its own flags.
            element({member.name, schemas_.typeName(member.type, member.kind), member.flags, false});
        }

        void messages()
        {
            for (const OperationInfo& op : intf_.info->operations) {
                // A request message and then a response message per operation, matching the names
                // portType refers to.
                message(op, true);
                message(op, false);
            }
        }

        QString messageName(const OperationInfo& op, bool request) const
        {
            // For example, GetOrder gives GetOrderRequest and GetOrderResponse.
            return op.name + (request ? QStringLiteral("Request") : QStringLiteral("Response"));
        }

        void message(const OperationInfo& op, bool request)
        {
            xml_.writeStartElement(wsdlNs, QStringLiteral("message"));
            xml_.writeAttribute(QStringLiteral("name"), messageName(op, request));
            // Document style: one part named parameters points at the wrapper element tns:Op or
            // tns:OpResponse.
            if (intf_.document) {
                xml_.writeEmptyElement(wsdlNs, QStringLiteral("part"));
                xml_.writeAttribute(QStringLiteral("name"), QStringLiteral("parameters"));
                xml_.writeAttribute(QStringLiteral("element"),
                                    QStringLiteral("tns:") + op.name + (request ? QString() : QStringLiteral("Response")));
            } else if (request) {
                for (const ParameterInfo& p : op.parameters) {
                    xml_.writeEmptyElement(wsdlNs, QStringLiteral("part"));
                    xml_.writeAttribute(QStringLiteral("name"), p.name);
                    xml_.writeAttribute(QStringLiteral("type"), schemas_.typeName(p.type, p.kind));
                }
            } else if (op.hasResult) {
                xml_.writeEmptyElement(wsdlNs, QStringLiteral("part"));
                xml_.writeAttribute(QStringLiteral("name"), resultName(op));
                xml_.writeAttribute(QStringLiteral("type"), schemas_.typeName(op.resultType, op.resultKind));
            }
            xml_.writeEndElement();
        }

        void portType()
        {
            // portType and binding both carry the interface name; the binding's type refers back
            // to the portType through tns.
            xml_.writeStartElement(wsdlNs, QStringLiteral("portType"));
            xml_.writeAttribute(QStringLiteral("name"), intf_.name());
            for (const OperationInfo& op : intf_.info->operations) {
                xml_.writeStartElement(wsdlNs, QStringLiteral("operation"));
                xml_.writeAttribute(QStringLiteral("name"), op.name);
                xml_.writeEmptyElement(wsdlNs, QStringLiteral("input"));
                xml_.writeAttribute(QStringLiteral("message"), QStringLiteral("tns:") + messageName(op, true));
                xml_.writeEmptyElement(wsdlNs, QStringLiteral("output"));
                xml_.writeAttribute(QStringLiteral("message"), QStringLiteral("tns:") + messageName(op, false));
                xml_.writeEndElement();
            }
            xml_.writeEndElement();
        }

        void body()
        {
            xml_.writeEmptyElement(soapNs, QStringLiteral("body"));
            // Bodies are literal in document style; in rpc style they are SOAP-encoded in the
            // interface namespace.
            if (intf_.document) {
                xml_.writeAttribute(QStringLiteral("use"), QStringLiteral("literal"));
            } else {
                xml_.writeAttribute(QStringLiteral("use"), QStringLiteral("encoded"));
                xml_.writeAttribute(QStringLiteral("encodingStyle"), soapEncoding);
                xml_.writeAttribute(QStringLiteral("namespace"), intf_.nameSpace);
            }
        }

        void binding()
        {
            xml_.writeStartElement(wsdlNs, QStringLiteral("binding"));
            xml_.writeAttribute(QStringLiteral("name"), intf_.name() + QStringLiteral("Binding"));
            xml_.writeAttribute(QStringLiteral("type"), QStringLiteral("tns:") + intf_.name());
            xml_.writeEmptyElement(soapNs, QStringLiteral("binding"));
            xml_.writeAttribute(QStringLiteral("style"), intf_.document ? QStringLiteral("document") : QStringLiteral("rpc"));
            xml_.writeAttribute(QStringLiteral("transport"), soapHttp);
            for (const OperationInfo& op : intf_.info->operations) {
                xml_.writeStartElement(wsdlNs, QStringLiteral("operation"));
                xml_.writeAttribute(QStringLiteral("name"), op.name);
                xml_.writeEmptyElement(soapNs, QStringLiteral("operation"));
                // The SOAP action comes from the interface registration, looked up by operation
                // name; the style repeats the one on soap:binding.
                xml_.writeAttribute(QStringLiteral("soapAction"), intf_.soapActionOf(op.name));
                xml_.writeAttribute(QStringLiteral("style"), intf_.document ? QStringLiteral("document") : QStringLiteral("rpc"));
                xml_.writeStartElement(wsdlNs, QStringLiteral("input"));
                body();
                xml_.writeEndElement();
                xml_.writeStartElement(wsdlNs, QStringLiteral("output"));
                body();
                xml_.writeEndElement();
                xml_.writeEndElement();
            }
            xml_.writeEndElement();
        }

        const InterfaceRegistration& intf_;
        Schemas schemas_;
        QXmlStreamWriter xml_;
        // Maps an array type to the item name from a parameter or result registration;
        // noteRegisteredItemNames fills it.
        QHash<const TypeInfo*, QString> itemNames_;
    };

} // namespace

QByteArray wsdlOf(const InterfaceRegistration& intf, const RemotableTypeRegistry& types)
{
    QByteArray out;
    // The writer streams into out; if a type is unregistered, the exception leaves this function
    // and the partial bytes are discarded.
    WsdlDocumentWriter(intf, types, &out).write();
    return out;
}

} // namespace services
