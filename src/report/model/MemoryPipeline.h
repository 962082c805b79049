#pragma once
// A data pipeline over rows held in memory: generated data for tests and benchmarks, and small
// lists built by code. Owns its rows.

#include "report/model/DataPipeline.h"

#include <QStringList>
#include <vector>

namespace report {

class MemoryPipeline : public DataPipeline {
public:
    MemoryPipeline(QString name, QStringList fieldNames);

    void addRow(std::vector<QVariant> values); // one value per field, in field order
    void clear();
    int rowCount() const { return int(rows_.size()); }

    QString name() const override { return name_; }
    void first() override { row_ = 0; }
    void next() override;
    void prior() override;
    bool eof() const override { return row_ >= int(rows_.size()); }
    int fieldIndex(const QString& fieldName) const override;
    QVariant value(int fieldIndex) const override;

private:
    QString name_;
    QStringList fields_;
    std::vector<std::vector<QVariant>> rows_;
    int row_ = 0;
};

} // namespace report
