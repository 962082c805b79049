// Oracle's operators on SQLite: precedence of ||, NUMBER division, date arithmetic and the
// implicit conversions of comparisons, decided from the types the text and the schema show.
#include "engine/EDatabaseError.h"
#include "engine/backends/sqlite/dialect/ColumnTypes.h"
#include "engine/backends/sqlite/dialect/OracleDialect.h"
#include "engine/backends/sqlite/dialect/RewritePasses.h"
#include "engine/backends/sqlite/dialect/SelectBlocks.h"

#include <QHash>
#include <QSet>
#include <optional>

namespace db::sqlite::dialect {

namespace {

    // SQLite takes at most 127 arguments; longer || chains nest ora_concat calls.
    constexpr qsizetype kMaxConcatArgs = 100;

    // A table, or a sub-query of a FROM list with the columns it returns.
    struct TableRef {
        QString schema, table;
        bool derived = false;
        std::vector<ItemType> columns; // of a sub-query
    };

    // The tables and sub-queries one level of the statement can name: alias (or table name) -> source.
    using Scope = QHash<QString, TableRef>;

    // What the expression pass learns of one level: the type of the expression it starts with,
    // of its first CASE result the statement shows, and its items (a call's arguments, or the
    // columns of a query).
    struct LevelTypes {
        SqlType first = SqlType::Unknown;
        SqlType result = SqlType::Unknown;
        std::vector<ItemType> items;
    };

    // The first of the arguments from `from` on whose type the statement shows.
    SqlType firstKnown(const std::vector<ItemType>& args, size_t from)
    {
        for (size_t i = from; i < args.size(); ++i) {
            if (isKnown(args[i].type))
                return args[i].type;
        }
        return SqlType::Unknown;
    }

    SqlType functionType(const QString& lowerName, const std::vector<ItemType>& args)
    {
        static const QHash<QString, SqlType> types = [] {
            QHash<QString, SqlType> t;
            for (const char* n : { "to_number", "length", "instr", "count", "sum", "avg", "abs", "mod", "remainder",
                     "months_between", "sign", "floor", "ceil", "power", "sqrt", "exp", "ln", "log", "stddev",
                     "variance", "ora_to_number", "ora_div", "ora_mul", "ora_decode_number" })
                t.insert(QLatin1String(n), SqlType::Number);
            for (const char* n : { "to_char", "substr", "upper", "lower", "trim", "ltrim", "rtrim", "lpad", "rpad",
                     "replace", "concat", "ora_concat", "initcap", "chr", "ora_user", "ora_decode_text" })
                t.insert(QLatin1String(n), SqlType::Text);
            for (const char* n : { "to_date", "ora_sysdate", "add_months", "last_day", "next_day" })
                t.insert(QLatin1String(n), SqlType::Date);
            return t;
        }();
        const auto found = types.constFind(lowerName);
        if (found != types.cend())
            return *found;
        const SqlType first = args.empty() ? SqlType::Unknown : args.front().type;
        // Of numbers and of dates: the first argument's type; TRUNC(x, 'MM') of an x the statement
        // does not show is a date, ROUND(x, 2) a number.
        if (lowerName == QLatin1String("trunc") || lowerName == QLatin1String("round")) {
            if (isKnown(first) || first == SqlType::Parameter)
                return first;
            const SqlType unit = args.size() > 1 ? args[1].type : SqlType::Unknown;
            return unit == SqlType::Text ? SqlType::Date : unit == SqlType::Number ? SqlType::Number : SqlType::Unknown;
        }
        if (lowerName == QLatin1String("min") || lowerName == QLatin1String("max"))
            return first == SqlType::Null ? SqlType::Unknown : first;
        // The first argument's type (a parameter's is the one bound), else the first one the
        // statement shows: NVL(x, 0) is a number.
        if (lowerName == QLatin1String("nvl") || lowerName == QLatin1String("coalesce")
            || lowerName == QLatin1String("greatest") || lowerName == QLatin1String("least"))
            return isKnown(first) || first == SqlType::Parameter ? first : firstKnown(args, 1);
        // NVL2(x, a, b) has the type of a, else of b.
        if (lowerName == QLatin1String("nvl2")) {
            const SqlType second = args.size() > 1 ? args[1].type : SqlType::Unknown;
            return isKnown(second) || second == SqlType::Parameter ? second : firstKnown(args, 2);
        }
        return SqlType::Unknown;
    }

