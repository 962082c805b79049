#pragma once
// The rows an open query has read, held compactly: a row is one run of bytes in large shared
// blocks, each value a type tag followed by its data (integer, real, UTF-8 text, blob or null).
// Values turn back into QVariants (qint64, double, QString, QByteArray or null) only when read.
//
// Rows are appended in result order; a replaced row is written anew and its old bytes stay
// unused until the store is cleared. Ownership: owned by its query. Not thread-safe.

#include <QStringEncoder>
#include <QVariant>
#include <memory>
#include <vector>

namespace db::detail {

class RowStore {
public:
    using Row = std::vector<QVariant>;

    // Empties the store for rows of `columnCount` values and releases its memory.
    void clear(int columnCount = 0);

    int size() const { return static_cast<int>(rows_.size()); }
    bool empty() const { return rows_.empty(); }

    // `row` holds the store's column count of values: integers, doubles, text, byte arrays or
    // null; a value of any other type is kept as its text.
    void append(const Row& row);
    void replace(int index, const Row& row);

    // `index` and `column` must be in range.
    QVariant value(int index, int column) const;
    void read(int index, Row& row) const;

private:
    const char* encode(const Row& row);

    int columnCount_ = 0;
    std::vector<const char*> rows_; // start of each row's bytes
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* cursor_ = nullptr; // first free byte of the last block
    size_t blockFree_ = 0;
    QByteArray scratch_; // the row being encoded
    // Where value() last started reading: row, column and that column's first byte.
    struct Seek {
        int row = -1;
        int column = 0;
        const char* position = nullptr;
    };
    mutable Seek seek_;
    QStringEncoder utf8_ { QStringEncoder::Utf8, QStringConverter::Flag::Stateless };
};

} // namespace db::detail
