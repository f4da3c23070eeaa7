/*
 * Checks how a JPEG's pixel size is read from its header segments, with no decodable picture
 * needed. Hand-made byte strings go through parseSize as a table of good and damaged files, and a
 * photo saved by SDL_image goes through readSize, which takes a path. Both give an empty optional
 * when no size can be found.
 */
#include <gtest/gtest.h>

#include <string>

#include "FontTestSupport.h"
#include "engine/render/JpegHeader.h"

using engine::JpegHeader;

namespace {

// Appends byte by byte, so zeros inside a header do not end the string as they would in a literal
// turned into a std::string.
std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

// A frame header of the given marker: length 17, precision 8, height, width, three components.
std::string frame(int marker, int width, int height) {
    // Height precedes width, each high byte first: 480 becomes 0x01 0xE0 and 640 becomes 0x02
    // 0x80.
    return bytes({0xFF, marker, 0x00, 0x11, 0x08, height >> 8, height & 0xFF, width >> 8, width & 0xFF, 3, 1,
                  0x22, 0, 2, 0x11, 1, 3, 0x11, 1});
}

const std::string kStart = bytes({0xFF, 0xD8});
const std::string kJfif = bytes({0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
// 0xC4 falls within the range 0xC0 to 0xCF that holds the frame markers, so the parser must single
// it out and skip it by its length.
const std::string kTables = bytes({0xFF, 0xC4, 0x00, 0x04, 0x00, 0x00});  // a (cut) DHT, not a frame
const std::string kScan = bytes({0xFF, 0xDA, 0x00, 0x08, 1, 1, 0, 0, 0x3F, 0});

TEST(JpegHeaderTest, TheFrameHeaderGivesTheSizeWhateverComesBeforeIt) {
    struct Case {
        const char* what;
        std::string file;
        std::optional<std::pair<int, int>> size;
    };
    // The frame cut to 7 bytes ends right after the height, and the JFIF segment cut to 10 has 8
    // of the 16 bytes its length field promises.
    const Case cases[] = {
        {"baseline after JFIF", kStart + kJfif + frame(0xC0, 640, 480) + kScan, {{640, 480}}},
        {"progressive after tables", kStart + kJfif + kTables + frame(0xC2, 1024, 1024), {{1024, 1024}}},
        {"fill bytes before the marker", kStart + bytes({0xFF, 0xFF}) + frame(0xC1, 3, 300), {{3, 300}}},
        {"not a JPEG", "\x89PNG\r\n\x1a\n" + frame(0xC0, 10, 10), std::nullopt},
        {"scan before any frame", kStart + kJfif + kScan + frame(0xC0, 10, 10), std::nullopt},
        {"cut inside the frame header", kStart + kJfif + frame(0xC0, 640, 480).substr(0, 7), std::nullopt},
        {"cut inside a segment", kStart + kJfif.substr(0, 10), std::nullopt},
        {"lines given later (zero height)", kStart + frame(0xC0, 640, 0), std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto size = JpegHeader::parseSize(c.file);
        ASSERT_EQ(size.has_value(), c.size.has_value()) << c.what;
        if (size) {
            EXPECT_EQ(size->width, c.size->first) << c.what;
            EXPECT_EQ(size->height, c.size->second) << c.what;
        }
    }
}

TEST(JpegHeaderTest, ReadsTheSizeOfAFileTheImageLibraryWrote) {
    const std::string dir = testing_support::makeTempDir("jpeg");
    ASSERT_TRUE(testing_support::writePicture(dir + "photo.jpg", 37, 21, {10, 200, 30, 255}, /*jpeg=*/true));
    const auto size = JpegHeader::readSize(dir + "photo.jpg");
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, 37);
    EXPECT_EQ(size->height, 21);
    EXPECT_FALSE(JpegHeader::readSize(dir + "none.jpg").has_value());
}

}  // namespace
