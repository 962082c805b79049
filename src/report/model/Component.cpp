/*
 * Implements component geometry in the report's units. The box is stored in millimetres, and each
 * read or write of left, top, width or height converts through the units of the attached report.
 * The base validate and forEachNested do nothing, which suits kinds with no data needs or
 * children.
 */
#include "report/model/Component.h"

#include "report/model/Report.h"

namespace report {
namespace {
    // Before attach gives the component a report, lengths are read and written as millimetres.
    Units unitsOf(const Report* report) { return report ? report->units() : Units::Millimetres; }
} // namespace

Component::Component(QString name)
    : name_(std::move(name))
{
}

Component::~Component() = default;

double Component::left() const { return fromMm(rectMm_.left(), unitsOf(report_)); }
double Component::top() const { return fromMm(rectMm_.top(), unitsOf(report_)); }
double Component::width() const { return fromMm(rectMm_.width(), unitsOf(report_)); }
double Component::height() const { return fromMm(rectMm_.height(), unitsOf(report_)); }

void Component::setLeft(double value) { rectMm_.moveLeft(toMm(value, unitsOf(report_))); }
void Component::setTop(double value) { rectMm_.moveTop(toMm(value, unitsOf(report_))); }
void Component::setWidth(double value) { rectMm_.setWidth(toMm(value, unitsOf(report_))); }
void Component::setHeight(double value) { rectMm_.setHeight(toMm(value, unitsOf(report_))); }

void Component::validate(const DataPipeline*) const { }

void Component::forEachNested(const std::function<void(Component&)>&) { }

} // namespace report
