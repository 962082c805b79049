#include "hostdb/demo/DemoLogo.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace hostdb::demo {

QByteArray companyLogoBmp(int companyCode, unsigned rgbColor)
{
    // 160 x 62 pixels keeps the proportions of the report's logo box (42.3 x 16.4 mm).
    QImage image(160, 62, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QColor colour = QColor::fromRgb(rgbColor);
    {
        QPainter painter(&image);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QRect(6, 6, 50, 50));
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRect(18, 18, 26, 26));
        // One bar per unit of the company code, so each company's logo differs in shape too.
        painter.setBrush(colour.darker(130));
        for (int bar = 0; bar < companyCode; ++bar)
            painter.drawRect(QRect(66 + bar * 22, 14, 14, 34));
        painter.setBrush(colour.lighter(150));
        painter.drawRect(QRect(66, 52, 88, 4));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace hostdb::demo
