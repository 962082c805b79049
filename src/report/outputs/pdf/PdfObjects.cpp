/*
 * Writes numbered objects into one buffer, records each object's byte offset as flushed_ plus the
 * buffer's length, and hands the buffer to the device once it reaches kFlushBytes. reserve()
 * appends a -1 offset and begin() replaces it with the real offset, so objects may be written in
 * any order after their numbers are handed out. finish() turns the offsets into the
 * cross-reference table; it comes last, after every reserved object is written. Object 0 is the
 * free head of the table, held by offsets_' initial entry.
 */
#include "report/outputs/pdf/PdfObjects.h"

#include "report/model/ReportError.h"
#include "report/outputs/pdf/PdfSyntax.h"

#include <QIODevice>
#include <cstdio>

namespace report::pdf {
namespace {
    constexpr size_t kFlushBytes = 256 * 1024;
} // namespace

PdfObjects::PdfObjects(QIODevice& device)
    : device_(device)
{
    // Twice the threshold, so appending up to another full threshold to a nearly full buffer needs
    // no reallocation.
    out_.reserve(kFlushBytes * 2);
    // The second line's bytes above 127 mark the file as binary for transfer programs.
    out_ += "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
}

int PdfObjects::reserve()
{
    // -1 marks the number as reserved and unwritten; finish() refuses to write a table while one
    // is left.
    offsets_.push_back(-1);
    return int(offsets_.size() - 1);
}

std::string& PdfObjects::begin(int object)
{
    // The offset is taken before "n 0 obj": a cross-reference entry points at the object's first
    // byte.
    offsets_[size_t(object)] = size();
    appendInt(out_, object);
    out_ += " 0 obj\n";
    return out_;
}

void PdfObjects::end()
{
    out_ += "\nendobj\n";
    // The size is checked only between objects, so one large stream can push the buffer far past
    // kFlushBytes before it goes out.
    flushIfFull();
}

void PdfObjects::stream(int object, std::string_view dictionary, std::string_view data, bool deflated)
{
    std::string& out = begin(object);
    out += "<<";
    out += dictionary;
    out += deflated ? "/Filter/FlateDecode/Length " : "/Length ";
    // /Length is the byte count of `data` as given: the compressed size when deflated.
    appendInt(out, (long long)data.size());
    out += ">>\nstream\n";
    out += data;
    out += "\nendstream";
    end();
}

void PdfObjects::flushIfFull()
{
    if (out_.size() >= kFlushBytes)
        flush();
}

void PdfObjects::flush()
{
    if (out_.empty())
        return;
    // A short write counts as a failure; nothing is retried.
    if (device_.write(out_.data(), qint64(out_.size())) != qint64(out_.size()))
        throw ReportError(QStringLiteral("Cannot write the PDF file: %1").arg(device_.errorString()));
    // Counting flushed bytes keeps size() and every recorded offset absolute within the file.
    flushed_ += (long long)out_.size();
    out_.clear();
}

void PdfObjects::finish(int catalog, int info, const std::string& id)
{
    const long long xref = size();
    out_ += "xref\n0 ";
    appendInt(out_, (long long)offsets_.size());
    out_ += "\n0000000000 65535 f \n";
    char entry[24];
    for (size_t i = 1; i < offsets_.size(); ++i) {
        if (offsets_[i] < 0)
            throw ReportError(QStringLiteral("PDF object %1 was reserved but never written").arg(i));
        // Every entry is exactly 20 bytes (10-digit offset, space, 5-digit generation, space, n,
        // space, newline), which fits `entry` with its terminating zero.
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", offsets_[i]);
        out_ += entry;
        flushIfFull();
    }
    out_ += "trailer\n<</Size ";
    appendInt(out_, (long long)offsets_.size());
    out_ += "/Root ";
    appendRef(out_, catalog);
    out_ += "/Info ";
    appendRef(out_, info);
    // Both elements of /ID get the same identifier.
    out_ += "/ID[<" + id + "><" + id + ">]>>\nstartxref\n";
    appendInt(out_, xref);
    out_ += "\n%%EOF\n";
    flush();
}

} // namespace report::pdf
