#pragma once
// The "pdf" subcommand of tabela-preco: the price table rendered headlessly to a PDF file from
// command-line filters, with the filter window's checks and messages, as the preview shows it.
//
//   tabela-preco pdf -o FILE [--empresa N] [--regiao N] [--tabela N] [--linha C] [--familia N]
//                    [--grupo N] [--data dd/mm/aaaa] [--preco-base] [--exibir-estoque]
//                    [--somente-com-estoque] [--almoxarifado N] [--quebra linha|familia]
//                    [--ordem codigo|alfabetica] [--database DIR] [--user NAME]

#include "HostOptions.h"

#include <QString>
#include <QStringList>

namespace app {

// Runs the subcommand on `arguments` (those after "pdf"). Without --database it uses the demo
// database in the user's data folder; a missing or empty database folder is filled with demo
// data. Returns the process exit code: 0 written, 1 refused or failed, 2 bad usage. Creates a
// headless QGuiApplication when the process has no application object.
int runPdfCommand(const QStringList& arguments);

// The subcommand's arguments for a run without a display: the price table of the run's
// database, user and company, written to tabela-preco.pdf beside the demo database folder.
QStringList noDisplayPdfArguments(const HostOptions& options);

} // namespace app
