/*
 * Loads the report module with dlopen and resolves its three exports into public function
 * pointers. Before loading, checkFile confirms that the file is a 64-bit ELF shared object.
 * defaultFile finds the module beside the engine library already loaded in the process, falling
 * back to a build-tree path when one is compiled in.
 */
#include "ModuleLibrary.h"

#include "core/FileName.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <stdexcept>

namespace {

constexpr auto kModuleName = "libtabelapreco.so";

QString loaderError() { return QString::fromLocal8Bit(dlerror()); }

// The folder of the engine library this process runs with, where the module is installed (the
// command itself may lie elsewhere, as /usr/bin/tabela-preco does).
QString engineFolder()
{
    // RTLD_NOLOAD returns a handle only when the engine is already loaded and never loads it. The
    // dlclose below only drops the reference taken here.
    void* engine = dlopen("libtp_engine.so", RTLD_LAZY | RTLD_NOLOAD);
    if (!engine)
        return QString();
    link_map* map = nullptr;
    QString folder;
    // The folder is the canonical directory of the path the loader recorded for the engine.
    if (dlinfo(engine, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name)
        folder = QFileInfo(core::fileNameFromBytes(map->l_name)).canonicalPath();
    dlclose(engine);
    return folder;
}

} // namespace

ModuleLibrary::ModuleLibrary(const QString& file)
{
    // The header check runs first, so a file of the wrong kind gets this module's message instead
    // of the loader's.
    checkFile(file);
    // RTLD_NOW resolves every symbol at load, so unresolved dependencies fail here instead of at
    // the first call.
    library_ = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library_)
        throw std::runtime_error(QStringLiteral("Não foi possível carregar o módulo %1: %2")
                                     .arg(core::shownFileName(file), loaderError())
                                     .toStdString());
    DBSync = reinterpret_cast<DBSyncFunction>(dlsym(library_, "DBSync"));
    Ex_F_RTabelaPreco = reinterpret_cast<Ex_F_RTabelaPrecoFunction>(dlsym(library_, "Ex_F_RTabelaPreco"));
    LibExit = reinterpret_cast<LibExitFunction>(dlsym(library_, "LibExit"));
    // The destructor will not run after a throw, so the library is unloaded here first.
    if (!DBSync || !Ex_F_RTabelaPreco || !LibExit) {
        dlclose(library_);
        throw std::runtime_error(
            QStringLiteral("%1 não é o módulo da Tabela de Preço: faltam as funções exportadas.")
                .arg(core::shownFileName(file))
                .toStdString());
    }
}

ModuleLibrary::~ModuleLibrary() { dlclose(library_); }

void ModuleLibrary::checkFile(const QString& file)
{
    if (!QFileInfo(file).isFile())
        throw std::runtime_error(QStringLiteral("Módulo não encontrado: %1").arg(core::shownFileName(file)).toStdString());
    QFile library(file);
    Elf64_Ehdr header {};
    const bool read = library.open(QIODevice::ReadOnly)
        && library.read(reinterpret_cast<char*>(&header), sizeof header) == qint64(sizeof header);
    if (!read || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64
        || header.e_type != ET_DYN)
        throw std::runtime_error(
            QStringLiteral("%1 não é um módulo: o módulo é uma biblioteca compartilhada (libtabelapreco.so).")
                .arg(core::shownFileName(file))
                .toStdString());
}

QString ModuleLibrary::defaultFile()
{
    // With no engine folder found this becomes "/libtabelapreco.so".
    const QString beside = engineFolder() + QLatin1Char('/') + QString::fromLatin1(kModuleName);
#ifdef TP_MODULE_BUILD_FILE
    // The build-tree path is used only when compiled in and the file beside the engine does not
    // exist.
    if (!QFileInfo::exists(beside))
        return QStringLiteral(TP_MODULE_BUILD_FILE);
#endif
    return beside;
}
