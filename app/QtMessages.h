#pragma once
// Qt's own messages as tabela-preco lets them through: the notice that XDG_RUNTIME_DIR is not
// set (Qt then uses a folder of its own, which is all a command needs) and the font engine's
// "OpenType support missing for ..." (Qt then lays the script out without the font's OpenType
// tables; the text is still drawn) are dropped, and a display
// that cannot be opened while a DisplayOpening is alive ends the run with exit code 3 and a
// message, in place of Qt's abort.

namespace app {

// Installs the filter in front of Qt's handler; once per process, before any Qt object.
void installQtMessageFilter();

// While alive, Qt failing to start its platform (no display to connect to, no plugin) prints
// "Não foi possível abrir a tela ..." and ends the process with kNoDisplay.
class DisplayOpening {
public:
    DisplayOpening();
    ~DisplayOpening();
    DisplayOpening(const DisplayOpening&) = delete;
    DisplayOpening& operator=(const DisplayOpening&) = delete;
};

} // namespace app
