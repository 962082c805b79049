// The exports of libtabelapreco.so (see TabelaPrecoApi.h) and the library's load and unload.
#include "module/ModuleLifecycle.h"
#include "module/TabelaPrecoApi.h"

#define TP_EXPORT __attribute__((visibility("default")))

extern "C" TP_EXPORT void DBSync(void*, void* databaseHandle, void*) { module::DBSync(databaseHandle); }

extern "C" TP_EXPORT void Ex_F_RTabelaPreco(void*, unsigned char modal)
{
    module::Ex_F_RTabelaPreco(modal != 0);
}

extern "C" TP_EXPORT void LibExit(void) { module::LibExit(); }
