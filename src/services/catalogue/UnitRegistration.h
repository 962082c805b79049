#pragma once
// Turns one binding unit's table into its descriptions (the types and interfaces the
// registries and message objects refer to) and makes the unit's registrations, in order:
// interfaces (namespace, encoding, default action, document option), then operation and
// parameter information where the unit has any, then its types in declaration order with the
// item names of a class's array members right after the class.

#include "services/TypeInfo.h"
#include "services/catalogue/Rows.h"

#include <QHash>
#include <deque>
#include <memory>

namespace services {
class InvokableRegistry;
class RemotableTypeRegistry;
}

namespace services::catalogue {

struct UnitDescriptions {
    const UnitRow* row = nullptr;
    std::deque<TypeInfo> types;           // in table order
    std::deque<InterfaceInfo> interfaces; // in table order
    QHash<QString, const TypeInfo*> byClassName;
    QHash<const TypeInfo*, const TypeRow*> rows; // each type's table row
    // Per class member that is an array: the item name its table row gives ("" = register none).
    QHash<QString, QString> explicitItemNames; // "Class.member" -> item name
    const TypeInfo* type(const QString& className) const { return byClassName.value(className, nullptr); }
};

// Builds the descriptions of a unit; throws std::logic_error when its table names a type it
// does not declare.
std::unique_ptr<UnitDescriptions> describeUnit(const UnitRow& unit);

// Makes every registration of the unit. Errors of the registries propagate.
void registerUnit(const UnitDescriptions& unit, InvokableRegistry& invokable, RemotableTypeRegistry& types);

} // namespace services::catalogue
