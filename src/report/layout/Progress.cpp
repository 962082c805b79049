/*
 * Holds one process-wide progress factory in a function-local static. makeProgress asks that
 * factory for a Progress. It falls back to Silent, which never asks to stop, when no factory is
 * installed or the factory returns null.
 */
#include "report/layout/Progress.h"

namespace report {
namespace {
    ProgressFactory& factorySlot()
    {
        static ProgressFactory factory;
        return factory;
    }

    class Silent : public Progress {
    public:
        bool pageDone(int, int, bool) override { return true; }
    };
} // namespace

void setProgressFactory(ProgressFactory factory) { factorySlot() = std::move(factory); }

std::unique_ptr<Progress> makeProgress(const Report& report, const QString& what)
{
    std::unique_ptr<Progress> progress;
    if (factorySlot())
        progress = factorySlot()(report, what);
    return progress ? std::move(progress) : std::make_unique<Silent>();
}

} // namespace report
