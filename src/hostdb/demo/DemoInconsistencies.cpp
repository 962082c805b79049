// Accounting inconsistencies waiting to be recorded for two users' sessions, as the host's
// accounting leaves them when it fails; one error text is longer than the 250 characters a
// grid shows.

#include "hostdb/SqliteHandle.h"
#include "hostdb/demo/DemoContext.h"

namespace hostdb::demo {

void writeInconsistencies(DemoContext& context)
{
    // Holds one pending row: the user, the company, the day of the month, the key, the document
    // kind, the document and the error text.
    struct Pending {
        const char* user;
        int company;
        int day;
        int chave;
        const char* especie;
        const char* documento;
        const char* erro;
    };
    // There are five rows: four for adminUser, spread over companies 1 and 2, and one for
    // regionalUser. The fourth row carries the long error text.
    static const Pending rows[] = {
        { adminUser, 1, 3, 51230, "Nota Fiscal de Saída", "NF 000123/1",
            "Conta contábil não informada para a natureza de operação 5102." },
        { adminUser, 1, 3, 51231, "Duplicata a Receber", "DR 000123-1/3",
            "Histórico padrão 45 inexistente." },
        { adminUser, 1, 1, 51102, "Nota Fiscal de Entrada", "NF 004567/2",
            "Centro de custo obrigatório para a conta 3.1.02.004 (Despesas com Frete)." },
        { adminUser, 2, 2, 7710, "Baixa de Título", "BX 2024/0456",
            "Lançamento sem contrapartida: o valor de débito (R$ 12.345,67) difere do valor de crédito "
            "(R$ 12.340,00) na integração do módulo financeiro com a contabilidade. Verifique os parâmetros "
            "de "
            "integração da empresa, as contas de juros e descontos obtidos e o cadastro do portador antes de "
            "reprocessar a contabilização do período." },
        { regionalUser, 1, 4, 51240, "Nota Fiscal de Saída", "NF 000131/1",
            "Período contábil 06/2024 encerrado." },
    };
    // The statement is prepared once and reused for every row; run() resets it and clears its
    // bindings after each insert.
    SqliteStatement insert(context.connection,
        QStringLiteral(
            "INSERT INTO KORVA_FIS.INCONSISTENCIA_PENDENTE (SEQUENCIAL, USUARIO, CODIGO_EMPRESA, DATA, "
            "CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"));
    // Pre-incrementing gives SEQUENCIAL the values 1 to 5 in array order, so each row's key
    // follows its place in rows[].
    int sequencial = 0;
    for (const Pending& row : rows) {
        // The document texts go through fromUtf8 to keep their accented letters. The day is placed
        // in one fixed month and written at midnight, which is databaseDate's default time.
        insert.bind(1, ++sequencial)
            .bind(2, QString::fromLatin1(row.user))
            .bind(3, row.company)
            .bind(4, databaseDate(QDate(2024, 6, row.day)))
            .bind(5, row.chave)
            .bind(6, QString::fromUtf8(row.especie))
            .bind(7, QString::fromUtf8(row.documento))
            .bind(8, QString::fromUtf8(row.erro))
            .run();
    }
}

} // namespace hostdb::demo
