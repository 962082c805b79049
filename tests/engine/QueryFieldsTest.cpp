// Fields: names without regard to case, data types from declarations and from the statement
// (from the values only where the statement shows none), and the typed reads of each.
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

// Field types come from the statement, never from the first row: each column below starts with
// a value that once decided its type (a 0, a NULL, a decimal, a text that looks like a date) and
// goes on with decimals. The field has the type Oracle would describe, and every value comes out
// as it is stored.
class FirstRowTest : public QueryFieldsTest {
protected:
    void SetUp() override
    {
        QueryFieldsTest::SetUp();
        server.exec(QStringLiteral("korva_ven"),
            QStringLiteral(
                "CREATE TABLE MEDIDA (K INTEGER, ZERO NUMBER, VAZIO NUMBER, DECIMAL NUMBER(12,2),"
                " TEXTO VARCHAR2(30), DIA DATE);"
                "INSERT INTO MEDIDA VALUES (1, 0, NULL, 0.5, '2024-01-05 10:11:12', '2024-01-05 00:00:00');"
                "INSERT INTO MEDIDA VALUES (2, 12.15, 12.15, 12.15, '12.15', '2024-02-29 00:00:00');"
                "INSERT INTO MEDIDA VALUES (3, 27.87, 27.87, 27.87, '27.87', NULL);"
                // A view's expression columns show no type to the statement that reads them.
                "CREATE VIEW V_MEDIDA AS SELECT K, coalesce(ZERO, 0) AS X, VAZIO * 1 AS Y, TEXTO FROM MEDIDA;"));
    }
};

