/*
 * Supplies the printed text of each text component for the current row. Captions print as given.
 * Fields are read through a cached column index, from the component's own pipeline or else the
 * printing one. System variables come from the print moment or are page placeholders filled in
 * later.
 */
#include "report/model/TextComponents.h"

#include "core/DateTime.h"
#include "report/model/DataPipeline.h"
#include "report/model/ReportError.h"
#include "report/model/ValueText.h"

namespace report {

Label::Label(QString name, QString caption)
    : TextComponent(std::move(name))
    , caption_(std::move(caption))
{
}

QString Label::text(const TextSource&) const { return caption_; }

// Memo and DBMemo differ from their bases only in turning on wrap and stretch when constructed.
Memo::Memo(QString name, QString text)
    : Label(std::move(name), std::move(text))
{
    setWordWrap(true);
    setStretch(true);
}

DBText::DBText(QString name, QString fieldName)
    : TextComponent(std::move(name))
    , fieldName_(std::move(fieldName))
{
}

int DBText::resolve(const DataPipeline* pipeline) const
{
    if (!pipeline)
        throw ReportError(QStringLiteral("%1: no data pipeline for field \"%2\"").arg(name(), fieldName_));
    // The index is looked up again only when the pipeline or the field name has changed since the
    // last call: after setFieldName, the next text() resolves anew. An unknown field throws before
    // the cache is touched.
    if (pipeline != resolvedFor_ || resolvedName_ != fieldName_) {
        const int index = pipeline->fieldIndex(fieldName_);
        if (index < 0)
            throw ReportError(QStringLiteral("%1: field \"%2\" not found in pipeline %3")
                                  .arg(name(), fieldName_, pipeline->name()));
        resolvedFor_ = pipeline;
        resolvedName_ = fieldName_;
        resolvedIndex_ = index;
    }
    return resolvedIndex_;
}

void DBText::validate(const DataPipeline* pipeline) const { resolve(pipeline_ ? pipeline_ : pipeline); }

QString DBText::text(const TextSource& source) const
{
    // A pipeline set on the component wins over the one of the report or subreport printing the
    // band.
    const DataPipeline* pipeline = pipeline_ ? pipeline_ : source.pipeline;
    const int index = resolve(pipeline);
    return valueText(pipeline->value(index), displayFormat_);
}

DBMemo::DBMemo(QString name, QString fieldName)
    : DBText(std::move(name), std::move(fieldName))
{
    setWordWrap(true);
    setStretch(true);
}

SystemVariable::SystemVariable(QString name, Kind kind)
    : TextComponent(std::move(name))
    , kind_(kind)
{
}

QString SystemVariable::text(const TextSource& source) const
{
    const QString time
        = core::fromTDateTime(source.printDateTime).time().toString(QStringLiteral("hh:mm:ss"));
    switch (kind_) {
    case Date:
        return core::toShortDate(source.printDateTime);
    case Time:
        return time;
    case DateTime:
        return core::toShortDate(source.printDateTime) + QLatin1Char(' ') + time;
    // Page texts are placeholders that the painter fills once pages are numbered; %2 is why a
    // report using the page count needs a counting pass.
    case PageNumber:
        return QStringLiteral("%1");
    case PageCount:
        return QStringLiteral("%2");
    case PageNofM:
        return pageTemplate_;
    }
    return {};
}

} // namespace report
