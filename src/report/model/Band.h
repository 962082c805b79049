#pragma once
// A horizontal strip of a report printed at a fixed moment: title, page header and footer, detail
// (once per row), summary, group header and footer. A band has a design height; with dynamic height
// it takes the height of its visible content instead (growing with stretched text, shrinking to
// the regions left visible). Its before-print handler runs each time it is about to print and may
// move, resize or hide components. Owned by its report or group.

#include "report/model/ComponentList.h"

namespace report {

enum class BandKind { Title, PageHeader, Detail, PageFooter, Summary, GroupHeader, GroupFooter };

class Band {
public:
    Band(Report* report, BandKind kind);

    BandKind kind() const { return kind_; }
    Report* report() const { return report_; }

    double heightMm() const { return heightMm_; }
    void setHeightMm(double heightMm) { heightMm_ = heightMm; }
    double height() const; // in the report's units
    void setHeight(double value);

    bool dynamicHeight() const { return dynamic_; }
    void setDynamicHeight(bool on) { dynamic_ = on; }
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    std::function<void()> beforePrint;

    template <typename T, typename... Args> T& add(Args&&... args)
    {
        return components_.add<T>(std::forward<Args>(args)...);
    }
    const ComponentList& components() const { return components_; }

private:
    Report* report_;
    BandKind kind_;
    double heightMm_ = 0;
    bool dynamic_ = false;
    bool visible_ = true;
    ComponentList components_;
};

} // namespace report
