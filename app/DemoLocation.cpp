#include "DemoLocation.h"

#include "hostdb/DemoData.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <stdexcept>

QString defaultDatabaseDirectory()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("tabelapreco/demo"));
}

QString resolveDatabase(const QString& directory, bool demo, QTextStream& messages)
{
    const QString folder = QDir(directory.isEmpty() ? defaultDatabaseDirectory() : directory).absolutePath();
    const QFileInfo info(folder);
    const bool holdsNothing = !info.exists() || (info.isDir() && QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    if (!holdsNothing)
        return folder;
    if (!directory.isEmpty() && !demo)
        throw std::runtime_error(
            QStringLiteral("A pasta do banco de dados %1 %2. Use --demo para criar nela um banco de "
                           "demonstração.")
                .arg(folder, info.exists() ? QStringLiteral("está vazia") : QStringLiteral("não existe"))
                .toStdString());
    const hostdb::DemoSummary summary = hostdb::createDemoDatabase(folder);
    messages << QStringLiteral("Banco de demonstração criado em %1 (%2 empresas, %3 itens de preço).")
                    .arg(folder)
                    .arg(summary.companies)
                    .arg(summary.priceItems)
             << Qt::endl;
    return folder;
}
