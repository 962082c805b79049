#pragma once
// Drawn components: a rectangle with an optional fill and border (Shape), and a rule along one edge
// of its box (Line). Both may stretch with their band to frame rows that grow.

#include "report/model/Component.h"
#include "report/model/PageSetup.h"
#include "report/model/Style.h"

namespace report {

constexpr double kMmPerPoint = kMmPerInch / 72.0;

class Shape : public Component {
public:
    explicit Shape(QString name);

    void setBrushColor(const QColor& color)
    {
        style_.brushColor = color;
        layoutCache = {};
    } // invalid: no fill
    void setPenColor(const QColor& color)
    {
        style_.penColor = color;
        layoutCache = {};
    }
    void setPenWidthPt(double points)
    {
        style_.penWidthMm = points * kMmPerPoint;
        layoutCache = {};
    } // 0: no border
    const ShapeStyle& style() const { return style_; }

    void accept(ComponentVisitor& visitor) override { visitor.visit(*this); }

private:
    ShapeStyle style_ { Qt::black, 1.0 * kMmPerPoint, QColor() };
};

class Line : public Component {
public:
    enum Position { Top, Bottom, Left, Right };
    explicit Line(QString name, Position position = Top);

    void setPosition(Position position) { position_ = position; }
    void setWeightPt(double points) { weightMm_ = points * kMmPerPoint; }
    void setColor(const QColor& color) { color_ = color; }
    Position position() const { return position_; }
    double weightMm() const { return weightMm_; }
    const QColor& color() const { return color_; }

    void accept(ComponentVisitor& visitor) override { visitor.visit(*this); }

private:
    Position position_;
    double weightMm_ = 0.75 * kMmPerPoint;
    QColor color_ = Qt::black;
};

} // namespace report
