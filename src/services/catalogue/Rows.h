#pragma once
// The shape of the catalogue tables: one UnitRow per binding unit, compiled in as constant
// data and turned into descriptions and registrations at load (UnitRegistration.h).
//
// Text conventions of the rows:
// - A namespace is a URI or a letter and a colon standing for a base URI, followed by the rest:
//   "S:" service namespace, "D:" data-contract base (so "D:SGT.WebService"), "A:" arrays,
//   "M:" messages, "R:" fleet-trip service, "T:" meat-reader service, "P:" freight-card service
//   (see Namespaces.h).
// - Parameters are "name:Type" separated by spaces, Type a built-in type ("string", "Integer",
//   "TXSDecimal", …) or a type of the unit; a trailing "!" registers the parameter although
//   its kind is not registered by rule.
// - Members are "name:Type:flags" separated by spaces, with ":item" added to name the array
//   item element explicitly (an empty item registers no item name).

#include <span>

namespace services::catalogue {

enum class Style : unsigned char { Rpc, Document };

// Which operation and parameter information a unit registers.
enum class Registration : unsigned char {
    InterfacesOnly,      // none: wire names are the declared names
    TransportManagement, // method info "…Result" with flags 5, parameters by kind, result last
    ExecuteEnvelope,     // the freight-card "execute": return "return", arg0 and the result unqualified
};

struct OperationRow {
    const char* name;
    const char* parameters; // nullptr: the contract leaves the parameters open
    const char* result;     // nullptr: left open; "": no result
};

struct InterfaceRow {
    const char* name;
    const char* nameSpace;
    const char* encoding;
    const char* soapAction; // template with "%operationName%"; may be empty
    Style style;
    std::span<const OperationRow> operations;
};

enum class RowKind : unsigned char {
    Class,       // detail: members, nullptr when the contract leaves them open
    Element,     // element class of a pair; detail: its base class
    Array,       // detail: item type
    Enumeration, // detail: value names separated by spaces, nullptr when left open
    Text,        // a text type; detail: "WideString"
};

struct TypeRow {
    RowKind kind;
    const char* className;
    const char* xmlName; // nullptr: the same as className
    const char* nameSpace;
    const char* detail;
};

struct UnitRow {
    const char* name;
    std::span<const InterfaceRow> interfaces;
    std::span<const TypeRow> types;
    Registration registration;
};

} // namespace services::catalogue
