#include "engine/detail/RowStore.h"

#include <algorithm>
#include <cstring>

namespace db::detail {
namespace {

    enum Tag : char { Null, Integer, Real, Text, Blob };

    // Blocks start small, so a query of a few rows costs little, and double up to 1 MB.
    constexpr size_t firstBlockSize = 4 * 1024;
    constexpr size_t blockDoublings = 8;
    constexpr size_t maxLengthBytes = 10; // an unsigned 64-bit varint

    // Unsigned LEB128: seven bits a byte, the high bit set on all but the last.
    size_t putVarint(char* out, quint64 value)
    {
        size_t n = 0;
        while (value >= 0x80) {
            out[n++] = static_cast<char>(value | 0x80);
            value >>= 7;
        }
        out[n++] = static_cast<char>(value);
        return n;
    }

    quint64 getVarint(const char*& p)
    {
        quint64 value = 0;
        for (int shift = 0;; shift += 7) {
            const auto byte = static_cast<unsigned char>(*p++);
            value |= quint64(byte & 0x7f) << shift;
            if (!(byte & 0x80))
                return value;
        }
    }

    // Small negative integers stay short: 0, -1, 1, -2, ... map to 0, 1, 2, 3, ...
    quint64 zigzag(qint64 value) { return (quint64(value) << 1) ^ quint64(value >> 63); }
    qint64 unzigzag(quint64 value) { return qint64(value >> 1) ^ -qint64(value & 1); }

    void skipValue(const char*& p)
    {
        switch (*p++) {
        case Integer:
            getVarint(p);
            break;
        case Real:
            p += sizeof(double);
            break;
        case Text:
        case Blob: {
            const quint64 length = getVarint(p);
            p += length;
            break;
        }
        default:
            break;
        }
    }

    QVariant readValue(const char*& p)
    {
        switch (*p++) {
        case Integer:
            return QVariant(unzigzag(getVarint(p)));
        case Real: {
            double value;
            std::memcpy(&value, p, sizeof value);
            p += sizeof value;
            return QVariant(value);
        }
        case Text: {
            const auto length = static_cast<qsizetype>(getVarint(p));
            const char* text = p;
            p += length;
            return QVariant(QString::fromUtf8(text, length));
        }
        case Blob: {
            const auto length = static_cast<qsizetype>(getVarint(p));
            const char* data = p;
            p += length;
            // An empty blob reads from SQLite as a null byte array; keep it so.
            return QVariant(length ? QByteArray(data, length) : QByteArray());
        }
        default:
            return QVariant();
        }
    }

} // namespace

void RowStore::clear(int columnCount)
{
    columnCount_ = columnCount;
    rows_ = decltype(rows_)();
    blocks_ = decltype(blocks_)();
    cursor_ = nullptr;
    blockFree_ = 0;
    scratch_ = decltype(scratch_)();
}

void RowStore::append(const Row& row) { rows_.push_back(encode(row)); }

void RowStore::replace(int index, const Row& row) { rows_[static_cast<size_t>(index)] = encode(row); }

const char* RowStore::encode(const Row& row)
{
    scratch_.clear();
    for (int column = 0; column < columnCount_; ++column) {
        const QVariant& value = row[static_cast<size_t>(column)];
        size_t at = scratch_.size();
        if (value.isNull()) {
            scratch_.push_back(Null);
            continue;
        }
        switch (value.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
            scratch_.resize(at + 1 + maxLengthBytes);
            scratch_[at] = Integer;
            scratch_.resize(at + 1 + putVarint(&scratch_[at + 1], zigzag(value.toLongLong())));
            break;
        case QMetaType::Double: {
            const double real = value.toDouble();
            scratch_.resize(at + 1 + sizeof real);
            scratch_[at] = Real;
            std::memcpy(&scratch_[at + 1], &real, sizeof real);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            const auto length = static_cast<size_t>(bytes.size());
            scratch_.resize(at + 1 + maxLengthBytes + length);
            scratch_[at] = Blob;
            at += 1 + putVarint(&scratch_[at + 1], length);
            std::memcpy(&scratch_[at], bytes.constData(), length);
            scratch_.resize(at + length);
            break;
        }
        default: {
            // The UTF-8 goes after room for the longest length prefix, then moves up to the
            // prefix's real end.
            const QString text = value.toString();
            const size_t textAt = at + 1 + maxLengthBytes;
            scratch_.resize(textAt + static_cast<size_t>(utf8_.requiredSpace(text.size())));
            const char* end = utf8_.appendToBuffer(&scratch_[textAt], text);
            const auto length = static_cast<size_t>(end - &scratch_[textAt]);
            scratch_[at] = Text;
            at += 1 + putVarint(&scratch_[at + 1], length);
            std::memmove(&scratch_[at], &scratch_[textAt], length);
            scratch_.resize(at + length);
            break;
        }
        }
    }

    const size_t size = std::max<size_t>(scratch_.size(), 1);
    if (size > blockFree_) {
        const size_t grown = firstBlockSize << std::min(blocks_.size(), blockDoublings);
        const size_t blockSize = std::max(grown, size);
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(blockSize));
        cursor_ = blocks_.back().get();
        blockFree_ = blockSize;
    }
    char* start = cursor_;
    std::memcpy(start, scratch_.data(), scratch_.size());
    cursor_ += size;
    blockFree_ -= size;
    return start;
}

QVariant RowStore::value(int index, int column) const
{
    const char* p = rows_[static_cast<size_t>(index)];
    for (int i = 0; i < column; ++i)
        skipValue(p);
    return readValue(p);
}

void RowStore::read(int index, Row& row) const
{
    const char* p = rows_[static_cast<size_t>(index)];
    row.resize(static_cast<size_t>(columnCount_));
    for (QVariant& value : row)
        value = readValue(p);
}

} // namespace db::detail