    // A factor or a chain as emitted: its nodes and what is known about it.
    struct Operand {
        Nodes nodes;
        SqlType type = SqlType::Unknown;
        QString parameter; // the bind variable a lone factor is, or passes through
        bool concat = false; // an ora_concat call this pass made, still open for arguments
        int concatArgs = 0;
    };

    // SQLite's + - * / differ from Oracle's on every kind of operand (integer division, text
    // read as 0, binary noise, dates), so each becomes a call of the Oracle operator.
    Operand callOf(const char* function, Nodes a, Nodes b, SqlType type)
    {
        takeLead(a);
        takeLead(b);
        Operand out;
        out.nodes = call(QLatin1String(function), arguments(std::move(a), std::move(b)), QString());
        out.type = type;
        return out;
    }

    // Wraps an operand in a conversion to `type`: ora_to_number(x), to_date(x).
    void convert(Operand& o, SqlType type)
    {
        const QString lead = takeLead(o.nodes);
        Nodes converted = call(
            QLatin1String(type == SqlType::Number ? "ora_to_number" : "to_date"), arguments(std::move(o.nodes)), lead);
        o.nodes = std::move(converted);
        o.type = type;
    }

    // Oracle's implicit conversion between two compared operands: text (or a parameter) meeting
    // a number becomes a number, text meeting a date becomes a date. With `assignment`, only the
    // value (right) may change.
    void reconcile(Operand& left, Operand& right, bool assignment = false)
    {
        const auto wants = [](const Operand& from, const Operand& to) -> SqlType {
            const bool convertible = from.type == SqlType::Text || from.type == SqlType::Parameter;
            if (to.type == SqlType::Number && convertible)
                return SqlType::Number;
            if (to.type == SqlType::Date && convertible)
                return SqlType::Date;
            return SqlType::Unknown;
        };
        if (const SqlType t = wants(right, left); t != SqlType::Unknown) {
            convert(right, t);
            return;
        }
        if (assignment)
            return;
        // A text column compared with a number is converted itself, as Oracle does.
        if (left.type == SqlType::Text && right.type == SqlType::Number)
            convert(left, SqlType::Number);
        // A parameter compared with text must hold text: Oracle would convert the text side to
        // a number for a bound number, which the translation cannot know of in advance.
        if (left.type == SqlType::Text && right.type == SqlType::Parameter) {
            const QString lead = takeLead(right.nodes);
            // Named as its tokens spell it (its quotes doubled inside the literal), so neither the
            // statement's layout nor its comments change the translation.
            const QString name = spell(right.nodes).replace(QLatin1Char('\''), QLatin1String("''"));
            right.nodes = call(QStringLiteral("ora_text_bind"),
                arguments(std::move(right.nodes), Nodes { leaf(TokenKind::String, QLatin1Char('\'') + name + QLatin1Char('\'')) }),
                lead);
            right.type = SqlType::Text;
        }
    }

    class LevelRewriter {
    public:
        LevelRewriter(Nodes& level, const std::vector<Scope>& scopes, const SchemaTypes* schema)
            : level_(level)
            , scopes_(scopes)
            , schema_(schema)
        {
        }

