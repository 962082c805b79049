#pragma once
// Work done on components kind by kind (laying them out, for one) without the model knowing of it:
// each kind calls the overload for itself, so a new kind does not compile until every visitor
// takes it.

namespace report {

class TextComponent;
class Shape;
class Line;
class ImageComponent;
class Region;
class SubReport;

class ComponentVisitor {
public:
    virtual ~ComponentVisitor() = default;
    virtual void visit(TextComponent& text) = 0;
    virtual void visit(Shape& shape) = 0;
    virtual void visit(Line& line) = 0;
    virtual void visit(ImageComponent& image) = 0;
    virtual void visit(Region& region) = 0;
    virtual void visit(SubReport& subReport) = 0;
};

} // namespace report
