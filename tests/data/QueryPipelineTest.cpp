// The report pipeline over a query walks the rows as the report engine expects: prior() from
// past the end stands on the last row again, so group footers see their group's last row.
#include "data/QueryPipeline.h"
#include "engine/Session.h"
#include "engine/TDatabase.h"
#include "engine/TQuery.h"
#include "TestServer.h"

#include <gtest/gtest.h>

namespace {

class QueryPipelineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.exec(QStringLiteral("korva_ven"),
            QStringLiteral("CREATE TABLE LINHA (CODIGO_LINHA VARCHAR2(5), DESCRICAO VARCHAR2(40));"
                           "INSERT INTO LINHA VALUES ('A', 'Arroz'), ('B', 'Feijão'), ('C', 'Milho');"));
        database.setDatabaseName(QStringLiteral("Data_Base"));
        database.setParams(server.params());
        database.Open();
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.setText(QStringLiteral("select codigo_linha, descricao from korva_ven.linha order by 1"));
        query.Open();
    }

    TestServer server;
    db::Session session { QStringLiteral("pipeline") };
    db::TDatabase database { session };
    db::TQuery query { session };
};

TEST_F(QueryPipelineTest, WalksRowsAndStepsBackFromPastTheEnd)
{
    data::QueryPipeline pipeline(query, QStringLiteral("Q_Linha"));
    const int descricao = pipeline.fieldIndex(QStringLiteral("Descricao"));
    ASSERT_EQ(descricao, 1);
    EXPECT_EQ(pipeline.fieldIndex(QStringLiteral("NAO_EXISTE")), -1);

    QStringList seen;
    for (pipeline.first(); !pipeline.eof(); pipeline.next())
        seen << pipeline.value(descricao).toString();
    EXPECT_EQ(seen, (QStringList { "Arroz", "Feijão", "Milho" }));

    pipeline.prior(); // back from past the end: the last row, not the one before it
    EXPECT_FALSE(pipeline.eof());
    EXPECT_EQ(pipeline.value(descricao).toString(), QStringLiteral("Milho"));
    pipeline.prior();
    EXPECT_EQ(pipeline.value(descricao).toString(), QStringLiteral("Feijão"));
}

TEST_F(QueryPipelineTest, EmptyOrClosedQueryIsAtEof)
{
    data::QueryPipeline pipeline(query, QStringLiteral("Q_Linha"));
    query.Close();
    EXPECT_TRUE(pipeline.eof());
    EXPECT_EQ(pipeline.fieldIndex(QStringLiteral("DESCRICAO")), -1);

    query.setText(QStringLiteral("select codigo_linha from korva_ven.linha where 1 = 0"));
    query.Open();
    pipeline.first();
    EXPECT_TRUE(pipeline.eof());
}

} // namespace
