#pragma once
// The components of a band or region, in design order, owned here.

#include "report/model/Component.h"

#include <memory>
#include <vector>

namespace report {

class ComponentList {
public:
    explicit ComponentList(Report* report = nullptr)
        : report_(report)
    {
    }

    template <typename T, typename... Args> T& add(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        ref.attach(report_);
        items_.push_back(std::move(component));
        return ref;
    }

    void setReport(Report* report);
    const std::vector<std::unique_ptr<Component>>& items() const { return items_; }

    void validate(const DataPipeline* pipeline) const;
    void forEach(const std::function<void(Component&)>& visit) const; // depth first, nested included

private:
    Report* report_;
    std::vector<std::unique_ptr<Component>> items_;
};

} // namespace report
