#pragma once
// A report printed inside a band of another, on its own pipeline: its title, one detail band per
// row of that pipeline (from the first row), and its summary, stacked where the component stands;
// the band grows to hold them and they continue on the next page row by row. The child report's
// page bands and groups are not used. Its fields are checked when they print, since its pipeline
// is often opened by a before-print handler of the band that holds it. The title stays with the
// first row and prints again above the rows on each page they continue on. Owns its child report.

#include "report/model/Component.h"

#include <memory>

namespace report {

class SubReport : public Component {
public:
    explicit SubReport(QString name);
    ~SubReport() override;

    Report& childReport() { return *child_; }

    void accept(ComponentVisitor& visitor) override { visitor.visit(*this); }
    void forEachNested(const std::function<void(Component&)>& visit) override;
    void attach(Report* report) override;

private:
    std::unique_ptr<Report> child_;
};

} // namespace report
