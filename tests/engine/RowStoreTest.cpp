// The compact row store of a query: every value a backend or an edit hands it reads back
// exactly (type and value), whether a whole row is read or one column is picked out of it,
// across block boundaries and after a row is replaced.
#include "engine/detail/RowStore.h"

#include <QString>
#include <bit>
#include <gtest/gtest.h>
#include <limits>

using db::detail::RowStore;
using Row = RowStore::Row;

namespace {

void expectSame(const QVariant& actual, const QVariant& expected, const QString& where)
{
    EXPECT_EQ(actual.typeId(), expected.typeId()) << where.toStdString();
    EXPECT_EQ(actual.isNull(), expected.isNull()) << where.toStdString();
    if (expected.typeId() == QMetaType::Double) // -0.0 == 0.0: compare the bits
        EXPECT_EQ(std::bit_cast<quint64>(actual.toDouble()), std::bit_cast<quint64>(expected.toDouble()))
            << where.toStdString();
    EXPECT_EQ(actual, expected) << where.toStdString();
}

// Every value kind with the edges of its encoding: varint byte boundaries, signs, extremes,
// multi-byte UTF-8, embedded NULs, a text longer than a first block.
Row edgeValues()
{
    Row row;
    for (qint64 n :
        { qint64(0), qint64(-1), qint64(1), qint64(63), qint64(-64), qint64(64), qint64(-65), qint64(8191),
            qint64(8192), std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min() })
        row.emplace_back(n);
    for (double d : { 0.0, -0.0, 12.5, 0.1, -2.75, 1e300, -4.9e-324 })
        row.emplace_back(d);
    row.emplace_back(QVariant());
    row.emplace_back(QStringLiteral(""));
    row.emplace_back(QStringLiteral("Parafuso"));
    row.emplace_back(QStringLiteral("Ação 5% € 日本 \U0001F600"));
    row.emplace_back(QStringView(u"a\0b", 3).toString());
    row.emplace_back(QString(9000, QChar(0x00e7))); // 18000 bytes of UTF-8
    row.emplace_back(QByteArray("\x00\x80\xff\x01", 4));
    row.emplace_back(QByteArray(300, '\x7f'));
    row.emplace_back(QVariant());
    return row;
}

void expectRow(const RowStore& store, int index, const Row& expected)
{
    Row read;
    store.read(index, read);
    ASSERT_EQ(read.size(), expected.size());
    for (size_t c = 0; c < expected.size(); ++c) {
        const QString where = QStringLiteral("row %1 column %2").arg(index).arg(c);
        expectSame(read[c], expected[c], where);
        expectSame(store.value(index, static_cast<int>(c)), expected[c], where);
    }
}

} // namespace

TEST(RowStoreTest, EveryValueKindReadsBackExactly)
{
    const Row row = edgeValues();
    RowStore store;
    store.clear(static_cast<int>(row.size()));
    store.append(row);
    store.append(row);
    ASSERT_EQ(store.size(), 2);
    expectRow(store, 0, row);
    expectRow(store, 1, row);
}

TEST(RowStoreTest, EmptyBlobReadsAsNullBytesAsFromTheDatabase)
{
    RowStore store;
    store.clear(1);
    store.append({ QVariant(QByteArray("")) });
    const QVariant value = store.value(0, 0);
    EXPECT_EQ(value.typeId(), QMetaType::QByteArray);
    EXPECT_TRUE(value.toByteArray().isNull());
}

// Thousands of rows of differing lengths fill many blocks; one row larger than any block
// gets a block of its own. Each row still reads back as written.
TEST(RowStoreTest, RowsSpanningManyBlocksStayIntact)
{
    auto rowFor = [](int i) {
        return Row { QVariant(qint64(i) * 1000003), QVariant(i * 0.25),
            QVariant(QString(i % 97, QChar(u'a' + i % 26))),
            i % 5 == 0 ? QVariant() : QVariant(QByteArray(i % 300, char(i))),
            i == 7000 ? QVariant(QString(2'000'000, QChar(u'z'))) : QVariant(QStringLiteral("fim")) };
    };
    RowStore store;
    store.clear(5);
    for (int i = 0; i < 20000; ++i)
        store.append(rowFor(i));
    ASSERT_EQ(store.size(), 20000);
    for (int i = 0; i < 20000; ++i) {
        Row read;
        store.read(i, read);
        ASSERT_EQ(read, rowFor(i)) << "row " << i;
    }
}

TEST(RowStoreTest, ReplacedRowReadsNewValuesAndNeighboursKeepTheirs)
{
    const Row first { QVariant(qint64(1)), QVariant(QStringLiteral("Parafuso")), QVariant(12.5) };
    const Row second { QVariant(qint64(2)), QVariant(QStringLiteral("Porca")), QVariant() };
    const Row third { QVariant(qint64(3)), QVariant(QStringLiteral("Arruela")), QVariant(7.0) };
    const Row edited { QVariant(), QVariant(QString(500, QChar(u'p'))), QVariant(qint64(-9)) };
    RowStore store;
    store.clear(3);
    store.append(first);
    store.append(second);
    store.append(third);
    EXPECT_EQ(store.value(1, 0), QVariant(qint64(2)));
    store.replace(1, edited);
    expectRow(store, 0, first);
    expectRow(store, 2, third);
    expectRow(store, 1, edited);
    store.value(1, 0); // a single read of the row's first column, then the row changes
    store.replace(1, second);
    expectRow(store, 1, second);
}

TEST(RowStoreTest, ClearEmptiesForANewColumnCount)
{
    RowStore store;
    store.clear(1);
    store.append({ QVariant(qint64(5)) });
    store.clear(2);
    EXPECT_TRUE(store.empty());
    store.append({ QVariant(QStringLiteral("a")), QVariant(qint64(6)) });
    expectRow(store, 0, { QVariant(QStringLiteral("a")), QVariant(qint64(6)) });
}
