#pragma once
// A picture the report draws, upright as its EXIF orientation says, with the JPEG file it was
// decoded from when a PDF can carry that file as it is (8-bit grey or colour, baseline or
// progressive, no orientation to apply, decoded whole without a warning): the PDF writer then
// embeds the original instead of deflating its pixels again.

#include <QByteArray>
#include <QImage>

namespace report {

struct Picture {
    Picture() = default;
    Picture(QImage decoded) // a picture with no file behind it
        : image(std::move(decoded))
    {
    }

    // Decodes `data` (PNG, JPEG, BMP ...); a null picture when it is not one. A damaged file
    // that still decodes (a truncated JPEG) keeps the pixels the decoder made of it; the
    // decoder's warnings about it are not printed.
    static Picture decode(const QByteArray& data);

    bool isNull() const { return image.isNull(); }

    QImage image;
    QByteArray jpeg; // the file `image` came from, when a PDF can take it unchanged; else empty
    int jpegComponents = 0; // 1 (grey) or 3 (colour) when `jpeg` is set
};

} // namespace report
