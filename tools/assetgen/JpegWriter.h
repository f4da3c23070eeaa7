#pragma once

#include <string>

#include "Picture.h"

namespace assetgen {

// A small baseline JPEG encoder (8-bit, YCbCr 4:2:0, the standard Huffman tables), enough for
// the backdrops and the company logo. Cairo writes only PNG, and the tool has no other
// picture library; the output is the same bytes for the same picture on every machine.
class JpegWriter {
public:
    // quality 1..100 as in the usual libjpeg scale. Alpha is ignored (drawn over black).
    static std::string encode(const Picture& pic, int quality);
};

}  // namespace assetgen
