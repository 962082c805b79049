#pragma once
// The commands of tabela-preco, one function per command (each in its own file), and the table
// that lists them in the order the help shows them. See CommandLine.h for adding a command.

#include "CommandLine.h"

namespace app {

const Command& hostCommand(); // no word: plays the host and opens the price-table window (HostCommand.cpp)
const Command& pdfCommand(); // pdf: the price table to a PDF file (PdfCommand.cpp)
const Command& sqlCommand(); // sql: runs one statement (SqlCommand.cpp)
const Command& wsdlCommand(); // wsdl: one WSDL file per service interface (WsdlCommand.cpp)
const Command& servicosCommand(); // servicos: lists the service interfaces (ServicosCommand.cpp)
const Command& xlsxCommand(); // xlsx: the price table to a workbook (XlsxCommand.cpp)

const QList<Command>& commandTable();

// True when a window can be shown: a display (DISPLAY, WAYLAND_DISPLAY) or a Qt platform
// chosen explicitly (QT_QPA_PLATFORM, e.g. offscreen).
bool hasDisplay();

} // namespace app
