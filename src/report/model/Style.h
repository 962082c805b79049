#pragma once
// Fonts, shape styles, colours and alignment as report components declare them. A FontSpec names a family and
// a size in points; painters turn it into a QFont for their device.

#include <QColor>
#include <QFont>
#include <QString>

namespace report {

enum class TextAlign : quint8 { Left, Center, Right };

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double sizePt = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;

    bool operator==(const FontSpec&) const = default;

    // The font at this size times `scale` (zoom), sized in points for the painting device.
    QFont toQFont(double scale = 1.0) const;
};

// Pen and brush of a drawn shape or rule.
struct ShapeStyle {
    QColor penColor = Qt::black;
    double penWidthMm = 0.0; // 0: no border
    QColor brushColor; // invalid: not filled
    bool operator==(const ShapeStyle&) const = default;
};

// A colour given as a Windows colour number (0x00BBGGRR), as report designs store them:
// 15724527 is the light grey 0xEFEFEF.
inline QColor fromColorNumber(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace report