        // Rewrites the level; returns what it learnt of the level's types (for its group).
        LevelTypes run()
        {
            Nodes out;
            out.reserve(level_.size());
            findItems();
            const qsizetype setAt = findWord(level_, "SET");
            const qsizetype whereAt = setAt >= 0 ? findWord(level_, "WHERE", setAt) : -1;
            qsizetype i = 0;
            while (i < size()) {
                const qsizetype start = i;
                std::optional<Operand> left = chain(i, &i);
                if (!left) {
                    out.push_back(std::move(level_[i++]));
                    continue;
                }
                if (start == 0)
                    types_.first = left->type;
                noteItem(start, i, *left, out);
                // UPDATE ... SET col = value: only the value converts.
                const bool assignment = setAt >= 0 && start > setAt && (whereAt < 0 || start < whereAt)
                    && !out.empty() && (out.back().isWord("SET") || out.back().is(TokenKind::Comma));
                if (i < size() && isComparison(level_[i])) {
                    qsizetype rightEnd = -1;
                    std::optional<Operand> right = chain(i + 1, &rightEnd);
                    if (right) {
                        if (assignment) {
                            reconcile(*left, *right, true);
                        } else {
                            reconcileBoth(*left, *right);
                            padLiterals(*left, *right);
                        }
                        append(out, std::move(left->nodes));
                        out.push_back(std::move(level_[i]));
                        append(out, std::move(right->nodes));
                        i = rightEnd;
                        continue;
                    }
                }
                qsizetype k = i;
                if (k < size() && level_[k].isWord("NOT"))
                    ++k;
                if (k + 1 < size() && level_[k].isWord("IN") && level_[k + 1].kind == Node::Kind::Paren
                    && !level_[k + 1].isSubquery()) {
                    reconcileList(*left, level_[k + 1]);
                } else if (k < size() && level_[k].isWord("BETWEEN")) {
                    qsizetype lowEnd = -1, highEnd = -1;
                    std::optional<Operand> low = chain(k + 1, &lowEnd);
                    std::optional<Operand> high;
                    if (low && lowEnd < size() && level_[lowEnd].isWord("AND"))
                        high = chain(lowEnd + 1, &highEnd);
                    if (high) {
                        reconcileBoth(*left, *low);
                        reconcileBoth(*left, *high);
                        append(out, std::move(left->nodes));
                        for (qsizetype n = i; n <= k; ++n)
                            out.push_back(std::move(level_[n]));
                        append(out, std::move(low->nodes));
                        out.push_back(std::move(level_[lowEnd]));
                        append(out, std::move(high->nodes));
                        i = highEnd;
                        continue;
                    }
                    // Not a form the parser follows: left as written.
                    append(out, std::move(left->nodes));
                    for (qsizetype n = i; n <= k; ++n)
                        out.push_back(std::move(level_[n]));
                    i = k + 1;
                    if (low) {
                        append(out, std::move(low->nodes));
                        i = lowEnd;
                    }
                    continue;
                }
                append(out, std::move(left->nodes));
            }
            level_ = std::move(out);
            if (blocks_ == 0) {
                for (Item& item : items_)
                    types_.items.push_back(std::move(item.type));
            } else {
                std::vector<std::vector<ItemType>> perBlock(blocks_);
                for (Item& item : items_)
                    perBlock[item.block].push_back(std::move(item.type));
                types_.items = queryColumns(level_, perBlock, schema_);
            }
            return std::move(types_);
        }

    private:
        // A comma-separated item of the level (of a select list on a query level).
        struct Item {
            qsizetype begin, end;
            size_t block;
            ItemType type;
        };

        qsizetype size() const { return qsizetype(level_.size()); }

        // The items of the level as written, before any is rewritten: the select lists of its
        // SELECT blocks, else everything between commas.
        void findItems()
        {
            const auto split = [this](qsizetype begin, qsizetype end, size_t block) {
                qsizetype from = begin;
                for (qsizetype k = begin; k <= end; ++k) {
                    if (k == end || level_[k].is(TokenKind::Comma)) {
                        items_.push_back({ from, k, block, {} });
                        from = k + 1;
                    }
                }
            };
            const std::vector<SelectBlock> blocks = selectBlocks(level_);
            blocks_ = blocks.size();
            for (size_t b = 0; b < blocks.size(); ++b) {
                split(blocks[b].listBegin, blocks[b].from >= 0 ? blocks[b].from : blocks[b].end, b);
            }
            if (blocks.empty() && !level_.empty())
                split(0, size(), 0);
        }

