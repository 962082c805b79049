#include "report/model/TextComponents.h"

#include "core/DateTime.h"
#include "report/model/ReportError.h"
#include "report/model/ValueText.h"

#include <cmath>

namespace report {

void TextComponent::setFont(const FontSpec& font)
{
    font_ = font;
    fontOwner_ = 0;
}

quint16 TextComponent::fontIndex(PageResources& resources) const
{
    if (fontOwner_ != resources.id()) {
        fontIndex_ = resources.font(font_);
        fontOwner_ = resources.id();
    }
    return fontIndex_;
}

float TextComponent::layout(LayoutContext& ctx, QPointF originMm, BandLayout& out) const
{
    const QRectF& r = rectMm();
    quint8 flags = PageItem::NoFlags;
    QString value = ctx.sizesOnly && !wordWrap_ ? QString() : text(ctx, flags);
    const quint16 font = fontIndex(ctx.resources);
    const auto item = [&](float y, float h, QString t) {
        PageItem i;
        i.kind = PageItem::Text;
        i.align = alignment_;
        i.flags = flags;
        i.style = font;
        i.xMm = float(originMm.x());
        i.yMm = y;
        i.widthMm = float(r.width());
        i.heightMm = h;
        i.text = std::move(t);
        return i;
    };
    if (!wordWrap_) {
        if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'))) {
            value.replace(QLatin1String("\r\n"), QLatin1String(" "));
            value.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        }
        out.fragments.push_back(
            { item(float(originMm.y()), float(r.height()), std::move(value)), ctx.newUnit(), false });
        return float(r.height());
    }
    const QStringList lines = ctx.measure.wrap(font, value, r.width());
    flags |= PageItem::FitsWidth;
    const float lineHeight = float(ctx.measure.lineHeightMm(font));
    qsizetype count = lines.size();
    if (!stretch_)
        count = std::clamp<qsizetype>(qsizetype(std::floor(r.height() / lineHeight + 0.01)), 1, count);
    for (qsizetype i = 0; i < count; ++i)
        out.fragments.push_back({ item(float(originMm.y()) + float(i) * lineHeight, lineHeight, lines.at(i)),
            ctx.newUnit(), false });
    return stretch_ ? std::max(float(r.height()), float(count) * lineHeight) : float(r.height());
}

Label::Label(QString name, QString caption)
    : TextComponent(std::move(name))
    , caption_(std::move(caption))
{
}

QString Label::text(LayoutContext&, quint8&) const { return caption_; }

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

QString DBText::text(LayoutContext& ctx, quint8&) const
{
    const DataPipeline* pipeline = pipeline_ ? pipeline_ : ctx.pipeline;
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

QString SystemVariable::text(LayoutContext& ctx, quint8& flags) const
{
    const QString time = core::fromTDateTime(ctx.printDateTime).time().toString(QStringLiteral("hh:mm:ss"));
    switch (kind_) {
    case Date:
        return core::toShortDate(ctx.printDateTime);
    case Time:
        return time;
    case DateTime:
        return core::toShortDate(ctx.printDateTime) + QLatin1Char(' ') + time;
    case PageNumber:
        flags = PageItem::PageNumberToken;
        return QStringLiteral("%1");
    case PageCount:
        flags = PageItem::PageCountToken;
        return QStringLiteral("%2");
    case PageNofM:
        flags = PageItem::PageNumberToken | PageItem::PageCountToken;
        return pageTemplate_;
    }
    return {};
}

} // namespace report
