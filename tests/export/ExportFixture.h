#pragma once
// The data set every export test writes: PRODUTO with CODIGO (integer), DESCRICAO (text),
// PRECO (float) and DATA (date), four rows in this order:
//   1  Parafuso           12.5   05/01/2024
//   2  Prego "A&B" <x>    -0.35  31/12/2023
//   (a row of nulls)
//   4  00123              1000   29/02/2024 10:30
// in a folder of its own for the files written, with Brazilian formats and scripted dialogs.

#include "common/QStringPrint.h"
#include "TestServer.h"
#include "core/FormatSettings.h"
#include "engine/Session.h"
#include "engine/TDatabase.h"
#include "engine/TQuery.h"
#include "ui/DialogScript.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>


namespace exporttest {

class ExportFixture : public ::testing::Test {
protected:
    ExportFixture()
    {
        core::formatSettings() = core::FormatSettings {};
        server.exec(QStringLiteral("korva_ven"),
            QStringLiteral("CREATE TABLE PRODUTO (CODIGO INTEGER, DESCRICAO VARCHAR2(40), PRECO NUMBER(12,2),"
                           " DATA DATE);"
                           "INSERT INTO PRODUTO VALUES (1, 'Parafuso', 12.5, '2024-01-05 00:00:00');"
                           "INSERT INTO PRODUTO VALUES (2, 'Prego \"A&B\" <x>', -0.35, '2023-12-31 00:00:00');"
                           "INSERT INTO PRODUTO VALUES (NULL, NULL, NULL, NULL);"
                           "INSERT INTO PRODUTO VALUES (4, '00123', 1000, '2024-02-29 10:30:00');"));
        database.setDatabaseName(QStringLiteral("Data_Base"));
        database.setParams(server.params());
        database.Open();
    }

    // An open query over `sql` (by default every column of PRODUTO in row order).
    std::unique_ptr<db::TQuery> open(
        const QString& sql = QStringLiteral("select CODIGO, DESCRICAO, PRECO, DATA from korva_ven.PRODUTO"))
    {
        auto q = std::make_unique<db::TQuery>(session);
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->setText(sql);
        q->Open();
        return q;
    }

    QString path(const QString& name) const { return files.filePath(name); }

    static void writeFile(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray readFile(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The names in the files folder, hidden ones included (a temporary file left behind shows).
    QStringList entries() const;

    TestServer server;
    db::Session session { QStringLiteral("export-test") };
    db::TDatabase database { session };
    QTemporaryDir files;
    ui::DialogScript dialogs;
};

inline QStringList ExportFixture::entries() const
{
    return QDir(files.path()).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot);
}

} // namespace exporttest
