/*
 * Keeps the registry's records. Each add runs its checks and, only when every check passes, stores
 * an owned TypeRegistration in entries_, indexes it by TypeInfo address in byType_ and records the
 * operation when a journal was given. A base class must be registered before its element class.
 * Array item names live in a separate map keyed by the member holder's qualified name and the
 * member name. Every look-up except registrationOf scans entries_ in registration order.
 */
#include "services/RemotableTypeRegistry.h"

#include "services/RegistrationError.h"

#include <algorithm>

namespace services {

namespace {

    // The item name of "[ArrayItemName=\"item\"]"; empty when the text has another form or
    // names no item.
    QString arrayItemNameIn(const QString& information)
    {
        // Only the exact form with both quotes and brackets is accepted; for [ArrayItemName="Row"]
        // the item is Row.
        const QLatin1StringView prefix("[ArrayItemName=\"");
        const QLatin1StringView suffix("\"]");
        if (!information.startsWith(prefix) || !information.endsWith(suffix))
            return {};
        // The clamp to zero covers text such as [ArrayItemName="], whose closing quote is also the
        // last character of the prefix: 17 − 16 − 2 = −1 becomes an empty slice, so the caller
        // gets an empty name.
        const QStringView item = QStringView(information).sliced(
            prefix.size(), std::max<qsizetype>(0, information.size() - prefix.size() - suffix.size()));
        // An inner quote means the text is not a single item name, so it is refused as empty.
        return item.contains(QLatin1Char('"')) ? QString() : item.toString();
    }

} // namespace

void RemotableTypeRegistry::add(const TypeInfo& type, const QString& nameSpace, const QString& name,
                                const QString& externalName, bool scalar, const char* operation)
{
    // All three checks run before anything is stored, so a throw leaves entries_, byType_ and the
    // journal unchanged.
    if (byType_.contains(&type))
        throw RegistrationError(QStringLiteral("%1: %2 is already registered")
                                    .arg(QLatin1String(operation), type.qualifiedName()));
    // Registering an element class before its base throws; the base's registration must come
    // first.
    if (type.base && !byType_.contains(type.base))
        throw RegistrationError(QStringLiteral("%1: the base of %2, %3, is not registered")
                                    .arg(QLatin1String(operation), type.qualifiedName(), type.base->className));
    if (name.isEmpty() || nameSpace.isEmpty())
        throw RegistrationError(QStringLiteral("%1: %2 needs a name and a namespace")
                                    .arg(QLatin1String(operation), type.qualifiedName()));
    // byType_ keeps the address of the heap object, which does not move when entries_ grows;
    // entries_ keeps ownership and the registration order.
    auto reg = std::make_unique<TypeRegistration>(TypeRegistration{&type, nameSpace, name, externalName, scalar});
    byType_.insert(&type, reg.get());
    entries_.push_back(std::move(reg));
    if (journal_)
        journal_->record(operation, type.qualifiedName());
}

void RemotableTypeRegistry::RegisterXSClass(const TypeInfo& cls, const QString& nameSpace, const QString& name,
                                            const QString& externalName, bool scalar, MultiRefOption)
{
    // Only TypeKind::Class is accepted here, and RegisterXSInfo rejects classes, so classes and
    // the other kinds each have a single entry point.
    if (cls.kind != TypeKind::Class)
        throw RegistrationError(QStringLiteral("RegisterXSClass: %1 is not a class").arg(cls.qualifiedName()));
    add(cls, nameSpace, name, externalName, scalar, "RegisterXSClass");
}

void RemotableTypeRegistry::RegisterXSInfo(const TypeInfo& type, const QString& nameSpace, const QString& name,
                                           const QString& externalName)
{
    if (type.kind == TypeKind::Class)
        throw RegistrationError(QStringLiteral("RegisterXSInfo: %1 is a class").arg(type.qualifiedName()));
    // Non-class types are always stored with scalar false.
    add(type, nameSpace, name, externalName, false, "RegisterXSInfo");
}

void RemotableTypeRegistry::RegisterExternalPropName(const TypeInfo& cls, const QString& member,
                                                     const QString& information)
{
    const int index = cls.memberIndex(member);
    // The index is into members(), so an element class is checked against its base's member list.
    if (index < 0 || cls.members()[std::size_t(index)].kind != ValueKind::Array)
        throw RegistrationError(
            QStringLiteral("RegisterExternalPropName: %1 has no array member %2").arg(cls.qualifiedName(), member));
    const QString item = arrayItemNameIn(information);
    if (item.isEmpty())
        throw RegistrationError(QStringLiteral("RegisterExternalPropName: %1.%2: unreadable information %3")
                                    .arg(cls.qualifiedName(), member, information));
    // Keyed by the member holder, so an element class and its base write and read the same entry;
    // a second registration for the same member replaces the first.
    itemNames_.insert(cls.memberHolder().qualifiedName() % QLatin1Char('.') % member, item);
    if (journal_)
        journal_->record("RegisterExternalPropName", cls.qualifiedName() % QLatin1Char('.') % member);
}

const TypeRegistration* RemotableTypeRegistry::registrationOf(const TypeInfo& type) const
{
    return byType_.value(&type, nullptr);
}

// Returns the first match in registration order; unit and name compare exactly.
const TypeRegistration* RemotableTypeRegistry::byClassName(const QString& unit, const QString& className) const
{
    for (const auto& reg : entries_)
        if (reg->type->unit == unit && reg->name == className)
            return reg.get();
    return nullptr;
}

std::vector<const TypeRegistration*> RemotableTypeRegistry::byXmlType(const QString& nameSpace,
                                                                     const QString& xmlName) const
{
    std::vector<const TypeRegistration*> list;
    // Compares the XML name, which is the external name when one was given, so every registration
    // sharing namespace and XML name is returned.
    for (const auto& reg : entries_)
        if (reg->nameSpace == nameSpace && reg->xmlName() == xmlName)
            list.push_back(reg.get());
    return list;
}

QString RemotableTypeRegistry::arrayItemName(const TypeInfo& cls, const QString& member) const
{
    // Builds the same key as RegisterExternalPropName; a member with no registered name yields an
    // empty string from QHash::value.
    return itemNames_.value(cls.memberHolder().qualifiedName() + QLatin1Char('.') + member);
}

std::vector<const TypeRegistration*> RemotableTypeRegistry::registrations() const
{
    std::vector<const TypeRegistration*> list;
    for (const auto& reg : entries_)
        list.push_back(reg.get());
    return list;
}

RemotableTypeRegistry& RemTypeRegistry()
{
    // Constructed on the first call and bound to the process journal, so every registration into
    // this instance is recorded.
    static RemotableTypeRegistry registry(&processJournal());
    return registry;
}

} // namespace services
