// The session's linguistic sort for ORDER BY: Unicode collation for Brazilian Portuguese
// through QCollator (ICU), so "Água" sorts among the A's and "Queijo do Reino" before
// "Queijo Prato". Texts equal under the collation but not byte for byte keep a fixed order.
// After ALTER SESSION SET NLS_SORT = BINARY it compares bytes.
#include "engine/EDatabaseError.h"
#include "engine/backends/sqlite/dialect/FunctionSupport.h"
#include "engine/backends/sqlite/dialect/OracleDialect.h"

#include <QCollator>
#include <QStringDecoder>
#include <QVarLengthArray>
#include <cstring>

namespace db::sqlite::dialect {

namespace {

    struct Sort {
        QCollator collator;
        const OracleSession* session;
    };

    // Spaces, digits and capital letters alone sort by their bytes under the collation too
    // (codes such as "010200001" or "CX 12"): no collator for them.
    bool bytesSortLinguistically(const unsigned char* text, int length)
    {
        for (int i = 0; i < length; ++i) {
            const unsigned char c = text[i];
            if (c != ' ' && !(c >= '0' && c <= '9') && !(c >= 'A' && c <= 'Z'))
                return false;
        }
        return true;
    }

    // UTF-8 as UTF-16 in `buffer` without a heap block for the short texts of a sort key.
    QStringView utf16(QVarLengthArray<QChar, 128>& buffer, const void* text, int length)
    {
        buffer.resize(length); // UTF-16 never takes more units than UTF-8 takes bytes
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QChar* end = decoder.appendToBuffer(buffer.data(), QByteArrayView(static_cast<const char*>(text), length));
        return QStringView(buffer.data(), end);
    }

    int compareLinguistic(void* data, int lengthA, const void* a, int lengthB, const void* b)
    {
        const auto* sort = static_cast<Sort*>(data);
        const int bytes = std::memcmp(a, b, size_t(std::min(lengthA, lengthB)));
        const int byteOrder = bytes != 0 ? bytes : lengthA - lengthB;
        if (byteOrder == 0 || sort->session->binarySort)
            return byteOrder; // the keys of one group repeat (its table, its line)
        if (bytesSortLinguistically(static_cast<const unsigned char*>(a), lengthA)
            && bytesSortLinguistically(static_cast<const unsigned char*>(b), lengthB))
            return byteOrder;
        QVarLengthArray<QChar, 128> left, right;
        const int order = sort->collator.compare(utf16(left, a, lengthA), utf16(right, b, lengthB));
        return order != 0 ? order : byteOrder;
    }

    void deleteSort(void* sort) { delete static_cast<Sort*>(sort); }

} // namespace

void registerLinguisticSort(sqlite3* db, const OracleSession* session)
{
    auto* sort = new Sort { QCollator(QLocale(QLocale::Portuguese, QLocale::Brazil)), session };
    sort->collator.setCaseSensitivity(Qt::CaseSensitive);
    if (sqlite3_create_collation_v2(db, kLinguisticCollation, SQLITE_UTF8, sort, compareLinguistic, deleteSort)
        != SQLITE_OK) {
        delete sort;
        throw EDatabaseError(QStringLiteral("cannot register the linguistic collation: %1")
                                 .arg(QString::fromUtf8(sqlite3_errmsg(db))));
    }
}

} // namespace db::sqlite::dialect
