#pragma once
// Progress of long output: the engine tells a Progress the pages done as it goes, and the
// receiver shows them and may ask to stop, which ends the output with report::Cancelled (a
// silent abort: the user asked for it, nothing to report). Whoever shows progress installs a
// factory (the preview layer: a dialog with a cancel button; the command line: a line on
// standard error); without one, output runs silently. User-interface thread only.

#include "core/SilentAbort.h"

#include <QString>
#include <functional>
#include <memory>

namespace report {

class Report;

class Cancelled : public core::SilentAbort {
public:
    const char* what() const noexcept override { return "Report output cancelled"; }
};

class Progress {
public:
    virtual ~Progress() = default;
    // After each page made: while `counting` the pass that counts pages runs first; `pageCount` is
    // the report's page count once known, else 0. Returns false when the user asked to stop.
    virtual bool pageDone(int pagesDone, int pageCount, bool counting) = 0;
};

// Makes the progress of one output run; `what` names the work ("Impressão", the file name).
using ProgressFactory = std::function<std::unique_ptr<Progress>(const Report& report, const QString& what)>;

void setProgressFactory(ProgressFactory factory);
// A progress for one run: the installed factory's, or one that never stops anything.
std::unique_ptr<Progress> makeProgress(const Report& report, const QString& what);

} // namespace report
