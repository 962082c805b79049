#include "report/model/Style.h"

namespace report {

QFont FontSpec::toQFont(double scale) const
{
    QFont font(family);
    font.setPointSizeF(sizePt * scale);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    // Positions come from the layout in millimetres; hinting would move glyphs between zooms.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace report
