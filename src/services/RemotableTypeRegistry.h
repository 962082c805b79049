#pragma once
// The remotable-type registry: maps each message class, array, enumeration and text type of a
// binding unit to its XML namespace and type name, and holds the item element names of array
// members. The module's catalogue registers into the process-wide RemTypeRegistry() at load;
// tests may use instances of their own. Not thread-safe; registration runs on the loading thread.

#include "services/RegistrationJournal.h"
#include "services/TypeInfo.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace services {

enum class MultiRefOption { Default };

struct TypeRegistration {
    const TypeInfo* type = nullptr;
    QString nameSpace;
    QString name;         // the class (or type) name
    QString externalName; // the XML type name when it differs from name, else empty
    bool scalar = false;
    QString xmlName() const { return externalName.isEmpty() ? name : externalName; }
};

class RemotableTypeRegistry {
public:
    explicit RemotableTypeRegistry(RegistrationJournal* journal = nullptr) : journal_(journal) {}

    void RegisterXSClass(const TypeInfo& cls, const QString& nameSpace, const QString& name,
                         const QString& externalName, bool scalar = false,
                         MultiRefOption multiRef = MultiRefOption::Default);
    void RegisterXSInfo(const TypeInfo& type, const QString& nameSpace, const QString& name,
                        const QString& externalName);
    // information: "[ArrayItemName=\"item\"]".
    void RegisterExternalPropName(const TypeInfo& cls, const QString& member, const QString& information);

    // Look-ups; null when not registered.
    const TypeRegistration* registrationOf(const TypeInfo& type) const;
    const TypeRegistration* byClassName(const QString& unit, const QString& className) const;
    // Every type registered under one XML namespace and name (a class pair gives two).
    std::vector<const TypeRegistration*> byXmlType(const QString& nameSpace, const QString& xmlName) const;
    // The item element name registered for an array member of a class (or of its base); empty
    // when none is registered.
    QString arrayItemName(const TypeInfo& cls, const QString& member) const;
    // Every registration in registration order.
    std::vector<const TypeRegistration*> registrations() const;

private:
    void add(const TypeInfo& type, const QString& nameSpace, const QString& name, const QString& externalName,
             bool scalar, const char* operation);
    std::vector<std::unique_ptr<TypeRegistration>> entries_;
    QHash<const TypeInfo*, const TypeRegistration*> byType_;
    QHash<QString, QString> itemNames_; // "unit.Class.member" -> item name
    RegistrationJournal* journal_;
};

// The process-wide registry the module's catalogue registers into.
RemotableTypeRegistry& RemTypeRegistry();

} // namespace services
