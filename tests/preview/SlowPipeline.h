#pragma once
// Rows that take a while to read, as a slow query's would: each step to the next row waits
// `delayMs` milliseconds.

#include "report/MemoryPipeline.h"

#include <QThread>

class SlowPipeline : public report::MemoryPipeline {
public:
    using MemoryPipeline::MemoryPipeline;
    int delayMs = 0;
    void next() override
    {
        if (delayMs > 0)
            QThread::msleep(ulong(delayMs));
        MemoryPipeline::next();
    }
};
