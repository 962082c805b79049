#pragma once
// The object layer of a PDF file: numbered objects written one after the other into one growing
// buffer that goes to the output device whenever it holds more than a few hundred kilobytes, the
// offsets each object starts at, and the cross-reference table and trailer at the end. Object
// numbers can be reserved before their object is written, so a page can refer to things (fonts,
// the page tree) that are written only at the end. Throws ReportError when the device fails.

#include <QString>
#include <string>
#include <string_view>
#include <vector>

class QIODevice;

namespace report::pdf {

class PdfObjects {
public:
    explicit PdfObjects(QIODevice& device); // writes the header
    PdfObjects(const PdfObjects&) = delete;
    PdfObjects& operator=(const PdfObjects&) = delete;

    int reserve(); // a new object number

    // Starts object `object` ("n 0 obj"); the caller appends its body to out(), then calls end().
    std::string& begin(int object);
    void end();
    // A whole stream object: `dictionary` holds the entries besides /Length (and /Filter when
    // `deflated`), without the << >>.
    void stream(int object, std::string_view dictionary, std::string_view data, bool deflated);

    long long size() const { return flushed_ + (long long)out_.size(); } // bytes written so far

    // Writes the cross-reference table and the trailer with the file identifier `id` (hex
    // digits), and flushes. Every reserved object must have been written.
    void finish(int catalog, int info, const std::string& id);

private:
    void flushIfFull();
    void flush();

    QIODevice& device_;
    std::string out_;
    long long flushed_ = 0; // bytes already on the device
    std::vector<long long> offsets_ { 0 }; // by object number; -1: reserved, not yet written
};

} // namespace report::pdf