TEST_F(FirstRowTest, TheStatementGivesTheTypeAndEveryValueSurvives)
{
    using V = std::vector<QVariant>;
    const QVariant null;
    const QDateTime jan5(QDate(2024, 1, 5), QTime(0, 0));
    const QDateTime mar1(QDate(2024, 3, 1), QTime(0, 0));
    struct Case {
        const char* column; // read FROM KORVA_VEN.MEDIDA, or as written when it holds FROM
        FieldType type;
        V values; // rows in K order; doubles for Float fields
    } cases[] = {
        // A 0 first.
        { "NVL(ZERO, 0)", FieldType::Float, { 0.0, 12.15, 27.87 } },
        { "ZERO * 1", FieldType::Float, { 0.0, 12.15, 27.87 } },
        { "ZERO + 0", FieldType::Float, { 0.0, 12.15, 27.87 } },
        { "DECODE(K, 1, ZERO, ZERO)", FieldType::Float, { 0.0, 12.15, 27.87 } },
        { "CASE WHEN K > 0 THEN ZERO END", FieldType::Float, { 0.0, 12.15, 27.87 } },
        { "GREATEST(ZERO, 0)", FieldType::Float, { 0.0, 12.15, 27.87 } },
        { "ROUND(ZERO, 2)", FieldType::Float, { 0.0, 12.15, 27.87 } },
        { "NVL((SELECT M.ZERO FROM KORVA_VEN.MEDIDA M WHERE M.K = MEDIDA.K), 0)", FieldType::Float,
            { 0.0, 12.15, 27.87 } },
        { "K * 0.5", FieldType::Float, { 0.5, 1.0, 1.5 } },
        // A NULL first.
        { "VAZIO + 0", FieldType::Float, { null, 12.15, 27.87 } },
        { "NVL2(VAZIO, VAZIO, NULL)", FieldType::Float, { null, 12.15, 27.87 } },
        { "COALESCE(VAZIO, ZERO)", FieldType::Float, { 0.0, 12.15, 27.87 } },
        { "CASE WHEN K = 1 THEN NULL ELSE VAZIO END", FieldType::Float, { null, 12.15, 27.87 } },
        // A NULL argument first: the type of the first argument that shows one.
        { "NVL(NULL, 0)", FieldType::Float, { 0.0, 0.0, 0.0 } },
        { "COALESCE(NULL, 0)", FieldType::Float, { 0.0, 0.0, 0.0 } },
        { "GREATEST(NULL, 0)", FieldType::Float, { null, null, null } },
        { "LEAST(NULL, ZERO)", FieldType::Float, { null, null, null } },
        { "ABS(VAZIO)", FieldType::Float, { null, 12.15, 27.87 } },
        // A decimal first.
        { "NVL(DECIMAL, 0)", FieldType::Float, { 0.5, 12.15, 27.87 } },
        { "DECIMAL * 1", FieldType::Float, { 0.5, 12.15, 27.87 } },
        // A text that looks like a date first, then texts of decimals: text stays text.
        { "TEXTO || ''", FieldType::String, { "2024-01-05 10:11:12", "12.15", "27.87" } },
        { "TRIM(TEXTO)", FieldType::String, { "2024-01-05 10:11:12", "12.15", "27.87" } },
        { "TO_CHAR(K)", FieldType::String, { "1", "2", "3" } },
        // Dates.
        { "DIA + 1", FieldType::DateTime, { jan5.addDays(1), mar1, null } },
        { "ADD_MONTHS(DIA, 0)", FieldType::DateTime, { jan5, mar1.addDays(-1), null } },
        { "TRUNC(DIA, 'MM')", FieldType::DateTime,
            { QDateTime(QDate(2024, 1, 1), QTime(0, 0)), QDateTime(QDate(2024, 2, 1), QTime(0, 0)), null } },
        // A bind variable's column has the bound type: a number is NUMBER.
        { ":VALOR", FieldType::Float, { 2.0, 2.0, 2.0 } },
        // What the statement does not show follows the values: a view's expression widens from
        // integer to float, a NULL-first one takes the type of its first value; a bare NULL is text.
        { "SELECT X FROM KORVA_VEN.V_MEDIDA ORDER BY K", FieldType::Float, { 0.0, 12.15, 27.87 } },
        { "SELECT Y FROM KORVA_VEN.V_MEDIDA ORDER BY K", FieldType::Float, { null, 12.15, 27.87 } },
        { "SELECT TEXTO FROM KORVA_VEN.V_MEDIDA ORDER BY K", FieldType::String,
            { "2024-01-05 10:11:12", "12.15", "27.87" } },
        { "NULL", FieldType::String, { null, null, null } },
    };
    for (const Case& c : cases) {
        const QString column = QString::fromLatin1(c.column);
        SCOPED_TRACE(column.toStdString());
        auto q = query(column.contains(QLatin1String("FROM KORVA_VEN.V_"))
                ? column
                : QStringLiteral("SELECT %1 AS C FROM KORVA_VEN.MEDIDA ORDER BY K").arg(column));
        if (q->Params().FindParam(QStringLiteral("VALOR")))
            q->ParamByName(QStringLiteral("VALOR")).setAsInteger(2);
        q->Open();
        ASSERT_EQ(q->RecordCount(), int(c.values.size()));
        EXPECT_EQ(q->Fields(0).DataType(), c.type);
        for (int row = 0; row < int(c.values.size()); ++row) {
            const QVariant value = q->value(row, 0);
            const QVariant& expected = c.values[size_t(row)];
            EXPECT_EQ(value, expected) << "row " << row << ": " << value.toString().toStdString();
            if (!expected.isNull())
                EXPECT_EQ(value.typeId(), expected.typeId()) << "row " << row;
        }
    }
}

TEST_F(FirstRowTest, AFieldThatFollowsItsValuesIsExactWhileItIsRead)
{
    // The first row is current before the decimals are read: it reads as it is stored, and a
    // later decimal is never rounded to the integer the first value suggested.
    auto q = open(QStringLiteral("SELECT X FROM KORVA_VEN.V_MEDIDA ORDER BY K"));
    EXPECT_EQ(q->Fields(0).Value(), QVariant(qint64(0)));
    q->Next();
    EXPECT_EQ(q->Fields(0).DataType(), FieldType::Float);
    EXPECT_EQ(q->Fields(0).Value(), QVariant(12.15));
    EXPECT_EQ(q->Fields(0).AsString(), QStringLiteral("12,15"));
}

TEST_F(FirstRowTest, AnIntegerColumnHoldingAFractionReadsAsStored)
{
    server.exec(QStringLiteral("korva_ven"), QStringLiteral("INSERT INTO PRECO (CODIGO, QTD) VALUES (5, 2.5)"));
    auto q = open(QStringLiteral("SELECT QTD FROM KORVA_VEN.PRECO WHERE CODIGO = 5"));
    EXPECT_EQ(q->Fields(0).DataType(), FieldType::Integer);
    EXPECT_EQ(q->Fields(0).Value(), QVariant(2.5));
    EXPECT_DOUBLE_EQ(q->Fields(0).AsFloat(), 2.5);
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
