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

    // expr [ASC|DESC] [NULLS FIRST|LAST] -> expr COLLATE <linguistic> [ASC|DESC] NULLS <Oracle's place>.
    // A collation only decides between two texts, so numbers and dates sort as before.
    void rewriteItem(Nodes& item)
    {
        qsizetype end = item.size();
        bool hasNulls = false;
        if (end >= 2 && item[end - 2].isWord("NULLS") && (item[end - 1].isWord("FIRST") || item[end - 1].isWord("LAST"))) {
            hasNulls = true;
            end -= 2;
        }
        bool descending = false;
        if (end >= 1 && (item[end - 1].isWord("ASC") || item[end - 1].isWord("DESC"))) {
            descending = item[end - 1].isWord("DESC");
            --end;
        }
        if (end == 0)
            return;
        Nodes tail(item.begin() + end, item.end());
        item.resize(end);
        item.push_back(word(QStringLiteral("COLLATE")));
        item.push_back(word(QLatin1String(kLinguisticCollation)));
        item.insert(item.end(), tail.begin(), tail.end());
        if (!hasNulls) {
            // Oracle sorts NULL as the largest value: last going up, first going down.
            item.push_back(word(QStringLiteral("NULLS")));
            item.push_back(word(QLatin1String(descending ? "FIRST" : "LAST")));
        }
    }

    void rewriteLevel(Nodes& level)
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
            std::vector<Nodes> items = splitAtCommas(Nodes(
                std::make_move_iterator(level.begin() + begin), std::make_move_iterator(level.begin() + end)));
            for (Nodes& item : items)
                rewriteItem(item);
            Nodes rewritten = joinWithCommas(std::move(items));
            const qsizetype count = rewritten.size();
            level.erase(level.begin() + begin, level.begin() + end);
            level.insert(level.begin() + begin, std::make_move_iterator(rewritten.begin()),
                std::make_move_iterator(rewritten.end()));
            i = begin + count - 1;
        }
    }

} // namespace

void rewriteOrderBy(Nodes& statement) { forEachLevel(statement, rewriteLevel); }

} // namespace db::sqlite::dialect
