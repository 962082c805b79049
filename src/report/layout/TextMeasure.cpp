/*
 * Measures text in millimetres with font metrics bound to a 1×1 image whose resolution is set to
 * the layout DPI, so widths do not depend on the output device. Metrics are created on first use
 * for each font index and kept for the object's life. wrap() remembers what wrapUncached()
 * returns, keyed by font, width in micrometres and text.
 */
#include "report/layout/TextMeasure.h"

namespace report {
TextMeasure::TextMeasure(const PageResources& resources)
    : resources_(resources)
    , device_(1, 1, QImage::Format_RGB32)
{
    // At 1200 dpi this is 1200 / 0.0254 ≈ 47244.09, and the +0.5 rounds it to 47244 dots per metre
    // before truncation.
    const int dotsPerMeter = int(kLayoutDpi / 0.0254 + 0.5);
    device_.setDotsPerMeterX(dotsPerMeter);
    device_.setDotsPerMeterY(dotsPerMeter);
}

const QFontMetricsF& TextMeasure::metrics(int font)
{
    // Grows the table up to the requested index; slots skipped over stay null until their font is
    // asked for.
    if (font >= int(metrics_.size()))
        metrics_.resize(size_t(font) + 1);
    auto& slot = metrics_[size_t(font)];
    if (!slot)
        slot = std::make_unique<QFontMetricsF>(resources_.fontAt(font).toQFont(), &device_);
    return *slot;
}

double TextMeasure::widthMm(int font, const QString& text)
{
    return metrics(font).horizontalAdvance(text) * kMmPerLayoutDot;
}

double TextMeasure::lineHeightMm(int font) { return metrics(font).lineSpacing() * kMmPerLayoutDot; }

QStringList TextMeasure::wrap(int font, const QString& text, double widthMm)
{
    // The width is rounded to micrometres, so 45.0004 mm and 45.0 mm both give key 45000 and share
    // one cache.
    auto& known = wraps_[{ font, qRound64(widthMm * 1000) }];
    const auto found = known.constFind(text);
    if (found != known.constEnd())
        return *found;
    // insert returns an iterator to the stored entry, so the first call returns the same lines
    // later calls find.
    return *known.insert(text, wrapUncached(font, text, widthMm));
}

QStringList TextMeasure::wrapUncached(int font, const QString& text, double widthMm)
{
    const QFontMetricsF& fm = metrics(font);
    const double limit = widthMm / kMmPerLayoutDot;
    QStringList lines;
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QString& paragraph : normalized.split(QLatin1Char('\n'))) {
        // Most cells hold one short line: measure the whole paragraph once before wrapping.
        if (fm.horizontalAdvance(paragraph) <= limit) {
            lines << paragraph;
            continue;
        }
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // An empty candidate is accepted so that leading spaces on an empty line do not flush
            // it.
            if (fm.horizontalAdvance(candidate) <= limit || candidate.isEmpty()) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                lines << line;
            // A word wider than the line breaks between characters.
            line = word;
            // Splits off the longest prefix that fits, keeping at least one character per piece so
            // a glyph wider than the limit still advances. If the limit fits three characters,
            // "abcdefgh" gives "abc" and "def", and "gh" stays as the open line.
            while (line.size() > 1 && fm.horizontalAdvance(line) > limit) {
                int fit = 1;
                while (fit < line.size() && fm.horizontalAdvance(line.left(fit + 1)) <= limit)
                    ++fit;
                lines << line.left(fit);
                line = line.mid(fit);
            }
        }
        // The last line of each paragraph is emitted even when empty, so blank paragraphs keep
        // their line.
        lines << line;
    }
    return lines;
}

} // namespace report