        // Whether the expression ending at `end` is all of the item ending at `itemEnd`, but for
        // a column alias ([AS] name) on a select list.
        bool endsItem(qsizetype end, qsizetype itemEnd) const
        {
            if (end == itemEnd)
                return true;
            if (blocks_ == 0)
                return false;
            const auto isAlias = [this](qsizetype k) {
                return (level_[k].is(TokenKind::Word) && !isKeyword(level_[k])) || level_[k].is(TokenKind::QuotedName);
            };
            return (end + 1 == itemEnd && isAlias(end))
                || (end + 2 == itemEnd && level_[end].isWord("AS") && isAlias(end + 1));
        }

        // Records the type of an expression [begin, end) that is a whole item, or a CASE result.
        void noteItem(qsizetype begin, qsizetype end, const Operand& o, const Nodes& out)
        {
            if (!isKnown(types_.result) && !out.empty() && (out.back().isWord("THEN") || out.back().isWord("ELSE")))
                types_.result = o.type;
            while (nextItem_ < items_.size() && items_[nextItem_].begin < begin)
                ++nextItem_;
            if (nextItem_ == items_.size() || items_[nextItem_].begin != begin || !endsItem(end, items_[nextItem_].end))
                return;
            items_[nextItem_].type.type = o.type;
            items_[nextItem_].type.parameter = o.parameter;
        }

        static void append(Nodes& to, Nodes&& from)
        {
            to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
        }

        static void reconcileBoth(Operand& a, Operand& b)
        {
            reconcile(a, b);
            reconcile(b, a);
        }

        // Two text literals compare blank-padded, as Oracle compares CHAR values: 'a ' = 'a'.
        // Each is compared without its trailing blanks (an all-blank one keeps one: ' ' = '  '),
        // through substr(literal, 1, n), so the literal itself stays as written.
        static void padLiterals(Operand& a, Operand& b)
        {
            const auto isLiteral = [](const Operand& o) {
                return o.nodes.size() == 1 && o.nodes.front().is(TokenKind::String);
            };
            if (!isLiteral(a) || !isLiteral(b))
                return;
            for (Operand* o : { &a, &b }) {
                // Characters, as substr counts them (not UTF-16 units).
                const QList<uint> text
                    = o->nodes.front().tok.text.mid(1).chopped(1).replace(QLatin1String("''"), QLatin1String("'")).toUcs4();
                qsizetype kept = text.size();
                while (kept > 1 && text[kept - 1] == ' ')
                    --kept;
                if (kept == text.size())
                    continue;
                const QString lead = takeLead(o->nodes);
                o->nodes = call(QStringLiteral("substr"),
                    arguments(std::move(o->nodes), Nodes { leaf(TokenKind::Number, QStringLiteral("1")) },
                        Nodes { leaf(TokenKind::Number, QString::number(kept)) }),
                    lead);
            }
        }

        // x [NOT] IN (a, b, ...): each value reconciled with x; x itself converts when a text
        // meets numbers.
        void reconcileList(Operand& x, Node& list)
        {
            std::vector<Nodes> items = splitAtCommas(std::move(list.kids));
            for (Nodes& item : items) {
                Operand value = single(std::move(item));
                reconcileBoth(x, value);
                item = std::move(value.nodes);
            }
            list.kids = joinWithCommas(std::move(items));
        }

        // A list item of IN: typed when it is one literal or parameter.
        Operand single(Nodes item)
        {
            Operand o;
            if (item.size() == 1)
                o = factorOperand(item, 0, 1);
            o.nodes = std::move(item);
            return o;
        }

        // The additive chain starting at `at` (Oracle: + - || left to right over * / over
        // unary signs), emitted with Oracle's meaning; nullopt when no expression starts there.
        std::optional<Operand> chain(qsizetype at, qsizetype* end)
        {
            qsizetype k = at;
            std::optional<Operand> cur = term(k, &k);
            if (!cur)
                return std::nullopt;
            int calls = 0;
            while (k < size() && isAdditive(level_[k])) {
                qsizetype next = -1;
                std::optional<Operand> right = term(k + 1, &next);
                if (!right)
                    break;
                const QString op = level_[k].tok.text;
                k = next;
                if (++calls > kMaxOperatorsInExpression)
                    throw EDatabaseError(QStringLiteral(
                        "ORA-00900: invalid SQL statement (more than %1 operators in one expression)")
                                             .arg(kMaxOperatorsInExpression));
                cur = combine(std::move(*cur), op, std::move(*right));
            }
            *end = k;
            return cur;
        }

