#pragma once
// Generated pages: display lists in millimetres from the top-left corner of the paper. Items refer
// to fonts, pens and pictures by index into PageResources, shared by every page of one generation,
// so a page holds little more than positions and texts. Pages are values; a Document owns them.

#include "report/model/PageSetup.h"
#include "report/model/Picture.h"
#include "report/model/Style.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace report {

struct PageItem {
    enum Kind : quint8 { Text, Rect, Line, Image };
    enum Flag : quint8 {
        NoFlags = 0,
        PageNumberToken = 1, // text holds "%1" for the page number, filled when the page is numbered
        PageCountToken = 2, // text holds "%2" for the page count, filled when painted
        FitsWidth = 4, // a wrapped line: the layout measured it to fit the item's width
    };

    Kind kind = Text;
    TextAlign align = TextAlign::Left;
    quint8 flags = NoFlags;
    quint16 style = 0; // font (Text), pen and brush (Rect, Line) or picture (Image) index
    float xMm = 0, yMm = 0, widthMm = 0, heightMm = 0; // a Line runs from (x, y) to (x + w, y + h)
    QString text;
};

class PagePacker;

// Fonts, shape styles and pictures of one generation, shared by its passes. Interning returns a
// stable index.
class PageResources {
public:
    PageResources();
    ~PageResources();
    PageResources(const PageResources&) = delete;
    PageResources& operator=(const PageResources&) = delete;
    // Unique for the process's lifetime, so components can cache indexes per generation.
    quint64 id() const { return id_; }

    quint16 font(const FontSpec& spec);
    quint16 shapeStyle(const ShapeStyle& style);
    quint16 image(const Picture& picture);

    const FontSpec& fontAt(int index) const { return fonts_[size_t(index)]; }
    const ShapeStyle& shapeStyleAt(int index) const { return shapeStyles_[size_t(index)]; }
    const QImage& imageAt(int index) const { return images_[size_t(index)].image; }
    const Picture& pictureAt(int index) const { return images_[size_t(index)]; }
    int fontCount() const { return int(fonts_.size()); }

private:
    quint64 id_;
    std::vector<FontSpec> fonts_;
    std::vector<ShapeStyle> shapeStyles_;
    std::vector<Picture> images_;
};

struct Page {
    int number = 0; // 1-based
    std::vector<PageItem> items;

    // The text of every text item in display order, page tokens resolved with `pageCount`.
    QStringList texts(int pageCount) const;
};

// A generated report: what the screen viewer shows and tests inspect. Pages are added while it is
// generated (`keep`); `finish` says the last one is there. Kept pages are packed (PagePack.h),
// so a report of ten thousand pages stays in tens of megabytes; `page` unpacks one.
struct Document {
    QString name;
    PageSetup setup;
    std::shared_ptr<PageResources> resources = std::make_shared<PageResources>();

    Document();
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;

    // Adds the next page.
    void keep(const Page& page);
    // The page at `index` (0-based), unpacked.
    Page page(int index) const;
    // Every page, unpacked: for short reports and tests; a long one is read page by page.
    std::vector<Page> pages() const;
    // Calls `text` with the flags and text of every text item of the page at `index`, without
    // unpacking it; the view lasts for the call only.
    void forEachText(int index, const std::function<void(quint8 flags, QStringView text)>& text) const;
    // The last page is kept.
    void finish();
    bool complete() const { return complete_; }

    int pageCount() const { return int(pages_.size()); }
    // The page count that page texts print: 0 while the report is not complete.
    int knownPageCount() const { return complete_ ? pageCount() : 0; }

private:
    std::vector<QByteArray> pages_;
    bool complete_ = false;
    std::unique_ptr<PagePacker> packer_; // while pages are being kept
};

// The text an item shows on a page of a report with `pageCount` pages; while the count is not
// known (0) it shows as "...".
QString itemText(const PageItem& item, int pageCount);
// The same for a text item's `flags` and `text` as a kept page gives them.
QString itemText(quint8 flags, QStringView text, int pageCount);

} // namespace report
