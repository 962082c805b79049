#pragma once
// The receiver of a report generated for the screen: the viewer widget implements it and attaches
// itself to the report it shows. Called on the user-interface thread during generation.

#include "report/Page.h"

#include <memory>

namespace report {

class ScreenDevice {
public:
    virtual ~ScreenDevice() = default;
    // Progress while pages are generated ("Gerando página 12").
    virtual void generationProgress(int pagesDone) = 0;
    // The finished report.
    virtual void setDocument(std::shared_ptr<const Document> document) = 0;
};

} // namespace report