        static bool isAdditive(const Node& n)
        {
            return n.isOperator("+") || n.isOperator("-") || n.isOperator("||");
        }

        static bool isNumeric(SqlType t) { return t == SqlType::Number || t == SqlType::Null; }

        Operand combine(Operand left, const QString& op, Operand right)
        {
            if (op == QLatin1String("||")) {
                takeLead(right.nodes);
                if (left.concat && left.concatArgs < kMaxConcatArgs) {
                    ++left.concatArgs;
                    Nodes& args = left.nodes.back().kids;
                    args.push_back(leaf(TokenKind::Comma, QStringLiteral(","), QString()));
                    right.nodes.front().tok.lead = QStringLiteral(" ");
                    append(args, std::move(right.nodes));
                    return left;
                }
                const QString lead = takeLead(left.nodes);
                Operand out;
                if (!right.nodes.empty())
                    right.nodes.front().tok.lead = QStringLiteral(" ");
                out.nodes = call(QStringLiteral("ora_concat"), arguments(std::move(left.nodes), std::move(right.nodes)), lead);
                out.type = SqlType::Text;
                out.concat = true;
                out.concatArgs = 2;
                return out;
            }
            // Text in + and - is a number to Oracle, even when it looks like a date.
            for (Operand* o : { &left, &right }) {
                if (o->type == SqlType::Text)
                    convert(*o, SqlType::Number);
            }
            const bool plus = op == QLatin1String("+");
            SqlType type = isNumeric(left.type) && isNumeric(right.type) ? SqlType::Number : SqlType::Unknown;
            if (plus && (left.type == SqlType::Date || right.type == SqlType::Date))
                type = SqlType::Date;
            else if (!plus && left.type == SqlType::Date)
                type = right.type == SqlType::Date ? SqlType::Number
                    : isNumeric(right.type)        ? SqlType::Date
                                                   : SqlType::Unknown;
            const QString lead = takeLead(left.nodes);
            Operand out = callOf(plus ? "ora_add" : "ora_sub", std::move(left.nodes), std::move(right.nodes), type);
            out.nodes.front().tok.lead = lead;
            return out;
        }

        // factor { (* | /) factor }
        std::optional<Operand> term(qsizetype at, qsizetype* end)
        {
            qsizetype k = -1;
            std::optional<Operand> cur = factor(at, &k);
            if (!cur)
                return std::nullopt;
            while (k < size() && (level_[k].isOperator("*") || level_[k].isOperator("/"))) {
                qsizetype next = -1;
                std::optional<Operand> right = factor(k + 1, &next);
                if (!right)
                    break;
                const bool divide = level_[k].isOperator("/");
                const QString lead = takeLead(cur->nodes);
                Operand out = callOf(
                    divide ? "ora_div" : "ora_mul", std::move(cur->nodes), std::move(right->nodes), SqlType::Number);
                out.nodes.front().tok.lead = lead;
                cur = std::move(out);
                k = next;
            }
            *end = k;
            return cur;
        }

        // Unary signs, then a primary.
        std::optional<Operand> factor(qsizetype at, qsizetype* end)
        {
            qsizetype k = at;
            while (k < size() && (level_[k].isOperator("-") || level_[k].isOperator("+")))
                ++k;
            const qsizetype primaryEnd = primary(k);
            if (primaryEnd < 0)
                return std::nullopt;
            Operand o = factorOperand(level_, k, primaryEnd);
            if (k > at && !isNumeric(o.type))
                o.type = SqlType::Unknown;
            o.nodes.reserve(primaryEnd - at);
            for (qsizetype n = at; n < primaryEnd; ++n)
                o.nodes.push_back(std::move(level_[n]));
            *end = primaryEnd;
            return o;
        }

