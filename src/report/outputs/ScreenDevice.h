#pragma once
// The receiver of a report generated for the screen: the viewer widget implements it and attaches
// itself to the report it shows. It takes the generation and makes the pages a slice at a time,
// showing the first as soon as it is made. Called on the user-interface thread.

#include "report/layout/Generation.h"

#include <memory>

namespace report {

class ScreenDevice {
public:
    virtual ~ScreenDevice() = default;
    virtual void startGeneration(std::unique_ptr<Generation> generation) = 0;
};

} // namespace report
