/*
 * Finds the role password. The environment variable wins even when it is set to an empty string;
 * otherwise the Database/RolePassword key of the settings file is used, and nullopt is returned
 * when that file does not exist.
 */
#include "hostdb/RolePassword.h"

#include "core/IniLines.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace hostdb {

QString roleSettingsFile()
{
    const QString configured = qEnvironmentVariable("TABELAPRECO_CONFIG");
    // An empty TABELAPRECO_CONFIG counts as unset and falls back to the default path.
    if (!configured.isEmpty())
        return configured;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("tabelapreco/tabelapreco.ini"));
}

std::optional<QString> rolePassword()
{
    if (qEnvironmentVariableIsSet("TABELAPRECO_ROLE_PASSWORD"))
        return qEnvironmentVariable("TABELAPRECO_ROLE_PASSWORD");
    const QString file = roleSettingsFile();
    if (!QFileInfo::exists(file))
        return std::nullopt;
    // Read raw: a password may hold any character QSettings would take as syntax.
    return core::IniLines::readFile(file).value(QStringLiteral("Database"), QStringLiteral("RolePassword"));
}

} // namespace hostdb
