#pragma once
// The pictures of one PDF file as image XObjects, each written once, when a page first shows
// it: a JPEG file as it is (DCTDecode); any other picture as 8-bit RGB (grey when it has no
// colour), deflated, with a soft mask when it has transparency.

#include "report/model/Picture.h"

#include <unordered_map>

namespace report::pdf {

class PdfObjects;
class Deflate;

class PdfImages {
public:
    // The object number of the report's picture `index`, written now if it is new.
    int object(int index, const Picture& picture, PdfObjects& objects, Deflate& deflate);

private:
    std::unordered_map<int, int> objects_; // by picture index
};

} // namespace report::pdf
