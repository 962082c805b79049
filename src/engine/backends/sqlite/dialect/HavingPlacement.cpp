// HAVING before GROUP BY, which Oracle takes, put after it, where SQLite wants it.
#include "engine/backends/sqlite/dialect/RewritePasses.h"
#include "engine/backends/sqlite/dialect/SelectBlocks.h"

#include <algorithm>

namespace db::sqlite::dialect {

namespace {

    // Index of the first leaf word of `words` in [from, end) on this level, or `end`.
    qsizetype findAnyWord(const Nodes& level, std::initializer_list<const char*> words, qsizetype from, qsizetype end)
    {
        for (qsizetype k = from; k < end; ++k) {
            if (std::any_of(words.begin(), words.end(), [&](const char* w) { return level[k].isWord(w); }))
                return k;
        }
        return end;
    }

    void placeHavingLevel(Nodes& level)
    {
        // The clauses only trade places inside their block, so every block keeps its bounds.
        for (const SelectBlock& block : selectBlocks(level)) {
            const qsizetype start = std::max(block.from, block.listBegin);
            const qsizetype having = findAnyWord(level, { "HAVING" }, start, block.end);
            qsizetype group = having;
            while ((group = findAnyWord(level, { "GROUP" }, group + 1, block.end)) < block.end) {
                if (group + 1 < block.end && level[group + 1].isWord("BY"))
                    break;
            }
            if (having == block.end || group >= block.end)
                continue; // no HAVING, or none before a GROUP BY
            const qsizetype groupEnd = findAnyWord(level, { "ORDER", "FOR" }, group + 2, block.end);
            std::rotate(level.begin() + having, level.begin() + group, level.begin() + groupEnd);
        }
    }

} // namespace

void placeHavingAfterGroupBy(Nodes& statement) { forEachLevel(statement, placeHavingLevel); }

} // namespace db::sqlite::dialect
