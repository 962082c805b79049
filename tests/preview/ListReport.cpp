/*
 * Builds the list report shared by the preview tests and runs a test's body inside its modal
 * preview. `makeListReport` resets the format settings, fills the pipeline, then lays out the
 * header, detail and footer bands over it. `runInPreview` queues the body on a zero-delay timer
 * before calling `Execute`, because `Execute` runs the window modally and returns only when it
 * closes. The body must therefore run from inside that event loop.
 */
#include "ListReport.h"

#include "core/FormatSettings.h"
#include "preview/TF_Preview.h"
#include "report/model/MemoryPipeline.h"
#include "report/model/TextComponents.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace report;

void makeListReport(Report& rep, MemoryPipeline& data, const ListReport& shape)
{
    // Resets the global format settings so that a change left by an earlier test cannot alter the
    // texts this report prints.
    core::formatSettings() = core::FormatSettings();
    // Adds rows numbered firstRow to firstRow + rows - 1. For example, rows 3 with firstRow 1
    // gives "produto 1" to "produto 3", and rows 0 adds none.
    for (int i = shape.firstRow; i < shape.firstRow + shape.rows; ++i)
        data.addRow({ QStringLiteral("produto %1").arg(i) });
    rep.setPipeline(&data);
    if (shape.pageHeaderMm > 0)
        rep.pageHeader().setHeightMm(shape.pageHeaderMm);
    if (!shape.title.isEmpty())
        rep.pageHeader().add<Label>(QStringLiteral("title"), shape.title).setRectMm(0, 0, 50, 5);
    rep.detail().setHeightMm(shape.detailMm);
    rep.detail().add<DBText>(QStringLiteral("name"), QStringLiteral("NOME")).setRectMm(0, 0, 80, 4);
    rep.pageFooter().setHeightMm(6);
    rep.pageFooter().add<SystemVariable>(QStringLiteral("pages"), SystemVariable::PageNofM).setRectMm(150, 1, 45, 4);
}

void runInPreview(Report& rep, const std::function<void(preview::TF_Preview&)>& body, WaitFor wait)
{
    auto window = ui::Window::create<preview::TF_Preview>();
    preview::TF_Preview* w = window.get();
    // `w` is captured by value because `window` is local to this call. The timer fires only once
    // `Execute` has entered its modal loop.
    QTimer::singleShot(0, w, [&, w] {
        if (!QTest::qWaitForWindowActive(w))
            ADD_FAILURE() << "the preview window never became active";
        else if (wait == WaitFor::AllPages
                 && !QTest::qWaitFor([&] { return !w->ppViewer1->generating(); }, 60000))
            ADD_FAILURE() << "the pages were never all made";
        else
            body(*w);
        // Closes only if the body has not already closed the window, for example with Esc.
        if (w->isVisible())
            w->Close();
    });
    window->Execute(rep);
}