        // The type of the primary nodes[begin, end) (nodes are not taken).
        Operand factorOperand(const Nodes& nodes, qsizetype begin, qsizetype end) const
        {
            Operand o;
            const Node& n = nodes[begin];
            if (!n.isLeaf()) {
                // A scalar sub-query has the type of its one column; a CASE of its results.
                if (n.isSubquery())
                    o.type = n.items.size() == 1 ? n.items.front().type : SqlType::Unknown;
                else
                    o.type = n.type;
                return o;
            }
            switch (n.tok.kind) {
            case TokenKind::String:
                o.type = SqlType::Text;
                return o;
            case TokenKind::Number:
                o.type = SqlType::Number;
                return o;
            case TokenKind::Bind:
                o.type = SqlType::Parameter;
                o.parameter = n.tok.text.mid(1);
                return o;
            default:
                break;
            }
            if (n.isWord("NULL") && end == begin + 1) {
                o.type = SqlType::Null;
                return o;
            }
            const Node& last = nodes[end - 1];
            if (last.kind == Node::Kind::Paren && end - begin == 2) {
                if (n.is(TokenKind::Word))
                    o.type = functionType(n.tok.text.toLower(), last.items);
                else if (n.is(TokenKind::QuotedName))
                    o.type = n.type; // a stored function, typed by the catalogue
                return o;
            }
            // [schema.]table.column or column, with an optional (+)
            QStringList parts;
            for (qsizetype k = begin; k < end; ++k) {
                if (nodes[k].is(TokenKind::Word))
                    parts << nodes[k].tok.text.toUpper();
                else if (nodes[k].is(TokenKind::QuotedName))
                    parts << nodes[k].tok.text.mid(1, nodes[k].tok.text.size() - 2);
                else if (!nodes[k].is(TokenKind::Dot) && !nodes[k].is(TokenKind::OuterJoin))
                    return o;
            }
            const ItemType column = columnType(parts);
            o.type = column.type;
            o.parameter = column.parameter;
            return o;
        }

        // The column `column` of one source; nullopt when it has none of that name.
        std::optional<ItemType> sourceColumn(const TableRef& source, const QString& column) const
        {
            if (source.derived) {
                for (const ItemType& c : source.columns) {
                    if (c.name == column)
                        return c;
                }
                return std::nullopt;
            }
            const QString declared = schema_ ? schema_->declaredType(source.schema, source.table, column) : QString();
            if (declared.isEmpty())
                return std::nullopt;
            return ItemType { column, declaredSqlType(declared), {} };
        }

        ItemType columnType(const QStringList& parts) const
        {
            if (parts.isEmpty() || parts.size() > 3)
                return {};
            const QString& column = parts.back();
            if (parts.size() == 3)
                return { column, schema_ ? declaredSqlType(schema_->declaredType(parts[0], parts[1], column)) : SqlType::Unknown, {} };
            for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
                if (parts.size() == 2) {
                    const auto found = scope->constFind(parts[0]);
                    if (found != scope->cend())
                        return sourceColumn(*found, column).value_or(ItemType {});
                    continue;
                }
                std::optional<ItemType> match;
                int matches = 0;
                for (const TableRef& t : *scope) {
                    if (std::optional<ItemType> c = sourceColumn(t, column))
                        match = std::move(c), ++matches;
                }
                if (matches == 1)
                    return *match;
                if (matches > 1)
                    return {};
            }
            return {};
        }

        // End of the primary starting at `at`, or -1: a literal, a parameter, a group, or a
        // dotted name with an optional call and (+).
        qsizetype primary(qsizetype at) const
        {
            if (at >= size())
                return -1;
            const Node& n = level_[at];
            if (n.kind != Node::Kind::Leaf)
                return at + 1;
            switch (n.tok.kind) {
            case TokenKind::String:
            case TokenKind::Number:
            case TokenKind::Bind:
                return at + 1;
            case TokenKind::Word:
                if (isKeyword(n))
                    return -1;
                [[fallthrough]];
            case TokenKind::QuotedName: {
                qsizetype k = at + 1;
                while (k + 1 < size() && level_[k].is(TokenKind::Dot)
                    && (level_[k + 1].is(TokenKind::Word) || level_[k + 1].is(TokenKind::QuotedName)))
                    k += 2;
                if (k < size() && level_[k].kind == Node::Kind::Paren)
                    ++k;
                if (k < size() && level_[k].is(TokenKind::OuterJoin))
                    ++k;
                return k;
            }
            default:
                return -1;
            }
        }

