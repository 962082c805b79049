#pragma once
// The module-wide objects (lookup dialogs, error dialog, shared data module) as one table in
// creation order. Each entry creates its object, sets the module-wide reference that the other
// layers use (F_PesquisaGlobal5, F_Erro, DataModule_Library, ...) and hands it to the
// application object; releasing takes the reference, clears it, then deletes the object, so a
// second release finds nothing. User-interface thread only.

#include <QString>
#include <functional>
#include <vector>

namespace module {

struct ModuleObject {
    QString reference; // the name of the module-wide reference
    std::function<void()> create;
    std::function<void()> release;
    std::function<bool()> exists;
};

// The entries in creation (and release) order.
const std::vector<ModuleObject>& moduleObjects();

// Creates every object in table order; stops at the first failure and rethrows it.
void createModuleObjects();
// Releases every object in table order; references already empty are skipped.
void releaseModuleObjects();

} // namespace module
