/*
 * Serialises a page column by column (number, item count, then every item's kind, alignment,
 * flags, style, each coordinate in turn, text length, a padding byte when needed and the UTF-16
 * texts) and deflates it with libdeflate at level 1, prefixed by the uncompressed size. unpackPage
 * reads the fields back in the same order through FieldReader, which throws ReportError on any
 * overrun, and demands that every byte is used. forEachPackedText walks the same layout, skipping
 * the columns it needs not. pack() and both readers must keep one field order.
 */
#include "report/pages/PagePack.h"

#include "report/pages/Page.h"
#include "report/model/ReportError.h"

#include <cstring>
#include <libdeflate.h>
#include <new>

namespace report {
namespace {
    // Fast over small: a page is packed while the next one is laid out.
    constexpr int kLevel = 1;

    template <typename T> void put(std::string& out, T value)
    {
        // The value's raw bytes in native byte order, so packed pages carry the writing machine's
        // endianness.
        out.append(reinterpret_cast<const char*>(&value), sizeof value);
    }

    // Reads the packed fields in the order they were written, refusing to run past their end.
    class FieldReader {
    public:
        FieldReader(const char* data, size_t size)
            : start_(data)
            , at_(data)
            , end_(data + size)
        {
        }

        // Skips the padding byte written to align what follows to two bytes.
        void alignToTwo()
        {
            // Parity is counted from the start of the fields, the same way pack() tests
            // fields_.size() % 2.
            if ((at_ - start_) % 2)
                take(1);
        }

        const char* take(size_t bytes)
        {
            // Comparing with the bytes left, not at_ + bytes with end_, avoids forming a pointer
            // past the buffer.
            if (bytes > size_t(end_ - at_))
                throw ReportError(QStringLiteral("A kept page is damaged"));
            const char* start = at_;
            at_ += bytes;
            return start;
        }

        template <typename T> T get()
        {
            T value;
            std::memcpy(&value, take(sizeof value), sizeof value);
            return value;
        }

        bool atEnd() const { return at_ == end_; }

    private:
        const char* start_;
        const char* at_;
        const char* end_;
    };

