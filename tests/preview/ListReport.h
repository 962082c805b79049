#pragma once
// The list report the preview tests look at, and a way to look at it: one "NOME" line a row
// ("produto N" unless the test adds its own rows), an optional page header with a title, and a
// "Página N de M" footer; `runInPreview` shows it in the modal preview and runs a test's body there.

#include <QString>

#include <functional>

namespace report {
class MemoryPipeline;
class Report;
}
namespace preview {
class TF_Preview;
}

struct ListReport {
    int rows = 200; // rows "produto <firstRow>", ... added to the pipeline; 0 when the test adds its own
    int firstRow = 0;
    double pageHeaderMm = 10; // 0: no page header
    QString title; // a label in the page header, when not empty
    double detailMm = 5;
};

// Fills `data` and lays out `rep` over it, with the default format settings.
void makeListReport(report::Report& rep, report::MemoryPipeline& data, const ListReport& shape = {});

enum class WaitFor { Window, AllPages };

// Runs `body` in `rep`'s modal preview once the window is active (and every page is made, with
// WaitFor::AllPages), then closes the window if `body` left it open.
void runInPreview(report::Report& rep, const std::function<void(preview::TF_Preview&)>& body,
                  WaitFor wait = WaitFor::Window);
