#pragma once
// The benchmark's price list: rows computed from their number (no data held in memory), a report
// laid out like the price table (outer group per table with a new page, inner group per line,
// seven columns, "page N of M"), and the same texts drawn straight on a QPdfWriter for comparison.

#include "report/model/DataPipeline.h"
#include "report/model/Report.h"

namespace bench {

constexpr int kRowsPerTable = 1000;
constexpr int kRowsPerLine = 50;

// Rows 0..count-1 whose values derive from the row number.
class GeneratedPipeline : public report::DataPipeline {
public:
    explicit GeneratedPipeline(int rowCount)
        : count_(rowCount)
    {
    }
    QString name() const override { return QStringLiteral("Q_Relatorio"); }
    void first() override { row_ = 0; }
    void next() override { row_ = std::min(row_ + 1, count_); }
    void prior() override { row_ = std::max(row_ - 1, 0); }
    bool eof() const override { return row_ >= count_; }
    int fieldIndex(const QString& fieldName) const override;
    QVariant value(int fieldIndex) const override;

    static QStringList fields();
    static QVariant valueAt(int row, int fieldIndex);

private:
    int count_;
    int row_ = 0;
};

// Builds the report over `pipeline` into `report`.
void buildPriceList(report::Report& report, GeneratedPipeline& pipeline);

// Writes the same texts at the same positions with QPainter::drawText; returns the page count.
int writeBaseline(int rowCount, const QString& path);

} // namespace bench
