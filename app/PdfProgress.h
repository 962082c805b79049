#pragma once
// Progress of `tabela-preco pdf` on standard error when it is a terminal: once the work has run
// for half a second, one line rewritten in place ("Contando páginas: 57", "Página 12 de 340"),
// cleared when the work ends. Nothing is written when standard error is a file or a pipe, so
// scripts and logs stay clean.

#include "report/layout/Progress.h"

#include <QElapsedTimer>
#include <cstdio>

namespace app {

class TerminalProgress : public report::Progress {
public:
    static constexpr int kShowAfterMs = 500;

    explicit TerminalProgress(std::FILE* terminal, int showAfterMs = kShowAfterMs);
    ~TerminalProgress() override; // clears the line

    bool pageDone(int pagesDone, int pageCount, bool counting) override;

private:
    std::FILE* terminal_;
    int showAfterMs_;
    QElapsedTimer clock_;
    qint64 lastWriteMs_ = -1;
    bool written_ = false;
};

// Installs TerminalProgress as the report engine's progress when standard error is a terminal.
void showPdfProgressOnTerminal();

} // namespace app
