/*
 * Turns a registered message object into XML through QXmlStreamWriter. toXml opens a document,
 * declares the xsi prefix on the root element and calls writeMessage. writeMessage looks up the
 * object's registration for the root element's name and namespace, then hands the object to a
 * MessageWriter. MessageWriter recurses: object writes an element around the members, and members
 * walks the holder type's members in order, sending each by value kind to a nested object,
 * date-time, decimal, array, XML fragment or scalar text. Any lookup of an unregistered type
 * throws std::logic_error partway through, leaving the writer with a partial element.
 */
#include "services/XmlSerializer.h"

#include "services/ElementFlags.h"
#include "services/RemotableObject.h"
#include "services/RemotableTypeRegistry.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <stdexcept>

namespace services {

namespace {

    // Turns a missing registration into a std::logic_error that names the type, so callers can
    // always use the returned reference.
    const TypeRegistration& registrationOf(const RemotableTypeRegistry& types, const TypeInfo& type)
    {
        const TypeRegistration* reg = types.registrationOf(type);
        if (!reg)
            throw std::logic_error(QStringLiteral("%1 is not registered").arg(type.qualifiedName()).toStdString());
        return *reg;
    }

    QString scalarText(ValueKind kind, const QVariant& value)
    {
        switch (kind) {
        case ValueKind::Boolean: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        // Seventeen significant digits let a double be read back to the same value; the 'g' format
        // switches to exponent form for very large or small values.
        case ValueKind::Double: return QString::number(value.toDouble(), 'g', 17);
        // Integers, strings and every other kind use whatever QVariant::toString yields for the
        // stored value.
        default: return value.toString();
        }
    }

    // Copies a well-formed XML fragment's elements, text and namespaces into the writer.
    void copyFragment(QXmlStreamWriter& writer, const QString& xml)
    {
        QXmlStreamReader reader(xml);
        while (!reader.atEnd()) {
            reader.readNext();
            // Skipping the fragment's own document start and end keeps a second XML declaration
            // out of the message; every other token is copied as read.
            if (reader.isStartDocument() || reader.isEndDocument() || reader.isDTD())
                continue;
            writer.writeCurrentToken(reader);
        }
    }

    // Holds references to the writer and the registry, so it must not outlive either; one instance
    // serves a whole message tree.
    class MessageWriter {
    public:
        MessageWriter(QXmlStreamWriter& out, const RemotableTypeRegistry& types) : out_(out), types_(types) {}

        void object(const RemotableObject& object, const QString& nameSpace, const QString& name)
        {
            out_.writeStartElement(nameSpace, name);
            members(object);
            out_.writeEndElement();
        }

    private:
        void nil(const QString& nameSpace, const QString& name)
        {
            out_.writeEmptyElement(nameSpace, name);
            // toXml declares the xsi prefix on the root, so this attribute reuses it; in another
            // writer, QXmlStreamWriter picks a prefix itself.
            out_.writeAttribute(xsiNamespace, QStringLiteral("nil"), QStringLiteral("true"));
        }

        // A member holding nothing: nil when nillable, else left out.
        void nothing(const MemberInfo& member, const QString& nameSpace)
        {
            // A member that is neither set nor nillable produces no element at all.
            if (hasFlag(member.flags, Nillable))
                nil(nameSpace, member.name);
        }

