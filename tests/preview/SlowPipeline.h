#pragma once
// Rows that take a while to read, as a slow query's would: each step to the next row waits
// `delayMs` milliseconds. `steps` counts the steps, so a test can tell how far output read.

#include "report/model/MemoryPipeline.h"

#include <QThread>

class SlowPipeline : public report::MemoryPipeline {
public:
    using MemoryPipeline::MemoryPipeline;
    int delayMs = 0;
    int steps = 0;
    void next() override
    {
        ++steps;
        if (delayMs > 0)
            QThread::msleep(ulong(delayMs));
        MemoryPipeline::next();
    }
};
