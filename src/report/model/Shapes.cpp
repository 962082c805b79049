/*
 * Constructors for the drawn components; styles, weights and colours keep their member defaults.
 */
#include "report/model/Shapes.h"

namespace report {

Shape::Shape(QString name)
    : Component(std::move(name))
{
}

Line::Line(QString name, Position position)
    : Component(std::move(name))
    , position_(position)
{
}

} // namespace report
