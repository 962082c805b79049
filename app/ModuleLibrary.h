#pragma once
// The report module as the host holds it: the library loaded with dlopen and its three
// exports. Unloads the library when destroyed. Not copyable.

#include "module/TabelaPrecoApi.h"

#include <QString>

class ModuleLibrary {
public:
    // Loads `file`; throws std::runtime_error with the loader's reason when it cannot be
    // loaded or lacks an export.
    explicit ModuleLibrary(const QString& file);
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    // The module beside the engine library the command runs with (the package's library
    // folder), else the copy in the build tree.
    static QString defaultFile();
    // Throws std::runtime_error unless `file` is a shared library (an ELF shared object), without
    // loading it: a wrong --module is refused also where no window will load it.
    static void checkFile(const QString& file);

    DBSyncFunction DBSync = nullptr;
    Ex_F_RTabelaPrecoFunction Ex_F_RTabelaPreco = nullptr;
    LibExitFunction LibExit = nullptr;

private:
    void* library_ = nullptr;
};
