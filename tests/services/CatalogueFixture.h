#pragma once
// One catalogue registered into registries of the suite's own, shared by the tests that only
// read it (registration is deterministic, so one run serves them all).

#include "services/Catalogue.h"
#include "services/InvokableRegistry.h"
#include "services/RemotableTypeRegistry.h"

namespace services::test {

struct RegisteredCatalogue {
    RegistrationJournal journal;
    InvokableRegistry invokable{&journal};
    RemotableTypeRegistry types{&journal};
    Catalogue catalogue;
    RegisteredCatalogue() { catalogue.registerUnits(invokable, types); }

    const TypeInfo& type(const char* unit, const char* className) const
    {
        const TypeInfo* info = catalogue.unit(QLatin1String(unit))->type(QLatin1String(className));
        if (!info)
            throw std::logic_error(std::string("no type ") + unit + "." + className);
        return *info;
    }
};

inline const RegisteredCatalogue& registered()
{
    static const RegisteredCatalogue instance;
    return instance;
}

} // namespace services::test