    struct Decompressor {
        // Allocation may give null; inflate() checks it before use. The destructor frees it when
        // its thread ends.
        libdeflate_decompressor* d = libdeflate_alloc_decompressor();
        ~Decompressor() { libdeflate_free_decompressor(d); }
    };
} // namespace

PagePacker::PagePacker()
    : compressor_(libdeflate_alloc_compressor(kLevel))
{
    // A null compressor can only come from failed allocation, reported as such.
    if (!compressor_)
        throw std::bad_alloc();
}

PagePacker::~PagePacker() { libdeflate_free_compressor(compressor_); }

QByteArray PagePacker::pack(const Page& page)
{
    const std::vector<PageItem>& items = page.items;
    // fields_ and compressed_ persist between pages, so their capacity is reused.
    fields_.clear();
    put<qint32>(fields_, page.number);
    put<quint32>(fields_, quint32(items.size()));
    for (const PageItem& item : items)
        put<quint8>(fields_, item.kind);
    for (const PageItem& item : items)
        put<quint8>(fields_, quint8(item.align));
    for (const PageItem& item : items)
        put<quint8>(fields_, item.flags);
    for (const PageItem& item : items)
        put<quint16>(fields_, item.style);
    for (float PageItem::*coordinate : { &PageItem::xMm, &PageItem::yMm, &PageItem::widthMm, &PageItem::heightMm }) {
        for (const PageItem& item : items)
            put<float>(fields_, item.*coordinate);
    }
    for (const PageItem& item : items)
        put<quint32>(fields_, quint32(item.text.size()));
    // Example: one item takes 4 + 4 + 1 + 1 + 1 + 2 + 16 + 4 = 33 bytes, so a zero byte makes it
    // 34 before its text.
    if (fields_.size() % 2)
        fields_ += '\0'; // the texts start aligned, so they can be read in place
    for (const PageItem& item : items)
        fields_.append(reinterpret_cast<const char*>(item.text.utf16()), size_t(item.text.size()) * sizeof(char16_t));

    // Sizing to the compression bound guarantees libdeflate room for any input, so compression
    // cannot fail for lack of space.
    compressed_.resize(libdeflate_deflate_compress_bound(compressor_, fields_.size()));
    const size_t size
        = libdeflate_deflate_compress(compressor_, fields_.data(), fields_.size(), compressed_.data(), compressed_.size());
    QByteArray packed;
    packed.reserve(qsizetype(sizeof(quint32) + size));
    const quint32 fieldsSize = quint32(fields_.size());
    // The uncompressed size goes first, so inflate() can size its buffer exactly.
    packed.append(reinterpret_cast<const char*>(&fieldsSize), sizeof fieldsSize);
    packed.append(compressed_.data(), qsizetype(size));
    return packed;
}

namespace {
    // The fields `packed` holds, into `fields`.
    void inflate(const QByteArray& packed, std::string& fields)
    {
        quint32 fieldsSize = 0;
        if (size_t(packed.size()) < sizeof fieldsSize)
            throw ReportError(QStringLiteral("A kept page is damaged"));
        std::memcpy(&fieldsSize, packed.constData(), sizeof fieldsSize);
        fields.resize(fieldsSize);
        // One decompressor per thread: pages unpacked in several threads at once do not share one.
        thread_local Decompressor decompressor;
        if (!decompressor.d)
            throw std::bad_alloc();
        // With no actual-size pointer libdeflate succeeds only when the output fills `fields`
        // exactly, so a stream shorter or longer than the stored size counts as damage.
        if (libdeflate_deflate_decompress(decompressor.d, packed.constData() + sizeof fieldsSize,
                size_t(packed.size()) - sizeof fieldsSize, fields.data(), fields.size(), nullptr)
            != LIBDEFLATE_SUCCESS)
            throw ReportError(QStringLiteral("A kept page is damaged"));
    }
} // namespace

Page unpackPage(const QByteArray& packed)
{
    std::string fields;
    inflate(packed, fields);
    FieldReader in(fields.data(), fields.size());
    Page page;
    page.number = in.get<qint32>();
    const quint32 count = in.get<quint32>();
    // Each item needs at least 29 bytes, so the check is loose but stops a huge count before
    // anything is allocated.
    if (count > fields.size()) // every item takes bytes of its own: no allocation on a damaged count
        throw ReportError(QStringLiteral("A kept page is damaged"));
    page.items.resize(count);
    for (PageItem& item : page.items)
        item.kind = PageItem::Kind(in.get<quint8>());
    for (PageItem& item : page.items)
        item.align = TextAlign(in.get<quint8>());
    for (PageItem& item : page.items)
        item.flags = in.get<quint8>();
    for (PageItem& item : page.items)
        item.style = in.get<quint16>();
    for (float PageItem::*coordinate : { &PageItem::xMm, &PageItem::yMm, &PageItem::widthMm, &PageItem::heightMm }) {
        for (PageItem& item : page.items)
            item.*coordinate = in.get<float>();
    }
    std::vector<quint32> lengths(count);
    for (quint32& length : lengths)
        length = in.get<quint32>();
    // Skips the padding byte pack() wrote before the texts.
    in.alignToTwo();
    for (size_t i = 0; i < count; ++i) {
        // A zero length leaves the default empty QString.
        if (lengths[i] > 0) {
            const size_t bytes = size_t(lengths[i]) * sizeof(char16_t);
            const char* source = in.take(bytes);
            QString text(qsizetype(lengths[i]), Qt::Uninitialized);
            std::memcpy(text.data(), source, bytes); // the packed text need not be aligned
            page.items[i].text = std::move(text);
        }
    }
    if (!in.atEnd())
        throw ReportError(QStringLiteral("A kept page is damaged"));
    return page;
}

void forEachPackedText(const QByteArray& packed, const std::function<void(quint8 flags, QStringView text)>& text)
{
    // The buffer is kept per thread; the views handed to `text` point into it.
    thread_local std::string fields;
    inflate(packed, fields);
    FieldReader in(fields.data(), fields.size());
    in.get<qint32>(); // the page number
    const quint32 count = in.get<quint32>();
    if (count > fields.size())
        throw ReportError(QStringLiteral("A kept page is damaged"));
    const char* kinds = in.take(count);
    in.take(count); // alignments
    const char* flags = in.take(count);
    // 2 bytes of style and 16 of coordinates per item.
    in.take(size_t(count) * (sizeof(quint16) + 4 * sizeof(float))); // styles and coordinates
    const char* lengths = in.take(size_t(count) * sizeof(quint32));
    in.alignToTwo();
    for (quint32 i = 0; i < count; ++i) {
        quint32 length;
        std::memcpy(&length, lengths + size_t(i) * sizeof length, sizeof length);
        // Every item's text is taken, text item or not, to keep the reader at the next text.
        const char* start = in.take(size_t(length) * sizeof(char16_t));
        // The texts start at an even offset and each is a whole number of 2-byte units, so each
        // view starts on a char16_t boundary of the buffer.
        if (quint8(kinds[i]) == PageItem::Text)
            text(quint8(flags[i]), QStringView(reinterpret_cast<const char16_t*>(start), qsizetype(length)));
    }
    // Leftover bytes mean damage, as in unpackPage.
    if (!in.atEnd())
        throw ReportError(QStringLiteral("A kept page is damaged"));
}

} // namespace report
