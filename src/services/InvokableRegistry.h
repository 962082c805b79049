#pragma once
// The invokable-interface registry: service interfaces with their namespace, WSDL encoding,
// default SOAP action template, invoke options, and the per-operation wire details (method
// information and parameter information with element flags). The module's catalogue registers
// into the process-wide instance InvRegistry() at load; tests may use instances of their own.
// Not thread-safe: registration and look-ups run on the loading thread.

#include "services/RegistrationJournal.h"
#include "services/TypeInfo.h"

#include <QString>
#include <memory>
#include <vector>

namespace services {

enum class InvokeOption { ioDocument };

struct ParamRegistration {
    QString name;
    QString externalName;
    QString information; // "[Namespace=\"…\"]", with ", ArrayItemName=\"…\"" added, or empty
    int flags = 0;
};

struct MethodRegistration {
    QString operation;
    QString externalName;
    QString information; // "[ReturnName=\"…\"]"
    int flags = 0;
    std::vector<ParamRegistration> parameters; // in registration order, the result last
    const ParamRegistration* parameter(const QString& name) const;
};

struct InterfaceRegistration {
    const InterfaceInfo* info = nullptr;
    QString nameSpace;
    QString encoding;
    QString documentation;
    QString externalName;
    QString soapAction;      // the default action template; "%operationName%" stands for the operation
    bool actionRegistered = false;
    bool document = false;   // ioDocument registered: document/literal, else RPC
    std::vector<MethodRegistration> methods; // in registration order
    const MethodRegistration* method(const QString& operation) const;
    const QString& name() const { return info->name; }
    // The action of one operation: the template with its operation name filled in.
    QString soapActionOf(const QString& operation) const;
};

class InvokableRegistry {
public:
    explicit InvokableRegistry(RegistrationJournal* journal = nullptr) : journal_(journal) {}

    void RegisterInterface(const InterfaceInfo& intf, const QString& nameSpace, const QString& encoding,
                           const QString& documentation, const QString& externalName);
    void RegisterDefaultSOAPAction(const InterfaceInfo& intf, const QString& actionTemplate);
    void RegisterInvokeOptions(const InterfaceInfo& intf, InvokeOption option);
    void RegisterMethodInfo(const InterfaceInfo& intf, const QString& operation, const QString& externalName,
                            const QString& information, int flags);
    void RegisterParamInfo(const InterfaceInfo& intf, const QString& operation, const QString& parameter,
                           const QString& externalParameterName, const QString& information, int flags);

    // Look-ups. Null when nothing of that name is registered.
    const InterfaceRegistration* interfaceByName(const QString& name) const;
    // Every registered interface in registration order.
    std::vector<const InterfaceRegistration*> interfaces() const;

private:
    InterfaceRegistration& entry(const InterfaceInfo& intf, const char* operation);
    std::vector<std::unique_ptr<InterfaceRegistration>> interfaces_;
    RegistrationJournal* journal_;
};

// The process-wide registry the module's catalogue registers into.
InvokableRegistry& InvRegistry();

} // namespace services
