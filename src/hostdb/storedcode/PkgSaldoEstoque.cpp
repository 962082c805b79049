// KORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_ESTOQUE_ATUAL as an eponymous-only virtual table:
//   SELECT PESO FROM "KORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_ESTOQUE_ATUAL"(company, warehouse, material,
//   date)
// gives one row: the material's stock weight in the company's warehouse at the end of the
// given day, from the movements in KORVA_MAT.MOVIMENTO_ESTOQUE ('E' adds, 'S' subtracts;
// 0 without movements). Any NULL argument gives no row.

#include "engine/backends/sqlite/StoredCodeCatalog.h"
#include "hostdb/SqliteHandle.h"
#include "hostdb/storedcode/FunctionSupport.h"
#include "hostdb/storedcode/Routines.h"

#include <QDate>
#include <sqlite3.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace hostdb {

namespace {

    constexpr auto saldoEstoqueRoutine = "KORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_ESTOQUE_ATUAL";
    constexpr int pesoColumn = 0;
    constexpr int argumentCount = 4; // hidden columns 1..4: company, warehouse, material, date

    // The balances already computed, by their arguments, while the movements stay as they were:
    // a statement asks for the same material's balance once for every price table it reads, as
    // Oracle answers a repeated scalar sub-query from its cache. Used only inside a transaction
    // that reads the stock schema (its data cannot change under it then), and emptied whenever
    // that data changed since (by another connection: the file's data version; by this one:
    // its count of changed rows) or the cache grows past its bound.
    class BalanceCache {
    public:
        std::optional<double> find(sqlite3* connection, sqlite3_value** arguments)
        {
            if (!current(connection))
                return std::nullopt;
            const auto found = balances_.find(keyOf(arguments));
            return found == balances_.end() ? std::nullopt : std::optional<double>(found->second);
        }

        void store(sqlite3* connection, sqlite3_value** arguments, double peso)
        {
            if (!current(connection))
                return;
            if (balances_.size() >= maxBalances)
                balances_.clear();
            balances_.emplace(keyOf(arguments), peso);
        }

    private:
        static constexpr const char* stockSchema = "KORVA_MAT";
        static constexpr size_t maxBalances = 1 << 18;

        // The arguments' types and values, as bytes.
        static std::string keyOf(sqlite3_value** arguments)
        {
            std::string key;
            for (int i = 0; i < argumentCount; ++i) {
                const int type = sqlite3_value_type(arguments[i]);
                key += char(type);
                if (type == SQLITE_INTEGER) {
                    const sqlite3_int64 value = sqlite3_value_int64(arguments[i]);
                    key.append(reinterpret_cast<const char*>(&value), sizeof value);
                } else if (type == SQLITE_FLOAT) {
                    const double value = sqlite3_value_double(arguments[i]);
                    key.append(reinterpret_cast<const char*>(&value), sizeof value);
                } else {
                    const int bytes = sqlite3_value_bytes(arguments[i]);
                    key.append(reinterpret_cast<const char*>(&bytes), sizeof bytes);
                    key.append(static_cast<const char*>(sqlite3_value_blob(arguments[i])), size_t(bytes));
                }
            }
            return key;
        }

        // Whether the cache may be used now, after emptying it if the data changed.
        bool current(sqlite3* connection)
        {
            unsigned int version = 0;
            if (sqlite3_txn_state(connection, stockSchema) == SQLITE_TXN_NONE
                || sqlite3_file_control(connection, stockSchema, SQLITE_FCNTL_DATA_VERSION, &version) != SQLITE_OK)
                return false;
            const sqlite3_int64 changes = sqlite3_total_changes64(connection);
            if (version != version_ || changes != changes_) {
                balances_.clear();
                version_ = version;
                changes_ = changes;
            }
            return true;
        }

        std::unordered_map<std::string, double> balances_;
        unsigned int version_ = 0;
        sqlite3_int64 changes_ = -1;
    };

