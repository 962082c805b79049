#pragma once
// The "pdf" subcommand of tabela-preco: the price table rendered headlessly to a PDF file from
// command-line filters, with the filter window's checks and messages, as the preview shows it.
//
//   tabela-preco pdf -o FILE [--empresa N] [--regiao N] [--tabela N] [--linha C] [--familia N]
//                    [--grupo N] [--data dd/mm/aaaa] [--preco-base] [--exibir-estoque]
//                    [--somente-com-estoque] [--almoxarifado N] [--quebra linha|familia]
//                    [--ordem codigo|alfabetica] [--database DIR] [--user NAME]

#include <QString>
#include <QStringList>

namespace app {

// Runs the subcommand on `arguments` (those after "pdf"). `defaultDatabase` is the demo
// database directory used without --database; it is created and filled when missing.
// Returns the process exit code: 0 written, 1 refused or failed, 2 bad usage. Creates a
// headless QGuiApplication when the process has no application object.
int runPdfCommand(const QStringList& arguments, const QString& defaultDatabase);

} // namespace app
