/*
 * Keeps the single export implementation in a function-local static; install() replaces or clears
 * it, and installed() throws while it is empty.
 */
#include "ui/ExportServices.h"

#include <stdexcept>

namespace ui {
namespace {
    std::unique_ptr<ExportServices>& slot()
    {
        static std::unique_ptr<ExportServices> services;
        return services;
    }
} // namespace

void ExportServices::install(std::unique_ptr<ExportServices> services) { slot() = std::move(services); }

ExportServices& ExportServices::installed()
{
    if (!slot())
        throw std::logic_error("No report export is installed");
    return *slot();
}

} // namespace ui
