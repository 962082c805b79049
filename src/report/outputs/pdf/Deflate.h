#pragma once
// Whole-buffer DEFLATE in the zlib wrapper (PDF's FlateDecode) through libdeflate, at a level
// chosen for speed. One compressor per instance: give each thread its own.

#include <memory>
#include <string>
#include <string_view>

struct libdeflate_compressor;

namespace report::pdf {

class Deflate {
public:
    static constexpr int kLevel = 4; // of libdeflate's 1 to 12: fast, and the files still smaller than Qt's

    Deflate();
    ~Deflate();
    Deflate(const Deflate&) = delete;
    Deflate& operator=(const Deflate&) = delete;

    // Replaces `out` with the compressed `data`.
    void compress(std::string_view data, std::string& out);

private:
    libdeflate_compressor* compressor_;
};

} // namespace report::pdf
