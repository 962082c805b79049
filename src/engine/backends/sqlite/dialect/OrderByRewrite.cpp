#include "engine/backends/sqlite/dialect/ColumnTypes.h"
#include "engine/backends/sqlite/dialect/OracleDialect.h"
#include "engine/backends/sqlite/dialect/RewritePasses.h"
#include "engine/backends/sqlite/dialect/SelectBlocks.h"

namespace db::sqlite::dialect {

namespace {

    // Words that end an ORDER BY list on its level (window frames, row limits, locking).
    bool endsOrderBy(const Node& n)
    {
        return n.isWord("ROWS") || n.isWord("RANGE") || n.isWord("GROUPS") || n.isWord("FOR")
            || n.isWord("OFFSET") || n.isWord("FETCH") || n.isWord("LIMIT") || n.is(TokenKind::Semicolon);
    }

    // Where the sort key of an ORDER BY item ends: before [ASC|DESC] [NULLS FIRST|LAST].
    struct ItemParts {
        qsizetype keyEnd = 0;
        bool descending = false;
        bool hasNulls = false;
    };

    ItemParts itemParts(const Nodes& item)
    {
        ItemParts parts { qsizetype(item.size()) };
        qsizetype& end = parts.keyEnd;
        if (end >= 2 && item[end - 2].isWord("NULLS") && (item[end - 1].isWord("FIRST") || item[end - 1].isWord("LAST"))) {
            parts.hasNulls = true;
            end -= 2;
        }
        if (end >= 1 && (item[end - 1].isWord("ASC") || item[end - 1].isWord("DESC"))) {
            parts.descending = item[end - 1].isWord("DESC");
            --end;
        }
        return parts;
    }

    // Whether the sort key is a column the schema declares a number or a date. A collation only
    // decides between two texts, so such a key sorts the same without one, and an index on the
    // column can then give the order (SQLite matches an index to ORDER BY by collation).
    bool needsNoCollation(const OrderedColumns* columns, const Nodes& item, qsizetype keyEnd)
    {
        if (!columns)
            return false;
        const QStringList column = columnReference(item, 0, keyEnd);
        if (column.isEmpty())
            return false;
        const SqlType type = columns->typeOf(column);
        return type == SqlType::Number || type == SqlType::Date;
    }

    // expr [ASC|DESC] [NULLS FIRST|LAST] -> expr [COLLATE <linguistic>] [ASC|DESC] NULLS <Oracle's place>.
    void rewriteItem(Nodes& item, const ItemParts& parts, bool collate)
    {
        if (parts.keyEnd == 0)
            return;
        if (collate) {
            Nodes tail(item.begin() + parts.keyEnd, item.end());
            item.resize(parts.keyEnd);
            item.push_back(word(QStringLiteral("COLLATE")));
            item.push_back(word(QLatin1String(kLinguisticCollation)));
            item.insert(item.end(), tail.begin(), tail.end());
        }
        if (!parts.hasNulls) {
            // Oracle sorts NULL as the largest value: last going up, first going down.
            item.push_back(word(QStringLiteral("NULLS")));
            item.push_back(word(QLatin1String(parts.descending ? "FIRST" : "LAST")));
        }
    }

    void rewriteOrderByLevel(Nodes& level, const SchemaTypes* schema)
    {
        for (qsizetype i = 0; i + 1 < qsizetype(level.size()); ++i) {
            if (!level[i].isWord("ORDER") || !level[i + 1].isWord("BY"))
                continue;
            qsizetype begin = i + 2;
            if (begin < qsizetype(level.size()) && level[begin].isWord("SIBLINGS"))
                ++begin;
            qsizetype end = begin;
            while (end < qsizetype(level.size()) && !endsOrderBy(level[end]))
                ++end;
            std::vector<Nodes> items = splitAtCommas(Nodes(level.begin() + begin, level.begin() + end));
            const auto columns = schema ? std::make_unique<OrderedColumns>(level, *schema) : nullptr;
            for (Nodes& item : items) {
                const ItemParts parts = itemParts(item);
                rewriteItem(item, parts, !needsNoCollation(columns.get(), item, parts.keyEnd));
            }
            Nodes rewritten = joinWithCommas(std::move(items));
            const qsizetype count = rewritten.size();
            level.erase(level.begin() + begin, level.begin() + end);
            level.insert(level.begin() + begin, std::make_move_iterator(rewritten.begin()),
                std::make_move_iterator(rewritten.end()));
            i = begin + count - 1;
        }
    }

} // namespace

void rewriteOrderBy(Nodes& statement, const SchemaTypes* schema)
{
    forEachLevel(statement, [schema](Nodes& level) { rewriteOrderByLevel(level, schema); });
}

} // namespace db::sqlite::dialect
