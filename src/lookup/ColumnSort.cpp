#include "lookup/ColumnSort.h"

namespace lookup {

namespace {

    bool isWordChar(QChar c)
    {
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')
            || c == QLatin1Char('#');
    }

    // Index (from 0) of the first occurrence of `keyword` (lower case) as a top-level word of
    // `text`, -1 when none.
    qsizetype findKeyword(const QString& text, const QString& keyword)
    {
        int depth = 0;
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = text[i];
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                const qsizetype end = text.indexOf(c, i + 1);
                if (end < 0)
                    return -1;
                i = end; // a doubled quote reopens at once, which skips it the same way
            } else if (c == QLatin1Char('-') && text.mid(i, 2) == QLatin1String("--")) {
                const qsizetype end = text.indexOf(QLatin1Char('\n'), i);
                if (end < 0)
                    return -1;
                i = end;
            } else if (c == QLatin1Char('/') && text.mid(i, 2) == QLatin1String("/*")) {
                const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
                if (end < 0)
                    return -1;
                i = end + 1;
            } else if (c == QLatin1Char('(')) {
                ++depth;
            } else if (c == QLatin1Char(')')) {
                depth = std::max(0, depth - 1);
            } else if (depth == 0 && (i == 0 || !isWordChar(text[i - 1]))
                && text.mid(i, keyword.size()).toLower() == keyword
                && (i + keyword.size() >= n || !isWordChar(text[i + keyword.size()]))) {
                return i;
            }
        }
        return -1;
    }

    // S from index `from` up to, not including, index `to` (empty when the range is empty).
    QString piece(const QString& text, qsizetype from, qsizetype to)
    {
        from = std::clamp<qsizetype>(from, 0, text.size());
        to = std::clamp<qsizetype>(to, 0, text.size());
        return to > from ? text.mid(from, to - from) : QString();
    }

} // namespace

QString sortedStatement(const QString& statement, const QString& quotedColumn)
{
    const QString& s = statement;
    const qsizetype w = findKeyword(s, QStringLiteral("where"));
    const qsizetype o = findKeyword(s, QStringLiteral("order by"));
    const qsizetype end = s.size() - 2; // before the final line break

    QString base = s;
    QString filter;
    QString order;
    if (w >= 0) {
        // The keyword and the character after it are skipped.
        filter = piece(s, w + 6, o >= 0 ? o : end);
        base = s.left(w);
    }
    if (o >= 0) {
        order = piece(s, o + 9, end);
        if (w < 0)
            base = s.left(o);
    }

    QString result = base;
    if (!filter.trimmed().isEmpty())
        result += QStringLiteral(" where ") + filter.trimmed();

    const QString ascending = QStringLiteral(" ASC /* ORDER ASC */");
    const QString direction = s.contains(QStringLiteral(" order by ") + quotedColumn + ascending)
        ? QStringLiteral(" DESC /* ORDER DESC */")
        : ascending;
    if (order != quotedColumn)
        result += QStringLiteral(" order by ") + quotedColumn + direction;
    return result;
}

} // namespace lookup
