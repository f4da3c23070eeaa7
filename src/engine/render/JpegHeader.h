#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The size of a JPEG picture as its header gives it, read without decoding the picture: the
// backdrops and the logo are large photos, and a photo the first frame does not show need not be
// decoded to be laid out.
class JpegHeader {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };

    // The size written in the frame header of the JPEG file at `path`; none when the file cannot
    // be read or is not a JPEG with a frame header of a positive size.
    [[nodiscard]] static std::optional<Size> readSize(const std::string& path);
    // The same for the first bytes of a file.
    [[nodiscard]] static std::optional<Size> parseSize(std::string_view bytes);
};

}  // namespace engine
