#include "engine/render/JpegHeader.h"

#include <fstream>

namespace engine {

namespace {

// The frame header lies after the file's opening segments (JFIF, Exif with its thumbnail, the
// colour profile), which together seldom pass this many bytes.
constexpr std::streamsize kHeadBytes = 64 * 1024;

int bigEndian16(std::string_view bytes, size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]);
}

// Start-of-frame markers, baseline to lossless (C0..CF without C4 DHT, C8 JPG and CC DAC).
bool isFrameHeader(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers without a length: the restart markers, start of image and TEM.
bool standsAlone(unsigned char marker) { return (marker >= 0xD0 && marker <= 0xD8) || marker == 0x01; }

}  // namespace

std::optional<JpegHeader::Size> JpegHeader::readSize(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string head(static_cast<size_t>(kHeadBytes), '\0');
    file.read(head.data(), kHeadBytes);
    head.resize(static_cast<size_t>(file.gcount()));
    return parseSize(head);
}

std::optional<JpegHeader::Size> JpegHeader::parseSize(std::string_view bytes) {
    if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
        static_cast<unsigned char>(bytes[1]) != 0xD8) {
        return std::nullopt;
    }
    size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) return std::nullopt;
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xFF) {  // fill byte before a marker
            ++at;
            continue;
        }
        if (standsAlone(marker)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame
        const int length = bigEndian16(bytes, at + 2);
        if (length < 2) return std::nullopt;
        if (isFrameHeader(marker)) {
            // Length, sample precision, then the number of lines and of samples per line.
            if (at + 9 > bytes.size() || length < 7) return std::nullopt;
            const Size size{bigEndian16(bytes, at + 7), bigEndian16(bytes, at + 5)};
            if (size.width <= 0 || size.height <= 0) return std::nullopt;
            return size;
        }
        at += 2 + static_cast<size_t>(length);
    }
    return std::nullopt;
}

}  // namespace engine
