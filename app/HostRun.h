#pragma once
// The two jobs of tabela-preco: playing the host of the report module, and running one
// statement. Each returns the process exit code (0 success, 1 failure, 3 no display) and
// writes its messages for people to `messages`.

#include "HostOptions.h"

#include <QTextStream>

// True when a window can be shown: a display (DISPLAY, WAYLAND_DISPLAY) or a Qt platform
// chosen explicitly (QT_QPA_PLATFORM, e.g. offscreen).
bool hasDisplay();

int runHost(const HostOptions& options, QTextStream& messages);
int runSql(const HostOptions& options, QTextStream& out, QTextStream& messages);
