#include "hostdb/RolePassword.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace hostdb {

QString roleSettingsFile()
{
    const QString configured = qEnvironmentVariable("TABELAPRECO_CONFIG");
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
    const QSettings settings(file, QSettings::IniFormat);
    const QVariant value = settings.value(QStringLiteral("Database/RolePassword"));
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

} // namespace hostdb
