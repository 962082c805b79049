#pragma once
// Text widths and line heights in millimetres for the layout, measured at a fixed high resolution
// so that the same report lays out the same on screen, printer and PDF. Word wrapping for memos,
// remembered per font, width and text: a report's texts repeat (the same product in many price
// tables, the counting pass and the painting pass), and each is measured once. Needs a
// QGuiApplication (fonts). One per generation, beside its PageResources, shared by its passes; not
// thread-safe.

#include "report/pages/Page.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QStringList>
#include <map>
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
    QStringList wrapUncached(int font, const QString& text, double widthMm);

    const PageResources& resources_;
    QImage device_;
    std::vector<std::unique_ptr<QFontMetricsF>> metrics_;
    std::map<std::pair<int, qint64>, QHash<QString, QStringList>> wraps_; // by font and width in µm
};

} // namespace report
