#include "DemoLocation.h"

#include "hostdb/DemoData.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString defaultDatabaseDirectory()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("tabelapreco/demo"));
}

void ensureDatabase(const QString& directory, QTextStream& messages)
{
    const QFileInfo info(directory);
    if (info.exists() && !(info.isDir() && QDir(directory).isEmpty()))
        return;
    const hostdb::DemoSummary summary = hostdb::createDemoDatabase(directory);
    messages << QStringLiteral("Banco de demonstração criado em %1 (%2 empresas, %3 itens de preço).")
                    .arg(QDir(directory).absolutePath())
                    .arg(summary.companies)
                    .arg(summary.priceItems)
             << Qt::endl;
}
