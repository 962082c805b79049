#pragma once
// The catalogue of service contracts: the twelve binding units' descriptions and their
// registration at module load. Each unit registers exactly once (a start-up counter per unit
// guards re-entry, so a second load in the same process registers nothing again).
// Registration catches nothing: a registry's error propagates to the caller of the load.
// Loading thread only.

#include "services/catalogue/UnitRegistration.h"

#include <array>
#include <memory>

namespace services {

class InvokableRegistry;
class RemotableTypeRegistry;

class Catalogue {
public:
    Catalogue(); // builds every unit's descriptions
    ~Catalogue();

    // Registers, in unit order, every unit whose start-up has not run yet.
    void registerUnits(InvokableRegistry& invokable, RemotableTypeRegistry& types);

    // A unit's descriptions by unit name; null for an unknown unit.
    const catalogue::UnitDescriptions* unit(const QString& name) const;
    // An interface's descriptions by interface name; null when no unit declares it.
    const InterfaceInfo* interface(const QString& name) const;
    const std::array<std::unique_ptr<catalogue::UnitDescriptions>, 12>& units() const { return units_; }

private:
    std::array<std::unique_ptr<catalogue::UnitDescriptions>, 12> units_;
    std::array<int, 12> startups_{};
};

// The module's catalogue, registered into InvRegistry() and RemTypeRegistry().
Catalogue& moduleCatalogue();

// The module's start-up step: registers the module's catalogue (once per unit).
void registerCatalogue();

} // namespace services
