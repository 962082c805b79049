#pragma once
// Base of everything placed in a band: a name (as handlers find it), a box and visibility. Position
// and size read and write in the owning report's units (millimetres or inches), so handlers work in
// the unit the report was designed in; *Mm accessors bypass the unit. Owned by its band or region.

#include "report/model/ComponentVisitor.h"

#include <QRectF>
#include <QString>
#include <functional>

namespace report {

class DataPipeline;
class Report;

// Where whoever lays a component out may keep an index (its font's, its style's) for the
// generation `owner` names; the model only forgets it when the component changes.
struct LayoutCache {
    quint64 owner = 0;
    quint16 index = 0;
};

class Component {
public:
    explicit Component(QString name);
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    const QString& name() const { return name_; }
    Report* report() const { return report_; }

    double left() const;
    double top() const;
    double width() const;
    double height() const;
    void setLeft(double value);
    void setTop(double value);
    void setWidth(double value);
    void setHeight(double value);

    const QRectF& rectMm() const { return rectMm_; }
    void setRectMm(const QRectF& rect) { rectMm_ = rect; }
    void setRectMm(double leftMm, double topMm, double widthMm, double heightMm)
    {
        rectMm_ = QRectF(leftMm, topMm, widthMm, heightMm);
    }

    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    // Grows with its band: a cell border or a rule that spans the band's printed height.
    bool stretchWithParent() const { return stretchWithParent_; }
    void setStretchWithParent(bool on) { stretchWithParent_ = on; }

    // Calls the visitor's overload for this kind of component.
    virtual void accept(ComponentVisitor& visitor) = 0;
    // Checks, before generating, what the component needs from `pipeline`; throws ReportError.
    virtual void validate(const DataPipeline* pipeline) const;
    // Calls `visit` for each component nested inside this one (regions, subreports), depth first.
    virtual void forEachNested(const std::function<void(Component&)>& visit);

    // Called by the owning list when the component is placed in a report.
    virtual void attach(Report* report) { report_ = report; }

    mutable LayoutCache layoutCache;

private:
    QString name_;
    Report* report_ = nullptr;
    QRectF rectMm_;
    bool visible_ = true;
    bool stretchWithParent_ = false;
};

} // namespace report
