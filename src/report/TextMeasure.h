#pragma once
// Text widths and line heights in millimetres for the layout, measured at a fixed high resolution
// so that the same report lays out the same on screen, printer and PDF. Word wrapping for memos.
// Needs a QGuiApplication (fonts). One instance per generation; not thread-safe.

#include "report/Page.h"

#include <QFontMetricsF>
#include <QImage>
#include <QStringList>
#include <vector>

namespace report {

class TextMeasure {
public:
    explicit TextMeasure(const PageResources& resources);

    double widthMm(int font, const QString& text);
    double lineHeightMm(int font);
    // Lines of `text` that fit in `widthMm`, breaking at spaces, at line breaks, and inside words
    // longer than a line.
    QStringList wrap(int font, const QString& text, double widthMm);

private:
    const QFontMetricsF& metrics(int font);

    const PageResources& resources_;
    QImage device_;
    std::vector<std::unique_ptr<QFontMetricsF>> metrics_;
};

} // namespace report