    // One per connection; holds the balance statement, prepared on first use and finalized at
    // xDisconnect (which SQLite runs before it checks for open statements at close).
    struct SaldoTable {
        sqlite3_vtab base {};
        sqlite3* connection = nullptr;
        std::unique_ptr<SqliteStatement> balance;
        BalanceCache cache;
    };

    struct SaldoCursor {
        sqlite3_vtab_cursor base {};
        bool eof = true;
        double peso = 0;
        sqlite3_value* arguments[argumentCount] = {};

        void setArguments(sqlite3_value** values)
        {
            for (int i = 0; i < argumentCount; ++i) {
                sqlite3_value_free(arguments[i]);
                arguments[i] = sqlite3_value_dup(values[i]);
            }
        }
        ~SaldoCursor()
        {
            for (sqlite3_value* value : arguments)
                sqlite3_value_free(value);
        }
    };

    int saldoConnect(sqlite3* connection, void*, int, const char* const*, sqlite3_vtab** table, char**)
    {
        const int rc = sqlite3_declare_vtab(connection,
            "CREATE TABLE x(PESO NUMBER, CODIGO_EMPRESA HIDDEN, CODIGO_ALMOXARIFADO HIDDEN, "
            "CODIGO_MATERIAL HIDDEN, DATA HIDDEN)");
        if (rc != SQLITE_OK)
            return rc;
        auto* saldo = new SaldoTable;
        saldo->connection = connection;
        *table = &saldo->base;
        return SQLITE_OK;
    }

    int saldoDisconnect(sqlite3_vtab* table)
    {
        delete reinterpret_cast<SaldoTable*>(table);
        return SQLITE_OK;
    }

    // Every argument must be given by an equality the caller can evaluate first; otherwise the
    // plan is refused, so the planner evaluates the arguments' tables first.
    int saldoBestIndex(sqlite3_vtab*, sqlite3_index_info* info)
    {
        int usable[argumentCount] = { -1, -1, -1, -1 };
        for (int i = 0; i < info->nConstraint; ++i) {
            const auto& constraint = info->aConstraint[i];
            const int argument = constraint.iColumn - 1;
            if (argument < 0 || argument >= argumentCount || constraint.op != SQLITE_INDEX_CONSTRAINT_EQ)
                continue;
            if (!constraint.usable)
                return SQLITE_CONSTRAINT;
            usable[argument] = i;
        }
        for (int argument = 0; argument < argumentCount; ++argument) {
            if (usable[argument] < 0)
                return SQLITE_CONSTRAINT;
            info->aConstraintUsage[usable[argument]].argvIndex = argument + 1;
            info->aConstraintUsage[usable[argument]].omit = 1;
        }
        info->estimatedCost = 10;
        info->estimatedRows = 1;
        info->idxFlags = SQLITE_INDEX_SCAN_UNIQUE;
        return SQLITE_OK;
    }

    int saldoOpen(sqlite3_vtab*, sqlite3_vtab_cursor** cursor)
    {
        *cursor = &(new SaldoCursor)->base;
        return SQLITE_OK;
    }

    int saldoClose(sqlite3_vtab_cursor* cursor)
    {
        delete reinterpret_cast<SaldoCursor*>(cursor);
        return SQLITE_OK;
    }

