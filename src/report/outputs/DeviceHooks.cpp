/*
 * Keeps the preview and print-dialog handlers in function-local statics, each made on first use
 * and replaced whole by its setter.
 */
#include "report/outputs/DeviceHooks.h"

namespace report {
namespace {
    PreviewHandler& previewSlot()
    {
        static PreviewHandler handler;
        return handler;
    }
    PrintDialogHandler& dialogSlot()
    {
        static PrintDialogHandler handler;
        return handler;
    }
} // namespace

void setPreviewHandler(PreviewHandler handler) { previewSlot() = std::move(handler); }
// Until a handler is set, this returns an empty std::function.
const PreviewHandler& previewHandler() { return previewSlot(); }
void setPrintDialogHandler(PrintDialogHandler handler) { dialogSlot() = std::move(handler); }
const PrintDialogHandler& printDialogHandler() { return dialogSlot(); }

} // namespace report
