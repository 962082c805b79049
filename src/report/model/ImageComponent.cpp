/*
 * Loads pictures into an image component and computes where they land inside a box given in
 * millimetres.
 */
#include "report/model/ImageComponent.h"

#include "report/model/ReportError.h"

namespace report {

ImageComponent::ImageComponent(QString name)
    : Component(std::move(name))
{
}

void ImageComponent::loadPicture(const QByteArray& data)
{
    // The current picture stays in place when decoding fails, because the throw comes before the
    // assignment.
    Picture picture = Picture::decode(data);
    if (picture.isNull())
        throw ReportError(QStringLiteral("%1: the data is not a picture").arg(name()));
    picture_ = std::move(picture);
}

QRectF ImageComponent::targetRectMm(const QRectF& boxMm) const
{
    QSizeF size;
    if (stretch_) {
        size = boxMm.size();
        if (keepAspect_)
            size = QSizeF(picture().size()).scaled(boxMm.size(), Qt::KeepAspectRatio);
    } else {
        // Without a stored resolution the picture is taken as 96 dpi, about 3779.5 dots per metre.
        const double dpmX = picture().dotsPerMeterX() > 0 ? picture().dotsPerMeterX() : 96 / 0.0254;
        const double dpmY = picture().dotsPerMeterY() > 0 ? picture().dotsPerMeterY() : 96 / 0.0254;
        // Pixels × 1000 / dots per metre gives millimetres: 378 px at 96 dpi is 378 × 1000 /
        // 3779.53 ≈ 100 mm.
        size = QSizeF(picture().width() * 1000.0 / dpmX, picture().height() * 1000.0 / dpmY);
        if (size.width() > boxMm.width() || size.height() > boxMm.height())
            size.scale(boxMm.size(), Qt::KeepAspectRatio); // never spill out of the box
    }
    QRectF target(boxMm.topLeft(), size);
    // With centring on, a picture smaller than the box sits in the middle on both axes.
    if (center_)
        target.moveCenter(boxMm.center());
    return target;
}

} // namespace report
