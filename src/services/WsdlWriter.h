#pragma once
// Writes the WSDL 1.1 description of one registered interface: its XSD types inline (one
// schema per XML namespace, holding the types reachable from the interface's operations, the
// other types its unit declares, a global element per message class and, for document style,
// the operations' wrapper elements), a request and a response message per
// operation, the port type with the operations in declaration order, and a SOAP binding in the
// interface's style with each operation's action from the interface's template. Operations
// whose parameters the contract leaves open take any content; an open result is xs:anyType.

#include <QByteArray>

namespace services {

struct InterfaceRegistration;
class RemotableTypeRegistry;

QByteArray wsdlOf(const InterfaceRegistration& intf, const RemotableTypeRegistry& types);

} // namespace services
