/*
 * Wraps one libdeflate compressor, allocated at kLevel by the constructor (bad_alloc when that
 * fails) and freed by the destructor.
 */
#include "report/outputs/pdf/Deflate.h"

#include <libdeflate.h>
#include <new>

namespace report::pdf {

Deflate::Deflate()
    : compressor_(libdeflate_alloc_compressor(kLevel))
{
    if (!compressor_)
        throw std::bad_alloc();
}

Deflate::~Deflate() { libdeflate_free_compressor(compressor_); }

void Deflate::compress(std::string_view data, std::string& out)
{
    // Sized to the worst-case bound first, then shrunk to the bytes actually produced.
    out.resize(libdeflate_zlib_compress_bound(compressor_, data.size()));
    const size_t size = libdeflate_zlib_compress(compressor_, data.data(), data.size(), out.data(), out.size());
    out.resize(size);
}

} // namespace report::pdf
