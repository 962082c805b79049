/*
 * Writes each report picture once as a PDF image XObject and remembers its object number by
 * picture index, so later pages refer to the same object. A picture that carries JPEG bytes is
 * stored as they are with DCTDecode, grey when the JPEG has one component. Any other picture is
 * converted to 8-bit grey (when every pixel is grey) or RGB, deflated and written as a stream. Its
 * transparency becomes a separate grey image referenced through /SMask. The picture's number is
 * reserved and recorded before anything is written, and the mask's number is reserved after it.
 */
#include "report/outputs/pdf/PdfImages.h"

#include "report/outputs/pdf/Deflate.h"
#include "report/outputs/pdf/PdfObjects.h"
#include "report/outputs/pdf/PdfSyntax.h"

#include <string>

namespace report::pdf {
namespace {
    // The samples of `image` row after row without padding.
    std::string samples(const QImage& image, int bytesPerPixel)
    {
        std::string data;
        // The row length leaves out the padding QImage adds to each scanline (rows are 32-bit
        // aligned): a 3-pixel RGB row copies 9 bytes out of a 12-byte scanline.
        const size_t row = size_t(image.width()) * size_t(bytesPerPixel);
        data.reserve(row * size_t(image.height()));
        for (int y = 0; y < image.height(); ++y)
            data.append(reinterpret_cast<const char*>(image.constScanLine(y)), row);
        return data;
    }

    // The entries come without << >>, as PdfObjects::stream takes them; every image here has 8
    // bits per component.
    std::string imageDictionary(QSize size, const char* colorSpace)
    {
        std::string d = "/Type/XObject/Subtype/Image/Width ";
        appendInt(d, size.width());
        d += "/Height ";
        appendInt(d, size.height());
        d += "/BitsPerComponent 8/ColorSpace/";
        d += colorSpace;
        return d;
    }
} // namespace

int PdfImages::object(int index, const Picture& picture, PdfObjects& objects, Deflate& deflate)
{
    // An index already written returns its number at once, so a picture shown on many pages is
    // stored one time.
    const auto known = objects_.find(index);
    if (known != objects_.end())
        return known->second;
    const int object = objects.reserve();
    objects_.emplace(index, object);

    // Width and height come from picture.image, the samples from the JPEG file itself; the stream
    // is passed as not deflated, so DCTDecode is its only filter.
    if (!picture.jpeg.isEmpty()) {
        std::string dictionary
            = imageDictionary(picture.image.size(), picture.jpegComponents == 1 ? "DeviceGray" : "DeviceRGB");
        dictionary += "/Filter/DCTDecode";
        objects.stream(object, dictionary, std::string_view(picture.jpeg.constData(), size_t(picture.jpeg.size())), false);
        return object;
    }
    const QImage& image = picture.image;

    std::string compressed;
    int mask = 0;
    if (image.hasAlphaChannel()) {
        // Alpha8 keeps only the alpha channel, written as a one-byte-per-pixel grey image in which
        // 0 is fully transparent.
        const QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
        mask = objects.reserve();
        deflate.compress(samples(alpha, 1), compressed);
        objects.stream(mask, imageDictionary(alpha.size(), "DeviceGray"), compressed, true);
    }
    // A picture with no colour takes one byte per pixel instead of three.
    const bool grey = image.allGray();
    const QImage pixels = image.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    deflate.compress(samples(pixels, grey ? 1 : 3), compressed);
    std::string dictionary = imageDictionary(pixels.size(), grey ? "DeviceGray" : "DeviceRGB");
    if (mask) {
        dictionary += "/SMask ";
        appendRef(dictionary, mask);
    }
    objects.stream(object, dictionary, compressed, true);
    return object;
}

} // namespace report::pdf
