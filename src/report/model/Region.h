#pragma once
// A group of components that moves and hides as one: children are placed relative to the region's
// top-left corner, so moving the region moves them, and hiding it hides them all. It grows when a
// child stretches.

#include "report/model/ComponentList.h"

namespace report {

class Region : public Component {
public:
    explicit Region(QString name);

    template <typename T, typename... Args> T& add(Args&&... args)
    {
        return children_.add<T>(std::forward<Args>(args)...);
    }
    const ComponentList& components() const { return children_; }

    void accept(ComponentVisitor& visitor) override { visitor.visit(*this); }
    void validate(const DataPipeline* pipeline) const override { children_.validate(pipeline); }
    void forEachNested(const std::function<void(Component&)>& visit) override { children_.forEach(visit); }
    void attach(Report* report) override;

private:
    ComponentList children_;
};

} // namespace report
