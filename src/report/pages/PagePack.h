#pragma once
// A kept page's display list in a few kilobytes: the items laid out field by field (kinds, then
// styles, then each coordinate, then the texts), then deflated. Rows of a report repeat their
// columns' positions and styles, so a page of some hundreds of items packs into a tenth of what
// its PageItems hold. Packing is exact: every coordinate, flag and text comes back unchanged.

#include <QByteArray>
#include <QStringView>
#include <functional>
#include <memory>
#include <string>

struct libdeflate_compressor;

namespace report {

struct Page;

// Packs pages one after another with one compressor and one scratch buffer.
class PagePacker {
public:
    PagePacker();
    ~PagePacker();
    PagePacker(const PagePacker&) = delete;
    PagePacker& operator=(const PagePacker&) = delete;

    QByteArray pack(const Page& page);

private:
    libdeflate_compressor* compressor_;
    std::string fields_;
    std::string compressed_;
};

// The page `packed` holds, as it was packed. Throws ReportError when `packed` is damaged.
Page unpackPage(const QByteArray& packed);

// Calls `text` with the flags and text of every text item of `packed`, in display order, without
// unpacking the page (what a search of every page needs). The view lasts for the call only.
void forEachPackedText(const QByteArray& packed, const std::function<void(quint8 flags, QStringView text)>& text);

} // namespace report
