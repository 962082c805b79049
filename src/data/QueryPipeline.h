#pragma once
// A report data pipeline over a TQuery (the platform's report pipeline on a data source):
// the report engine moves the query's cursor while it generates. The query is not owned and
// must stay open and alive while a report reads it.

#include "report/model/DataPipeline.h"

namespace db {
class TQuery;
}

namespace data {

class QueryPipeline : public report::DataPipeline {
public:
    // `userName` is the name the report shows in its messages ("Q_Relatorio").
    QueryPipeline(db::TQuery& query, QString userName);

    QString name() const override { return userName_; }
    void first() override;
    void next() override;
    void prior() override;
    bool eof() const override;
    int fieldIndex(const QString& fieldName) const override;
    QVariant value(int fieldIndex) const override;
    // A unidirectional query serves the report alone: one the report left before its end is
    // closed, which stops its reader thread and frees its statement and the schema files'
    // locks; it opens again when the report asks for fields or rows. A query read to its end holds nothing and stays open (its
    // owner may still ask it, IsEmpty say), and so does a scrollable query, which its owner may
    // be showing.
    void release() override;

private:
    db::TQuery& query_;
    QString userName_;
    // Opens the query release() closed; true when it did.
    bool reopenReleased() const;

    mutable bool reopen_ = false; // closed by release(), to be opened again when asked for rows
};

} // namespace data
