#include "ModuleLibrary.h"

#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>
#include <stdexcept>

namespace {

constexpr auto kModuleName = "libtabelapreco.so";

QString loaderError() { return QString::fromLocal8Bit(dlerror()); }

} // namespace

ModuleLibrary::ModuleLibrary(const QString& file)
{
    if (!QFileInfo(file).isFile())
        throw std::runtime_error(QStringLiteral("Módulo não encontrado: %1").arg(file).toStdString());
    library_ = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library_)
        throw std::runtime_error(QStringLiteral("Não foi possível carregar o módulo %1: %2")
                                     .arg(file, loaderError())
                                     .toStdString());
    DBSync = reinterpret_cast<DBSyncFunction>(dlsym(library_, "DBSync"));
    Ex_F_RTabelaPreco = reinterpret_cast<Ex_F_RTabelaPrecoFunction>(dlsym(library_, "Ex_F_RTabelaPreco"));
    LibExit = reinterpret_cast<LibExitFunction>(dlsym(library_, "LibExit"));
    if (!DBSync || !Ex_F_RTabelaPreco || !LibExit) {
        dlclose(library_);
        throw std::runtime_error(
            QStringLiteral("%1 não é o módulo da Tabela de Preço: faltam as funções exportadas.")
                .arg(file)
                .toStdString());
    }
}

ModuleLibrary::~ModuleLibrary() { dlclose(library_); }

QString ModuleLibrary::defaultFile()
{
    const QString beside = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QLatin1Char('/')
        + QString::fromLatin1(kModuleName);
#ifdef TP_MODULE_BUILD_FILE
    if (!QFileInfo::exists(beside))
        return QStringLiteral(TP_MODULE_BUILD_FILE);
#endif
    return beside;
}