        void members(const RemotableObject& object)
        {
            // Members and their namespace come from the member-holding type's registration, which
            // can differ from the object's own type.
            const TypeInfo& holder = object.type().memberHolder();
            const QString typeNamespace = registrationOf(types_, holder).nameSpace;
            for (const MemberInfo& member : holder.members()) {
                // Unassigned members are skipped before any nil handling, so xsi:nil only appears
                // for members that are specified but empty.
                if (!object.isSpecified(member.name))
                    continue;
                // An empty namespace writes the element with no namespace.
                const QString ns = hasFlag(member.flags, Unqualified) ? QString() : typeNamespace;
                switch (member.kind) {
                case ValueKind::Object:
                    if (const RemotableObject* child = object.object(member.name))
                        this->object(*child, ns, member.name);
                    else
                        nothing(member, ns);
                    break;
                case ValueKind::DateTime:
                    if (const TXSDateTime* value = object.dateTime(member.name))
                        out_.writeTextElement(ns, member.name, value->toXml());
                    else
                        nothing(member, ns);
                    break;
                case ValueKind::Decimal:
                    if (const TXSDecimal* value = object.decimal(member.name))
                        out_.writeTextElement(ns, member.name, value->text());
                    else
                        nothing(member, ns);
                    break;
                case ValueKind::Array: array(object, holder, member, ns); break;
                case ValueKind::XmlDocument: fragment(object.value(member.name).toString(), member, ns); break;
                // Scalars are always written, even when their text is empty.
                default: out_.writeTextElement(ns, member.name, scalarText(member.kind, object.value(member.name)));
                }
            }
        }

        void fragment(const QString& xml, const MemberInfo& member, const QString& ns)
        {
            // An empty string counts as no value, so it follows the nillable rule rather than
            // writing an empty element.
            if (xml.isEmpty()) {
                nothing(member, ns);
                return;
            }
            // The fragment's own root element stands in for the member element, so no wrapper with
            // the member's name is added.
            if (hasFlag(member.flags, Reference)) { // the referenced global element itself
                copyFragment(out_, xml);
                return;
            }
            out_.writeStartElement(ns, member.name);
            copyFragment(out_, xml);
            out_.writeEndElement();
        }

        void array(const RemotableObject& object, const TypeInfo& holder, const MemberInfo& member, const QString& ns)
        {
            const TypeInfo& arrayType = *member.type;
            // Wrapped, two items under member "Itens" give <Itens><Item/><Item/></Itens>;
            // unbounded, they give <Itens/><Itens/> directly in the parent.
            const bool inlineItems = hasFlag(member.flags, Unbounded);
            QString itemName = types_.arrayItemName(holder, member.name);
            if (itemName.isEmpty() && arrayType.itemType)
                itemName = registrationOf(types_, *arrayType.itemType).xmlName();
            if (!inlineItems)
                out_.writeStartElement(ns, member.name);
            // Wrapped items take the array type's registered namespace; inline items share the
            // member's namespace.
            const QString itemNamespace = inlineItems ? ns : registrationOf(types_, arrayType).nameSpace;
            const QString itemElement = inlineItems ? member.name : itemName;
            if (arrayType.itemKind == ValueKind::Object) {
                for (const RemotableObject* element : object.elements(member.name))
                    this->object(*element, itemNamespace, itemElement);
            } else {
                for (const QVariant& value : object.values(member.name))
                    out_.writeTextElement(itemNamespace, itemElement, scalarText(arrayType.itemKind, value));
            }
            if (!inlineItems)
                out_.writeEndElement();
        }

        QXmlStreamWriter& out_;
        const RemotableTypeRegistry& types_;
    };

} // namespace

void writeMessage(QXmlStreamWriter& writer, const RemotableObject& object, const RemotableTypeRegistry& types)
{
    const TypeRegistration& reg = registrationOf(types, object.type());
    // A temporary MessageWriter is enough because it keeps no state beyond the two references.
    MessageWriter(writer, types).object(object, reg.nameSpace, reg.xmlName());
}

QByteArray toXml(const RemotableObject& object, const RemotableTypeRegistry& types)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    // Auto-formatting adds line breaks and indentation between elements.
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    // A namespace declared before any start element is placed on the next one, which is the
    // message's root.
    writer.writeNamespace(xsiNamespace, QStringLiteral("xsi"));
    writeMessage(writer, object, types);
    writer.writeEndDocument();
    return xml;
}

} // namespace services
