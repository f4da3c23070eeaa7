/*
 * Turns a picture into the bytes of a JPEG stream held in a string. encode scales the quantiser
 * tables, writes the headers, then walks the picture in 16 x 16 macroblocks; loadMacroblock
 * converts the pixels and encodeBlock transforms, quantises and Huffman-codes each 8 x 8 block
 * through one BitWriter. The quantiser and Huffman tables written to the headers are the ones used
 * for coding, and the two must stay in step or a decoder reads garbage. The writer must be flushed
 * before the end marker is appended.
 */
#include "JpegWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace assetgen {

namespace {

// Maps a position in zigzag order to its index in natural order (row * 8 + column): position 2 is
// index 8, the first column of the second row.
constexpr std::array<int, 64> kZigzag = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                         12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                         35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                         58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// Both base tables are in natural order and apply unchanged at quality 50. writeHeaders reorders
// them to zigzag on output.
constexpr std::array<int, 64> kLumaQuant = {
    16, 11,  10,  16, 24, 40, 51, 61, 12,  12,  14,  19,  26, 58, 60, 55,  14,  13,  16,  24, 40, 57,
    69, 56,  14,  17, 22, 29, 51, 87, 80,  62,  18,  22,  37, 56, 68, 109, 103, 77,  24,  35, 55, 64,
    81, 104, 113, 92, 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98,  112, 100, 103, 99};

constexpr std::array<int, 64> kChromaQuant = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                                              24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                                              99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                                              99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// The standard Huffman tables of the JPEG standard's annex K: code counts per length, values.
const uint8_t kDcLumaBits[16] = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
const uint8_t kDcChromaBits[16] = {0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
const uint8_t kDcValues[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
// The sixteen counts add up to 162, the length of the value table below, and buildCodes relies on
// that match. encodeBlock looks a symbol up as zero run in the high four bits and bit length in
// the low four.
const uint8_t kAcLumaBits[16] = {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d};
const uint8_t kAcLumaValues[162] = {
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22,
    0x71, 0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33,
    0x62, 0x72, 0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34,
    0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55,
    0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76,
    0x77, 0x78, 0x79, 0x7a, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96,
    0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5,
    0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4,
    0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1,
    0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};
const uint8_t kAcChromaBits[16] = {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77};
const uint8_t kAcChromaValues[162] = {
    0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13,
    0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33, 0x52, 0xf0, 0x15, 0x62,
    0x72, 0xd1, 0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18, 0x19, 0x1a, 0x26, 0x27, 0x28, 0x29,
    0x2a, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54,
    0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75,
    0x76, 0x77, 0x78, 0x79, 0x7a, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94,
    0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3,
    0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2,
    0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea,
    0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};

// A length of 0 marks a symbol that has no code; BitWriter would write nothing for it.
struct Code {
    uint16_t bits = 0;
    uint8_t length = 0;
};

// Canonical Huffman codes from the counts per length (the standard's procedure).
std::array<Code, 256> buildCodes(const uint8_t* counts, const uint8_t* values) {
    std::array<Code, 256> table{};
    uint16_t code = 0;
    int k = 0;
    for (int len = 1; len <= 16; ++len) {
        // Codes of one length are consecutive, and the shift below moves on to the next length.
        // For the luma DC table, value 0 gets 00, the counter goes from 1 to 2, and values 1 to 5
        // get the three-bit codes 010 to 110.
        for (int i = 0; i < counts[len - 1]; ++i) table[values[k++]] = {code++, static_cast<uint8_t>(len)};
        code <<= 1;
    }
    return table;
}

// Packs codes into bytes, highest bit first. Between calls fewer than 8 bits are pending, so
// adding a code of up to 16 bits stays well inside the 32-bit buffer.
class BitWriter {
public:
    explicit BitWriter(std::string& out) : out_(out) {}
    void put(uint32_t bits, int length) {
        buffer_ = (buffer_ << length) | (bits & ((1u << length) - 1));
        count_ += length;
        while (count_ >= 8) {
            auto byte = static_cast<uint8_t>(buffer_ >> (count_ - 8));
            out_.push_back(static_cast<char>(byte));
            // In the coded data a bare 0xff would be read as the start of a marker; the zero after
            // it says that it is data.
            if (byte == 0xff) out_.push_back(0);  // byte stuffing
            count_ -= 8;
        }
        buffer_ &= (1u << count_) - 1;
    }
    void flush() {
        // put keeps only the low 8 - count_ bits of 0x7f: with 3 bits pending, five ones complete
        // the byte. On a byte boundary nothing is added.
        if (count_ > 0) put(0x7f, 8 - count_);  // pad with one-bits
    }

private:
    // Held by reference, so the string must outlive the writer.
    std::string& out_;
    uint32_t buffer_ = 0;
    int count_ = 0;
};

// JPEG stores its 16-bit fields with the high byte first.
void putWord(std::string& out, int v) {
    out.push_back(static_cast<char>((v >> 8) & 0xff));
    out.push_back(static_cast<char>(v & 0xff));
}

void putMarker(std::string& out, int marker) { putWord(out, 0xff00 | marker); }

// Scales a base table to the quality: 50 gives 100 percent, 75 gives 50 and 25 gives 200. At 75 a
// base of 16 becomes (16 * 50 + 50) / 100 = 8. The lower clamp on quality prevents a division by
// zero. Entries stay within 1 to 255 because each is written as one byte and later divided by.
std::array<int, 64> scaledQuant(const std::array<int, 64>& base, int quality) {
    quality = std::clamp(quality, 1, 100);
    const int scale = quality < 50 ? 5000 / quality : 200 - quality * 2;
    std::array<int, 64> q{};
    for (int i = 0; i < 64; ++i) q[i] = std::clamp((base[i] * scale + 50) / 100, 1, 255);
    return q;
}

void writeHeaders(std::string& out, int w, int h, const std::array<int, 64>& ql,
                  const std::array<int, 64>& qc) {
    putMarker(out, 0xd8);
    putMarker(out, 0xe0);  // JFIF
    // A segment length counts its own two bytes but not the marker: 2 + 5 + 3 + 2 + 2 + 2 = 16.
    putWord(out, 16);
    // The explicit lengths are needed because these literals contain zero bytes, where a plain
    // append would stop.
    out.append("JFIF\0", 5);
    out.append("\x01\x01\x00", 3);
    putWord(out, 1);
    putWord(out, 1);
    out.append("\0\0", 2);
    putMarker(out, 0xdb);
    // Each of the two tables takes one byte for its number and 64 for its entries.
    putWord(out, 2 + 2 * 65);
    for (int t = 0; t < 2; ++t) {
        out.push_back(static_cast<char>(t));
        const auto& q = t == 0 ? ql : qc;
        for (int i = 0; i < 64; ++i) out.push_back(static_cast<char>(q[kZigzag[i]]));
    }
    putMarker(out, 0xc0);  // baseline frame, three components, chroma halved both ways
    putWord(out, 17);
    out.push_back(8);
    // The frame header wants the height before the width.
    putWord(out, h);
    putWord(out, w);
    out.push_back(3);
    for (int c = 1; c <= 3; ++c) {
        out.push_back(static_cast<char>(c));
        // The sampling factors: luma has 2 x 2 blocks per macroblock and each chroma component has
        // one. encode must emit the blocks in just these numbers.
        out.push_back(static_cast<char>(c == 1 ? 0x22 : 0x11));
        out.push_back(static_cast<char>(c == 1 ? 0 : 1));
    }
    putMarker(out, 0xc4);
    putWord(out, 2 + 4 * 17 + 12 + 12 + 162 + 162);
    // In the class byte the high four bits are 0 for DC and 1 for AC, and the low four are the
    // table number, 0 for luma and 1 for chroma. The scan header below refers to these numbers.
    auto table = [&](int cls, const uint8_t* bits, const uint8_t* values, int n) {
        out.push_back(static_cast<char>(cls));
        out.append(reinterpret_cast<const char*>(bits), 16);
        out.append(reinterpret_cast<const char*>(values), n);
    };
    table(0x00, kDcLumaBits, kDcValues, 12);
    table(0x10, kAcLumaBits, kAcLumaValues, 162);
    table(0x01, kDcChromaBits, kDcValues, 12);
    table(0x11, kAcChromaBits, kAcChromaValues, 162);
    putMarker(out, 0xda);
    putWord(out, 12);
    out.push_back(3);
    for (int c = 1; c <= 3; ++c) {
        out.push_back(static_cast<char>(c));
        out.push_back(static_cast<char>(c == 1 ? 0x00 : 0x11));
    }
    // One scan covers all coefficients, 0 to 63, at full precision, as baseline requires.
    out.append("\x00\x3f\x00", 3);
}

// cos((2x + 1) u pi / 16) * C(u) / 2, so that a row then a column pass gives the DCT.
std::array<double, 64> dctTable() {
    std::array<double, 64> t{};
    for (int u = 0; u < 8; ++u) {
        for (int x = 0; x < 8; ++x) {
            double c = u == 0 ? std::sqrt(0.5) : 1.0;
            t[u * 8 + x] = 0.5 * c * std::cos((2 * x + 1) * u * M_PI / 16);
        }
    }
    return t;
}

struct Tables {
    std::array<Code, 256> dc;
    std::array<Code, 256> ac;
    double reciprocal[64];  // 1 / quantiser, natural order
};

// Luma and chroma share the DC values and differ in their counts. The reciprocals let encodeBlock
// multiply instead of divide for each coefficient.
Tables makeTables(const uint8_t* dcBits, const uint8_t* acBits, const uint8_t* acValues,
                  const std::array<int, 64>& quant) {
    Tables t{buildCodes(dcBits, kDcValues), buildCodes(acBits, acValues), {}};
    for (int i = 0; i < 64; ++i) t.reciprocal[i] = 1.0 / quant[i];
    return t;
}

// Number of bits in the magnitude of v: 0 gives 0, and both 5 and -5 give 3.
int bitLength(int v) {
    int n = 0;
    for (v = v < 0 ? -v : v; v; v >>= 1) ++n;
    return n;
}

void putCoded(BitWriter& bw, const Code& code) { bw.put(code.bits, code.length); }

// A negative value is stored as v + 2^n - 1, so its top bit is 0 and the decoder can tell the
// sign. With n = 3, 5 is written as 101 and -5 as 010.
void putValue(BitWriter& bw, int v, int n) { bw.put(static_cast<uint32_t>(v < 0 ? v + (1 << n) - 1 : v), n); }

// The hot loop of the encoder: plain arrays, so that it stays quick in unoptimised builds.
void encodeBlock(BitWriter& bw, const double* block, const Tables& t, const double* cosTable,
                 int& previousDc) {
    // First pass: each row of samples becomes eight horizontal frequencies, stored at row y and
    // column u.
    double tmp[64];
    for (int y = 0; y < 8; ++y) {
        const double* row = block + y * 8;
        for (int u = 0; u < 8; ++u) {
            const double* c = cosTable + u * 8;
            tmp[y * 8 + u] = c[0] * row[0] + c[1] * row[1] + c[2] * row[2] + c[3] * row[3] + c[4] * row[4] +
                             c[5] * row[5] + c[6] * row[6] + c[7] * row[7];
        }
    }
    int coeff[64];
    // Second pass: the same cosine table is applied down the columns of tmp, which leaves the
    // coefficients in natural order.
    for (int v = 0; v < 8; ++v) {
        const double* c = cosTable + v * 8;
        for (int u = 0; u < 8; ++u) {
            double s = c[0] * tmp[u] + c[1] * tmp[8 + u] + c[2] * tmp[16 + u] + c[3] * tmp[24 + u] +
                       c[4] * tmp[32 + u] + c[5] * tmp[40 + u] + c[6] * tmp[48 + u] + c[7] * tmp[56 + u];
            double q = s * t.reciprocal[v * 8 + u];
            // The cast truncates toward zero, so half is added away from zero first: 2.6 becomes 3
            // and -2.6 becomes -3.
            coeff[v * 8 + u] = static_cast<int>(q < 0 ? q - 0.5 : q + 0.5);
        }
    }
    // The DC value is coded as the difference from the previous block of the same component, so
    // the caller must keep a separate previousDc for each of Y, Cb and Cr.
    const int diff = coeff[0] - previousDc;
    previousDc = coeff[0];
    int n = bitLength(diff);
    putCoded(bw, t.dc[n]);
    if (n) putValue(bw, diff, n);
    int run = 0;
    for (int i = 1; i < 64; ++i) {
        int v = coeff[kZigzag[i]];
        if (v == 0) {
            ++run;
            continue;
        }
        // The symbol has room for a run of at most 15, so longer runs first emit codes for sixteen
        // zeros. With 18 zeros before a 5, one 0xf0 goes out, then symbol 0x23 (run 2, length 3)
        // and the bits 101.
        for (; run >= 16; run -= 16) putCoded(bw, t.ac[0xf0]);
        n = bitLength(v);
        putCoded(bw, t.ac[(run << 4) | n]);
        putValue(bw, v, n);
        run = 0;
    }
    // Trailing zeros collapse into one end-of-block code. When the last coefficient is not zero
    // the block is already full, and no such code may follow.
    if (run > 0) putCoded(bw, t.ac[0]);
}

// One 16 x 16 macroblock: four luma blocks and one block each of Cb and Cr averaged over 2 x 2
// pixels (4:2:0, as photographs are usually stored).
struct Macroblock {
    double y[4][64];
    double cb[64];
    double cr[64];
};

void loadMacroblock(Macroblock& mb, const unsigned char* data, int stride, int w, int h, int mx, int my) {
    // The chroma sums are built up with += below and the caller reuses one Macroblock, so they
    // must be cleared first.
    for (int i = 0; i < 64; ++i) {
        mb.cb[i] = 0;
        mb.cr[i] = 0;
    }
    for (int dy = 0; dy < 16; ++dy) {
        const int py = std::min(my + dy, h - 1);  // edge blocks repeat the last row and column
        const auto* row = reinterpret_cast<const uint32_t*>(data + py * stride);
        for (int dx = 0; dx < 16; ++dx) {
            const uint32_t argb = row[std::min(mx + dx, w - 1)];
            const double r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
            // The four luma blocks run left to right, then top to bottom: dx = 9, dy = 3 goes to
            // block 1, index 25. Subtracting 128 centres the samples on zero; chroma is centred
            // already.
            mb.y[(dy / 8) * 2 + dx / 8][(dy % 8) * 8 + dx % 8] = 0.299 * r + 0.587 * g + 0.114 * b - 128;
            // Four neighbouring pixels share one chroma cell, each adding a quarter: dx = 9, dy =
            // 3 falls into cell 12.
            const int c = (dy / 2) * 8 + dx / 2;
            mb.cb[c] += 0.25 * (-0.168736 * r - 0.331264 * g + 0.5 * b);
            mb.cr[c] += 0.25 * (0.5 * r - 0.418688 * g - 0.081312 * b);
        }
    }
}

}  // namespace

std::string JpegWriter::encode(const Picture& pic, int quality) {
    const int w = pic.width(), h = pic.height();
    // Cairo needs a flush before the pixel memory is read directly, so that pending drawing has
    // reached it.
    cairo_surface_flush(pic.surface());
    const unsigned char* data = cairo_image_surface_get_data(pic.surface());
    const int stride = cairo_image_surface_get_stride(pic.surface());

    std::string out;
    const auto lumaQuant = scaledQuant(kLumaQuant, quality);
    const auto chromaQuant = scaledQuant(kChromaQuant, quality);
    const Tables luma = makeTables(kDcLumaBits, kAcLumaBits, kAcLumaValues, lumaQuant);
    const Tables chroma = makeTables(kDcChromaBits, kAcChromaBits, kAcChromaValues, chromaQuant);
    writeHeaders(out, w, h, lumaQuant, chromaQuant);
    const auto cosTable = dctTable();

    BitWriter bw(out);
    // These predictors start at zero and carry on across the whole picture, as there are no
    // restart markers to reset them.
    int dcY = 0, dcCb = 0, dcCr = 0;
    Macroblock mb;
    for (int my = 0; my < h; my += 16) {
        for (int mx = 0; mx < w; mx += 16) {
            loadMacroblock(mb, data, stride, w, h, mx, my);
            // Y four times, then Cb, then Cr: the order the scan header announced.
            for (const double* block : mb.y) encodeBlock(bw, block, luma, cosTable.data(), dcY);
            encodeBlock(bw, mb.cb, chroma, cosTable.data(), dcCb);
            encodeBlock(bw, mb.cr, chroma, cosTable.data(), dcCr);
        }
    }
    // Without this the last few bits would be lost, and the end marker has to begin on a byte
    // boundary.
    bw.flush();
    putMarker(out, 0xd9);
    return out;
}

}  // namespace assetgen
