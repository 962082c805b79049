#pragma once
// Drawn components: a rectangle with an optional fill and border (Shape), and a rule along one edge
// of its box (Line). Both may stretch with their band to frame rows that grow.

#include "report/model/Component.h"

namespace report {

constexpr double kMmPerPoint = kMmPerInch / 72.0;

class Shape : public Component {
public:
    explicit Shape(QString name);

    void setBrushColor(const QColor& color)
    {
        style_.brushColor = color;
        styleOwner_ = 0;
    } // invalid: no fill
    void setPenColor(const QColor& color)
    {
        style_.penColor = color;
        styleOwner_ = 0;
    }
    void setPenWidthPt(double points)
    {
        style_.penWidthMm = points * kMmPerPoint;
        styleOwner_ = 0;
    } // 0: no border
    const ShapeStyle& style() const { return style_; }

    float layout(LayoutContext& ctx, QPointF originMm, BandLayout& out) const override;

private:
    ShapeStyle style_ { Qt::black, 1.0 * kMmPerPoint, QColor() };
    mutable quint64 styleOwner_ = 0; // PageResources::id() the cached index belongs to
    mutable quint16 styleIndex_ = 0;
};

class Line : public Component {
public:
    enum Position { Top, Bottom, Left, Right };
    explicit Line(QString name, Position position = Top);

    void setPosition(Position position) { position_ = position; }
    void setWeightPt(double points) { weightMm_ = points * kMmPerPoint; }
    void setColor(const QColor& color) { color_ = color; }

    float layout(LayoutContext& ctx, QPointF originMm, BandLayout& out) const override;

private:
    Position position_;
    double weightMm_ = 0.75 * kMmPerPoint;
    QColor color_ = Qt::black;
};

} // namespace report
