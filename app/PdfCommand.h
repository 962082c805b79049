#pragma once
// The `pdf` command of tabela-preco: the price table rendered headlessly to a PDF file from the
// filter window's choices given as options, with the window's checks and messages, as the
// preview shows it.

#include "CommandLine.h"

namespace app {

// The host command's fallback without a display: the price table of the session's company
// with the window's default filters, written to a new file beside the database folder (an
// existing file is never replaced). Returns the exit code.
int writeNoDisplayPdf(const Invocation& invocation);

} // namespace app
