// Fields: names without regard to case, data types from declarations and from values, and the
// typed reads of each.
#include "QueryFixture.h"

#include "core/DateTime.h"
#include "engine/EDatabaseError.h"

#include <QDateTime>

using db::EDatabaseError;
using db::FieldType;

namespace {

class QueryFieldsTest : public QueryFixture { };

TEST_F(QueryFieldsTest, DeclaredTypesReadAsTheOracleDriverGivesThem)
{
    auto q = open(QStringLiteral("SELECT * FROM KORVA_VEN.PRECO"));
    const std::pair<const char*, FieldType> expected[] = {
        { "CODIGO", FieldType::Float }, // NUMBER(10) is a float field, integers disabled
        { "DESCRICAO", FieldType::String },
        { "VALOR", FieldType::Float },
        { "VALIDADE", FieldType::DateTime },
        { "QTD", FieldType::Integer },
        { "FOTO", FieldType::Blob },
    };
    ASSERT_EQ(q->FieldCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(q->Fields(i).FieldName(), QString::fromLatin1(expected[i].first));
        EXPECT_EQ(q->Fields(i).DataType(), expected[i].second) << expected[i].first;
    }
}

TEST_F(QueryFieldsTest, ExpressionTypesComeFromTheFirstRow)
{
    auto q = open(QStringLiteral("SELECT 1 AS I, 1.5 AS F, 'abc' AS S, '2024-01-05 10:11:12' AS D,"
                                 " '2024-01-05' AS S2, NULL AS N FROM DUAL"));
    // Only the full "YYYY-MM-DD HH:MM:SS" text is a date; a NULL gives no hint and reads as text.
    const FieldType expected[] = { FieldType::Integer, FieldType::Float, FieldType::String,
        FieldType::DateTime, FieldType::String, FieldType::String };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(q->Fields(i).DataType(), expected[i]) << i;
}

TEST_F(QueryFieldsTest, FieldsByNameIgnoreCase)
{
    auto q = open(QStringLiteral("SELECT CODIGO, DESCRICAO AS \"Descrição\" FROM KORVA_VEN.PRECO"));
    EXPECT_EQ(&q->FieldByName(QStringLiteral("codigo")), &q->Fields(0));
    EXPECT_EQ(q->FindField(QStringLiteral("descrição")), &q->Fields(1));
    EXPECT_EQ(q->FindField(QStringLiteral("VALOR")), nullptr);
    try {
        q->FieldByName(QStringLiteral("VALOR"));
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Field 'VALOR' not found"));
    }
    EXPECT_EQ(q->FieldNames(), QStringList({ QStringLiteral("CODIGO"), QStringLiteral("Descrição") }));
}

TEST_F(QueryFieldsTest, TypedReadsOfARow)
{
    auto q = open(QStringLiteral("SELECT * FROM KORVA_VEN.PRECO ORDER BY CODIGO"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("VALOR")).AsString(), QStringLiteral("12,5"));
    EXPECT_DOUBLE_EQ(q->FieldByName(QStringLiteral("VALOR")).AsFloat(), 12.5);
    EXPECT_EQ(q->FieldByName(QStringLiteral("VALOR")).AsInteger(), 12); // 12.5 rounds to even
    EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO")).AsString(), QStringLiteral("1"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO")).Value(), QVariant(1.0));
    EXPECT_EQ(q->FieldByName(QStringLiteral("QTD")).Value(), QVariant(qint64(10)));
    EXPECT_EQ(q->FieldByName(QStringLiteral("DESCRICAO")).Value(), QVariant(QStringLiteral("Parafuso")));
    EXPECT_EQ(q->FieldByName(QStringLiteral("FOTO")).AsBlob(), QByteArray("\x01\x02", 2));

    const db::TField& validade = q->FieldByName(QStringLiteral("VALIDADE"));
    EXPECT_DOUBLE_EQ(validade.AsDateTime(), *core::parseDatabaseDate(QStringLiteral("2024-01-05 10:11:12")));
    EXPECT_EQ(validade.AsString(), QStringLiteral("05/01/2024 10:11:12"));
    EXPECT_EQ(validade.Value(), QVariant(QDateTime(QDate(2024, 1, 5), QTime(10, 11, 12))));

    q->Next();
    EXPECT_EQ(q->FieldByName(QStringLiteral("VALOR")).AsString(), QStringLiteral("0,1"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("VALIDADE")).AsString(), QStringLiteral("01/02/2024"));

    q->Next(); // row 3: NULLs
    const db::TField& valor = q->FieldByName(QStringLiteral("VALOR"));
    EXPECT_TRUE(valor.IsNull());
    EXPECT_EQ(valor.AsString(), QString());
    EXPECT_DOUBLE_EQ(valor.AsFloat(), 0);
    EXPECT_FALSE(valor.Value().isValid());
    EXPECT_TRUE(q->FieldByName(QStringLiteral("VALIDADE")).IsNull());
}

TEST_F(QueryFieldsTest, FloatTextFollowsTheProcessDecimalSeparator)
{
    core::formatSettings().decimalSeparator = QLatin1Char('.');
    auto q = open(QStringLiteral("SELECT VALOR FROM KORVA_VEN.PRECO WHERE CODIGO = 1"));
    EXPECT_EQ(q->Fields(0).AsString(), QStringLiteral("12.5"));
}

TEST_F(QueryFieldsTest, TextThatIsNoNumberIsAnErrorWhenReadAsOne)
{
    auto q = open(QStringLiteral("SELECT DESCRICAO FROM KORVA_VEN.PRECO WHERE CODIGO = 1"));
    EXPECT_THROW(q->Fields(0).AsFloat(), EDatabaseError);
    EXPECT_THROW(q->Fields(0).AsDateTime(), EDatabaseError);
}

} // namespace
