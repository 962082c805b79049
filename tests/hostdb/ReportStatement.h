#pragma once
// The price-table window's report statement exactly as the window designs it (107 lines), and
// the ordering it appends for its "Ordenação" (0 code, 1 alphabetical) and "Quebra" (0 product
// line, 1 family/group) choices. The statement belongs to the window; the database tests and
// the benchmark run it against the host database.

#include <QStringList>

namespace hostdb::test {

const QStringList& reportStatementLines();
// The ordering pieces joined, as appended to the saved text; empty for other indexes.
QString reportOrdering(int ordenacao, int quebra);
// The lines plus the ordering as one further line.
QStringList reportStatement(int ordenacao, int quebra);

} // namespace hostdb::test