        Nodes& level_;
        const std::vector<Scope>& scopes_;
        const SchemaTypes* schema_;
        LevelTypes types_;
        std::vector<Item> items_;
        size_t blocks_ = 0; // SELECT blocks of the level
        size_t nextItem_ = 0;
    };

    // The tables the FROM lists (and DML targets) of one level name.
    Scope scopeOf(const Nodes& level)
    {
        Scope scope;
        for (const SelectBlock& b : selectBlocks(level)) {
            for (const FromSource& source : fromSources(level, b)) {
                if (!source.subquery)
                    scope.insert(source.name, { source.schema, source.table });
            }
        }
        const auto addTarget = [&scope, &level](qsizetype at) {
            // [schema.]table [alias]
            if (at >= qsizetype(level.size()) || !level[at].is(TokenKind::Word) || isKeyword(level[at]))
                return;
            TableRef ref;
            qsizetype k = at;
            ref.table = level[k].tok.text.toUpper();
            if (k + 2 < qsizetype(level.size()) && level[k + 1].is(TokenKind::Dot) && level[k + 2].is(TokenKind::Word)) {
                ref.schema = ref.table;
                ref.table = level[k + 2].tok.text.toUpper();
                k += 2;
            }
            ++k;
            if (k < qsizetype(level.size()) && level[k].isWord("AS"))
                ++k;
            QString name = ref.table;
            if (k < qsizetype(level.size()) && level[k].is(TokenKind::Word) && !isKeyword(level[k]))
                name = level[k].tok.text.toUpper();
            scope.insert(name, ref);
        };
        if (!level.empty() && (level.front().isWord("UPDATE") || level.front().isWord("DELETE")))
            addTarget(level.size() > 1 && level[1].isWord("FROM") ? 2 : 1);
        if (!level.empty() && level.front().isWord("INSERT") && level.size() > 2 && level[1].isWord("INTO"))
            addTarget(2);
        return scope;
    }

    // The sub-queries of the FROM lists of one level, each with the columns it returns.
    Scope subqueriesOf(const Nodes& level)
    {
        Scope scope;
        for (const SelectBlock& b : selectBlocks(level)) {
            for (const FromSource& source : fromSources(level, b)) {
                if (source.subquery && !source.name.isEmpty())
                    scope.insert(source.name, { {}, {}, true, source.subquery->items });
            }
        }
        return scope;
    }

    LevelTypes rewriteTree(Nodes& level, std::vector<Scope>& scopes, const SchemaTypes* schema)
    {
        Scope scope = scopeOf(level);
        bool pushed = !scope.isEmpty();
        if (pushed)
            scopes.push_back(std::move(scope));
        for (Node& n : level) {
            if (n.isLeaf())
                continue;
            LevelTypes inner = rewriteTree(n.kids, scopes, schema);
            n.type = n.kind == Node::Kind::Case ? inner.result : inner.first;
            n.items = std::move(inner.items);
        }
        // The sub-queries' columns are known once they are rewritten.
        Scope subqueries = subqueriesOf(level);
        if (!subqueries.isEmpty()) {
            if (!pushed)
                scopes.emplace_back();
            pushed = true;
            scopes.back().insert(subqueries);
        }
        LevelTypes types = LevelRewriter(level, scopes, schema).run();
        if (pushed)
            scopes.pop_back();
        return types;
    }

} // namespace

std::vector<ItemType> rewriteExpressions(Nodes& statement, const SchemaTypes* schema)
{
    std::vector<Scope> scopes;
    LevelTypes types = rewriteTree(statement, scopes, schema);
    return selectBlocks(statement).empty() ? std::vector<ItemType>() : std::move(types.items);
}

} // namespace db::sqlite::dialect
