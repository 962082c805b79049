// Runs the module's load when the library is loaded and its unload when it is unloaded.
//
// This file is linked after every other object and library of libtabelapreco.so (see
// CMakeLists.txt): its constructor must run after the static initialisers of the code it
// calls, which run in link order.
#include "module/ModuleLifecycle.h"

#include <QtDebug>
#include <exception>

namespace {

__attribute__((constructor)) void onLibraryLoad()
{
    try {
        module::load();
    } catch (const std::exception& e) {
        // Nothing may escape into the loader; the exports then report the missing objects.
        qCritical().noquote() << "The report module failed to load:" << e.what();
    }
}

__attribute__((destructor)) void onLibraryUnload() { module::unload(); }

} // namespace
