#pragma once
// Builds a page's (or form's) content stream, one method per PDF operator. Coordinates are in
// whatever space the caller set up with transform(); the writer works in millimetres from the
// paper's top-left corner, y downwards. Colours are remembered so an unchanged colour is not
// written again; a new or cleared stream sets each colour before its first use.

#include <QColor>
#include <string>

namespace report::pdf {

class ContentStream {
public:
    const std::string& data() const { return out_; }
    void clear();

    void save() { out_ += "q\n"; }
    void restore();
    void transform(double a, double b, double c, double d, double e, double f);

    void lineWidth(double width);
    void flatCapsMiterJoins() { out_ += "0 J 0 j\n"; }
    void strokeColor(const QColor& color);
    void fillColor(const QColor& color);

    void rect(double x, double y, double width, double height);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void fill() { out_ += "f\n"; }
    void stroke() { out_ += "S\n"; }
    void fillAndStroke() { out_ += "B\n"; }
    void clipToPath() { out_ += "W n\n"; }

    void beginText() { out_ += "BT\n"; }
    void endText() { out_ += "ET\n"; }
    void font(int resource, double size); // "/F<resource> size Tf"
    // The text matrix of an upright font of `size` at baseline point (x, y) in a y-down space.
    void textAt(double size, double x, double y);
    // A TJ array: begin, then glyphs, each with the adjustment after it (thousandths of the
    // font size, positive moves left), then end. An array without glyphs is left out.
    void beginGlyphs()
    {
        out_ += '[';
        open_ = false;
        arrayStart_ = out_.size();
    }
    void glyph(unsigned id, double adjustment);
    void endGlyphs();
    // Marked content whose text, when read back, is `text` whatever its glyphs map to.
    void beginActualText(const QString& text);
    void endMarkedContent() { out_ += "EMC\n"; }

    void drawObject(const char* prefix, int index); // "/<prefix><index> Do"

    std::string& raw() { return out_; }

private:
    void color(const QColor& color, const char* op, QRgb& current);

    static constexpr QRgb kUnknown = 0; // never a colour: colours are kept opaque
    std::string out_;
    QRgb stroke_ = kUnknown;
    QRgb fill_ = kUnknown;
    bool open_ = false; // inside <...> of a TJ array
    size_t arrayStart_ = 0; // just after the TJ array's [
};

} // namespace report::pdf
