#pragma once
// Opens a finished spreadsheet file for the user: first with the desktop's default program for
// the file (xdg-open through QDesktopServices), failing that with LibreOffice ("soffice", then
// "libreoffice"); when neither starts, the ".:: Advertência ::." warning says so. The programs
// are started through replaceable hooks, so tests never start one. User-interface thread only.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace exporting {

struct SpreadsheetPrograms {
    // Hands the URL to the desktop's default program; false when none could be started.
    std::function<bool(const QUrl& url)> openWithDesktop;
    // Starts a program detached from this process; false when it could not be started.
    std::function<bool(const QString& program, const QStringList& arguments)> startProgram;
};

// The programs used from now on (the real ones when a member is empty); returns the previous.
SpreadsheetPrograms setSpreadsheetPrograms(SpreadsheetPrograms programs);

// Opens `path`; true when a program took it, else the warning was shown.
bool abrir_planilha(const QString& caminho);

} // namespace exporting