    // The first moment after the day of `value` (a database date text, or a day count since
    // 1899-12-30), as a database date text; nullopt when the value is not a date. Works on the
    // calendar date alone: no time zone is involved.
    std::optional<QString> endOfDay(sqlite3_value* value)
    {
        QDate day;
        switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            day = QDate(1899, 12, 30).addDays(qint64(std::floor(sqlite3_value_double(value))));
            break;
        case SQLITE_TEXT: {
            const QString text = textArgument(value);
            if (text.size() == 10 || (text.size() == 19 && text[10] == QLatin1Char(' ')))
                day = QDate::fromString(text.left(10), Qt::ISODate);
            break;
        }
        default:
            break;
        }
        if (!day.isValid())
            return std::nullopt;
        return day.addDays(1).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    }

    int saldoFilter(sqlite3_vtab_cursor* cursorBase, int, const char*, int argc, sqlite3_value** argv)
    {
        auto* cursor = reinterpret_cast<SaldoCursor*>(cursorBase);
        auto* table = reinterpret_cast<SaldoTable*>(cursorBase->pVtab);
        cursor->eof = true;
        if (argc != argumentCount)
            return SQLITE_ERROR;
        cursor->setArguments(argv);
        for (int i = 0; i < argc; ++i) {
            if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
                return SQLITE_OK;
        }
        if (const std::optional<double> peso = table->cache.find(table->connection, argv)) {
            cursor->peso = *peso;
            cursor->eof = false;
            return SQLITE_OK;
        }
        const std::optional<QString> limit = endOfDay(argv[3]);
        if (!limit) {
            table->base.zErrMsg = sqlite3_mprintf("ORA-01861: literal does not match format string");
            return SQLITE_ERROR;
        }
        try {
            if (!table->balance) {
                table->balance = std::make_unique<SqliteStatement>(table->connection,
                    QStringLiteral("SELECT TOTAL(CASE TIPO_MOVIMENTO WHEN 'E' THEN PESO ELSE -PESO END) "
                                   "FROM KORVA_MAT.MOVIMENTO_ESTOQUE "
                                   "WHERE CODIGO_MATERIAL = ?1 AND CODIGO_EMPRESA = ?2 "
                                   "AND CODIGO_ALMOXARIFADO = ?3 AND DATA_MOVIMENTO < ?4"));
            }
            SqliteStatement& balance = *table->balance;
            sqlite3_bind_value(balance.handle(), 1, argv[2]);
            sqlite3_bind_value(balance.handle(), 2, argv[0]);
            sqlite3_bind_value(balance.handle(), 3, argv[1]);
            balance.bind(4, *limit);
            balance.step();
            // Weights carry three decimals; rounding removes the binary residue of the sum.
            cursor->peso = std::round(balance.doubleValue(0) * 1000.0) / 1000.0;
            balance.reset();
            table->cache.store(table->connection, argv, cursor->peso);
        } catch (const std::exception& error) {
            sqlite3_free(table->base.zErrMsg);
            table->base.zErrMsg = sqlite3_mprintf("%s", error.what());
            return SQLITE_ERROR;
        }
        cursor->eof = false;
        return SQLITE_OK;
    }

    int saldoNext(sqlite3_vtab_cursor* cursor)
    {
        reinterpret_cast<SaldoCursor*>(cursor)->eof = true;
        return SQLITE_OK;
    }

    int saldoEof(sqlite3_vtab_cursor* cursor) { return reinterpret_cast<SaldoCursor*>(cursor)->eof; }

    int saldoColumn(sqlite3_vtab_cursor* cursor, sqlite3_context* context, int column)
    {
        const auto* saldo = reinterpret_cast<SaldoCursor*>(cursor);
        if (column == pesoColumn)
            sqlite3_result_double(context, saldo->peso);
        else
            sqlite3_result_value(context, saldo->arguments[column - 1]);
        return SQLITE_OK;
    }

    int saldoRowid(sqlite3_vtab_cursor*, sqlite3_int64* rowid)
    {
        *rowid = 1;
        return SQLITE_OK;
    }

    const sqlite3_module saldoModule = {
        0, // iVersion
        nullptr, // xCreate: eponymous only
        saldoConnect,
        saldoBestIndex,
        saldoDisconnect,
        nullptr, // xDestroy
        saldoOpen,
        saldoClose,
        saldoFilter,
        saldoNext,
        saldoEof,
        saldoColumn,
        saldoRowid,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };

} // namespace

void addPkgSaldoEstoque(db::sqlite::StoredCodeCatalog& catalog)
{
    catalog.add({ saldoEstoqueRoutine, db::sqlite::StoredRoutine::Kind::TableFunction, [](sqlite3* connection) {
                     sqlite3_create_module_v2(connection, saldoEstoqueRoutine, &saldoModule, nullptr, nullptr);
                 } });
}

} // namespace hostdb
