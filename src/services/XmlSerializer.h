#pragma once
// Writes a message object as XML with QXmlStreamWriter, by its type's registration: the root
// element is the object's XML type name in its namespace; members follow in declared order.
// An optional member appears only once assigned; a nillable member without a value is written
// with xsi:nil="true"; an unqualified member has no namespace; an array member wraps its items,
// named by the registered item name (or the item type's XML name when none is registered),
// unless it is unbounded, when each item is written under the member's name; an enumeration
// is written by value name; a reference member writes the referenced XML fragment itself.

#include <QByteArray>
#include <QString>

class QXmlStreamWriter;

namespace services {

class RemotableObject;
class RemotableTypeRegistry;

inline const QString xsiNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// Writes the object as one element into an open writer.
void writeMessage(QXmlStreamWriter& writer, const RemotableObject& object, const RemotableTypeRegistry& types);

// The object as a UTF-8 XML document.
QByteArray toXml(const RemotableObject& object, const RemotableTypeRegistry& types);

} // namespace services
