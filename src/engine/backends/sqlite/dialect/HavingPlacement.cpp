// HAVING before GROUP BY, which Oracle takes, put after it, where SQLite wants it.
#include "engine/backends/sqlite/dialect/RewritePasses.h"
#include "engine/backends/sqlite/dialect/SelectBlocks.h"

#include <algorithm>

namespace db::sqlite::dialect {

namespace {

    void placeHavingLevel(Nodes& level)
    {
        // The clauses only trade places inside their block, so every block keeps its bounds.
        for (const SelectBlock& block : selectBlocks(level)) {
            const qsizetype having = findWord(level, "HAVING", std::max(block.from, block.listBegin));
            if (having < 0 || having >= block.end)
                continue;
            qsizetype group = having;
            do
                group = findWord(level, "GROUP", group + 1);
            while (group >= 0 && group + 1 < block.end && !level[group + 1].isWord("BY"));
            if (group < 0 || group + 1 >= block.end)
                continue; // no GROUP BY after the HAVING
            qsizetype groupEnd = group + 2;
            while (groupEnd < block.end && !isAnyWord(level[groupEnd], { "ORDER", "FOR" }))
                ++groupEnd;
            std::rotate(level.begin() + having, level.begin() + group, level.begin() + groupEnd);
        }
    }

} // namespace

void placeHavingAfterGroupBy(Nodes& statement) { forEachLevel(statement, placeHavingLevel); }

} // namespace db::sqlite::dialect
