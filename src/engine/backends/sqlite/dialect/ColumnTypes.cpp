#include "engine/backends/sqlite/dialect/ColumnTypes.h"

#include "engine/backends/sqlite/dialect/OracleDialect.h"
#include "engine/backends/sqlite/dialect/SelectBlocks.h"

#include <optional>

namespace db::sqlite::dialect {

namespace {

    QString nameOf(const Token& t)
    {
        return t.kind == TokenKind::QuotedName ? t.text.mid(1, t.text.size() - 2) : t.text.toUpper();
    }

    bool isName(const Node& n) { return (n.is(TokenKind::Word) && !isKeyword(n)) || n.is(TokenKind::QuotedName); }

    // Whether `n` can end an expression, so that a name after it is an alias.
    bool endsOperand(const Node& n)
    {
        return !n.isLeaf() || isName(n) || n.is(TokenKind::Number) || n.is(TokenKind::String)
            || n.is(TokenKind::Bind);
    }

    // One select-list item: the name of its column and its expression [begin, end), alias excluded.
    struct SelectItem {
        QString name;
        qsizetype begin = 0, end = 0;
    };

    SelectItem selectItem(const Nodes& level, qsizetype begin, qsizetype end)
    {
        SelectItem item { QString(), begin, end };
        if (end - begin >= 2 && isName(level[end - 1])) {
            const Node& before = level[end - 2];
            if (before.isWord("AS") || (!before.is(TokenKind::Dot) && endsOperand(before))) {
                item.name = nameOf(level[end - 1].tok);
                item.end = before.isWord("AS") ? end - 2 : end - 1;
                return item;
            }
        }
        const QStringList parts = columnReference(level, begin, end);
        if (!parts.isEmpty())
            item.name = parts.back();
        return item;
    }

    std::vector<SelectItem> selectItems(const Nodes& level, const SelectBlock& block)
    {
        std::vector<SelectItem> items;
        const qsizetype listEnd = block.from >= 0 ? block.from : block.end;
        qsizetype begin = block.listBegin;
        for (qsizetype k = block.listBegin; k <= listEnd; ++k) {
            if (k == listEnd || level[k].is(TokenKind::Comma)) {
                items.push_back(selectItem(level, begin, k));
                begin = k + 1;
            }
        }
        return items;
    }

    std::optional<SqlType> fromColumnType(
        const Nodes& level, const SelectBlock& block, const QStringList& parts, const SchemaTypes& schema);

    // The type of `column` of one FROM source; nullopt when the source has no such column.
    std::optional<SqlType> sourceColumnType(const FromSource& source, const QString& column, const SchemaTypes& schema)
    {
        if (!source.subquery) {
            const QString declared = schema.declaredType(source.schema, source.table, column);
            return declared.isEmpty() ? std::nullopt : std::optional(declaredSqlType(declared));
        }
        const Nodes& inner = source.subquery->kids;
        const std::vector<SelectBlock> blocks = selectBlocks(inner);
        if (blocks.size() != 1)
            return SqlType::Unknown;
        for (const SelectItem& item : selectItems(inner, blocks.front())) {
            const qsizetype size = item.end - item.begin;
            if (size >= 1 && inner[item.end - 1].isOperator("*")) {
                // * or q.*: the column may come from the sub-query's own FROM list.
                QStringList parts { column };
                if (size == 3 && isName(inner[item.begin]) && inner[item.begin + 1].is(TokenKind::Dot))
                    parts.prepend(nameOf(inner[item.begin].tok));
                else if (size != 1)
                    continue;
                if (const auto type = fromColumnType(inner, blocks.front(), parts, schema))
                    return type;
                continue;
            }
            if (item.name != column)
                continue;
            const QStringList reference = columnReference(inner, item.begin, item.end);
            if (reference.isEmpty())
                return SqlType::Unknown;
            return fromColumnType(inner, blocks.front(), reference, schema).value_or(SqlType::Unknown);
        }
        return std::nullopt;
    }

    std::optional<SqlType> fromColumnType(
        const Nodes& level, const SelectBlock& block, const QStringList& parts, const SchemaTypes& schema)
    {
        if (parts.size() == 3) {
            const QString declared = schema.declaredType(parts[0], parts[1], parts[2]);
            return declared.isEmpty() ? std::nullopt : std::optional(declaredSqlType(declared));
        }
        if (parts.isEmpty() || parts.size() > 3)
            return std::nullopt;
        std::optional<SqlType> found;
        for (const FromSource& source : fromSources(level, block)) {
            if (parts.size() == 2 && source.name != parts.front())
                continue;
            const std::optional<SqlType> type = sourceColumnType(source, parts.back(), schema);
            if (parts.size() == 2)
                return type;
            if (type) {
                if (found)
                    return SqlType::Unknown; // ambiguous: Oracle refuses it
                found = type;
            }
        }
        return found;
    }

} // namespace

SqlType declaredSqlType(const QString& declared)
{
    const QString t = declared.toUpper();
    if (t.isEmpty())
        return SqlType::Unknown;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")))
        return SqlType::Text;
    if (t.startsWith(QLatin1String("DATE")) || t.startsWith(QLatin1String("TIMESTAMP")))
        return SqlType::Date;
    if (t.contains(QLatin1String("NUM")) || t.contains(QLatin1String("INT")) || t.contains(QLatin1String("DEC"))
        || t.contains(QLatin1String("FLOAT")) || t.contains(QLatin1String("REAL"))
        || t.contains(QLatin1String("DOUBLE")))
        return SqlType::Number;
    return SqlType::Unknown;
}

QStringList columnReference(const Nodes& nodes, qsizetype begin, qsizetype end)
{
    if (end <= begin || (end - begin) % 2 == 0)
        return {};
    QStringList parts;
    for (qsizetype k = begin; k < end; ++k) {
        if ((k - begin) % 2 == 1) {
            if (!nodes[k].is(TokenKind::Dot))
                return {};
        } else if (isName(nodes[k])) {
            parts << nameOf(nodes[k].tok);
        } else {
            return {};
        }
    }
    return parts;
}

SqlType orderedColumnType(const Nodes& level, const QStringList& parts, const SchemaTypes& schema)
{
    const std::vector<SelectBlock> blocks = selectBlocks(level);
    if (blocks.size() != 1)
        return SqlType::Unknown;
    const SelectBlock& block = blocks.front();
    if (parts.size() == 1) {
        for (const SelectItem& item : selectItems(level, block)) {
            if (item.name != parts.front())
                continue;
            const QStringList reference = columnReference(level, item.begin, item.end);
            return reference.isEmpty() ? SqlType::Unknown
                                       : fromColumnType(level, block, reference, schema).value_or(SqlType::Unknown);
        }
    }
    return fromColumnType(level, block, parts, schema).value_or(SqlType::Unknown);
}

} // namespace db::sqlite::dialect
