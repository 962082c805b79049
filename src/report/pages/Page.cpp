/*
 * Interns fonts, shape styles and pictures into per-generation tables whose positions are the
 * indices page items store, and gives each PageResources a process-wide id. Resolves the
 * page-count token in item texts, leaving the page-number token alone. Document keeps every page
 * packed through a PagePacker that lives only until finish(), and unpacks a page whenever one is
 * asked for.
 */
#include "report/pages/Page.h"

#include "report/model/ReportError.h"
#include "report/pages/PagePack.h"

#include <atomic>

namespace report {
namespace {
    // Linear search returning the first equal entry, so equal values share one index. The limit
    // keeps every index within quint16; 0xFFFF itself is never handed out.
    template <typename T> quint16 intern(std::vector<T>& table, const T& value)
    {
        for (size_t i = 0; i < table.size(); ++i) {
            if (table[i] == value)
                return quint16(i);
        }
        if (table.size() >= 0xFFFF)
            throw ReportError(QStringLiteral("Too many distinct styles in one report"));
        table.push_back(value);
        return quint16(table.size() - 1);
    }
} // namespace

PageResources::PageResources()
{
    // The counter is atomic so resources created in different threads get distinct ids; the first
    // is 1.
    static std::atomic<quint64> lastId { 0 };
    id_ = ++lastId;
}

PageResources::~PageResources() = default;

quint16 PageResources::font(const FontSpec& spec) { return intern(fonts_, spec); }

quint16 PageResources::shapeStyle(const ShapeStyle& style) { return intern(shapeStyles_, style); }

quint16 PageResources::image(const Picture& picture)
{
    // Pictures compare by QImage::cacheKey, not by pixels or JPEG bytes: copies of one QImage
    // share an index, separately loaded equal images get two.
    for (size_t i = 0; i < images_.size(); ++i) {
        if (images_[i].image.cacheKey() == picture.image.cacheKey())
            return quint16(i);
    }
    images_.push_back(picture);
    return quint16(images_.size() - 1);
}

QString itemText(const PageItem& item, int pageCount)
{
    // No token: the stored text is returned without a copy being made here.
    if (!(item.flags & PageItem::PageCountToken))
        return item.text;
    return itemText(item.flags, item.text, pageCount);
}

QString itemText(quint8 flags, QStringView text, int pageCount)
{
    QString shown = text.toString();
    if (flags & PageItem::PageCountToken)
        shown.replace(QLatin1String("%2"), pageCount > 0 ? QString::number(pageCount) : QStringLiteral("..."));
    return shown;
}

QStringList Page::texts(int pageCount) const
{
    QStringList result;
    for (const PageItem& item : items) {
        if (item.kind == PageItem::Text)
            result << itemText(item, pageCount);
    }
    return result;
}

Document::Document() = default;
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

void Document::keep(const Page& page)
{
    // The packer is made with the first page kept and holds its buffers from page to page.
    if (!packer_)
        packer_ = std::make_unique<PagePacker>();
    pages_.push_back(packer_->pack(page));
}

// at() throws std::out_of_range for an index outside the kept pages.
Page Document::page(int index) const { return unpackPage(pages_.at(size_t(index))); }

void Document::forEachText(int index, const std::function<void(quint8 flags, QStringView text)>& text) const
{
    forEachPackedText(pages_.at(size_t(index)), text);
}

std::vector<Page> Document::pages() const
{
    std::vector<Page> all;
    all.reserve(pages_.size());
    for (const QByteArray& packed : pages_)
        all.push_back(unpackPage(packed));
    return all;
}

void Document::finish()
{
    complete_ = true;
    // No pages follow, so spare capacity and the packer's buffers are released.
    pages_.shrink_to_fit();
    packer_.reset();
}

} // namespace report
