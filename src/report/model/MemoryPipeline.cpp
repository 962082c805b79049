/*
 * Keeps rows as vectors of variants and walks them with a row index, where an index equal to the
 * row count means past the end.
 */
#include "report/model/MemoryPipeline.h"

#include "report/model/ReportError.h"

namespace report {

MemoryPipeline::MemoryPipeline(QString name, QStringList fieldNames)
    : name_(std::move(name))
    , fields_(std::move(fieldNames))
{
}

void MemoryPipeline::addRow(std::vector<QVariant> values)
{
    // Each row must hold exactly one value per field, so value() can index any row by a field
    // position that is in range.
    if (int(values.size()) != fields_.size())
        throw ReportError(QStringLiteral("Pipeline %1: a row needs %2 values, got %3")
                              .arg(name_, QString::number(fields_.size()), QString::number(values.size())));
    rows_.push_back(std::move(values));
}

void MemoryPipeline::clear()
{
    rows_.clear();
    // Resetting the index leaves an emptied pipeline at eof.
    row_ = 0;
}

void MemoryPipeline::next()
{
    // next stops at the row count, so repeated calls past the end stay there, and one prior then
    // returns to the last row.
    if (row_ < int(rows_.size()))
        ++row_;
}

void MemoryPipeline::prior()
{
    if (row_ > 0)
        --row_;
}

int MemoryPipeline::fieldIndex(const QString& fieldName) const
{
    for (int i = 0; i < fields_.size(); ++i) {
        if (fields_.at(i).compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant MemoryPipeline::value(int fieldIndex) const
{
    // Out-of-range field positions and the past-the-end position read as a null QVariant, the same
    // as SQL null.
    if (eof() || fieldIndex < 0 || fieldIndex >= fields_.size())
        return {};
    return rows_[size_t(row_)][size_t(fieldIndex)];
}

} // namespace report
