// KORVA.PKG_ERRO: the text users see for a database error.

#include "engine/backends/sqlite/StoredCodeCatalog.h"
#include "hostdb/SqliteHandle.h"
#include "hostdb/storedcode/FunctionSupport.h"
#include "hostdb/storedcode/Routines.h"
#include "hostdb/storedcode/UserMessage.h"

#include <sqlite3.h>

namespace hostdb {

namespace {

    // The dotted package name is registered as is, as the SQL function's name.
    constexpr auto mensagemErroRoutine = "KORVA.PKG_ERRO.MENSAGEM_ERRO";

    // KORVA.PKG_ERRO.MENSAGEM_ERRO(raw): the raw error text cleaned by userMessage(), with the
    // Portuguese texts of KORVA.MENSAGEM_ERRO for known Oracle numbers. NULL for NULL or blank.
    void mensagemErro(sqlite3_context* context, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 1);
        // Every outcome, including a thrown error, is reported through the function context by
        // runGuarded.
        runGuarded(context, [&] {
            sqlite3* connection = sqlite3_context_db_handle(context);
            const QString message
                = userMessage(textArgument(argv[0]), [connection](int code) -> std::optional<QString> {
                      SqliteStatement query(connection,
                          QStringLiteral("SELECT MENSAGEM FROM KORVA.MENSAGEM_ERRO WHERE CODIGO_ERRO = ?1"));
                      query.bind(1, code);
                      if (!query.step())
                          return std::nullopt;
                      return query.textValue(0);
                  });
            // A null QString from userMessage becomes SQL NULL rather than an empty text.
            if (message.isNull()) {
                sqlite3_result_null(context);
                return;
            }
            const QByteArray utf8 = message.toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is
            // destroyed when the lambda returns.
            sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        });
    }

} // namespace

// Registers a one-argument function with no SQLITE_DIRECTONLY, declared in the catalog as
// VARCHAR2.
void addPkgErro(db::sqlite::StoredCodeCatalog& catalog)
{
    catalog.add({ mensagemErroRoutine, db::sqlite::StoredRoutine::Kind::Function, [](sqlite3* connection) {
                     sqlite3_create_function_v2(connection, mensagemErroRoutine, 1, SQLITE_UTF8, nullptr,
                         mensagemErro, nullptr, nullptr, nullptr);
                 },
        QStringLiteral("VARCHAR2") });
}

} // namespace hostdb
