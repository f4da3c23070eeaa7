#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/WindowMemory.h"

namespace {

namespace fs = std::filesystem;
using Place = WindowMemory::Place;
using Area = WindowMemory::Area;

class WindowMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("pyramid-window-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    [[nodiscard]] WindowMemory memory() const { return WindowMemory(dir_.string() + "/"); }
    void write(const std::string& text) { std::ofstream(dir_ / WindowMemory::kFileName) << text; }

    fs::path dir_;
};

TEST_F(WindowMemoryTest, APlaceSavedIsThePlaceLoaded) {
    EXPECT_FALSE(memory().load());
    const Place place{-1200, 40, 520, 900, true};
    ASSERT_TRUE(memory().save(place));
    EXPECT_EQ(memory().load(), place);
    // A newer run's place replaces the older one.
    ASSERT_TRUE(memory().save({10, 20, 800, 450, false}));
    EXPECT_EQ(memory().load(), (Place{10, 20, 800, 450, false}));
}

TEST_F(WindowMemoryTest, DamagedOrAbsurdFilesAreIgnored) {
    for (const char* text : {"", "{", "[]", "{\"x\": 1, \"y\": 2, \"width\": 500}",
                             "{\"x\": \"1\", \"y\": 2, \"width\": 500, \"height\": 800}",
                             "{\"x\": 1, \"y\": 2, \"width\": 5, \"height\": 800}",
                             "{\"x\": 1, \"y\": 2, \"width\": 500, \"height\": 99999999}",
                             "{\"x\": 1.5, \"y\": 2, \"width\": 500, \"height\": 800}"}) {
        write(text);
        EXPECT_FALSE(memory().load()) << text;
    }
    // Without the maximized flag the window is not maximized.
    write("{\"x\": 1, \"y\": 2, \"width\": 500, \"height\": 800}");
    EXPECT_EQ(memory().load(), (Place{1, 2, 500, 800, false}));
    // A folder in the file's place is not read.
    fs::remove(dir_ / WindowMemory::kFileName);
    fs::create_directories(dir_ / WindowMemory::kFileName);
    EXPECT_FALSE(memory().load());
}

TEST_F(WindowMemoryTest, APlaceIsFittedOntoTodaysDisplays) {
    const std::vector<Area> two = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
    const struct {
        Place remembered;
        std::vector<Area> displays;
        Place fitted;
    } cases[] = {
        // On a display and fitting: kept as it was.
        {{100, 50, 500, 880, false}, two, {100, 50, 500, 880, false}},
        {{2000, 10, 500, 880, true}, two, {2000, 10, 500, 880, true}},
        // The second display is gone: centred on the first.
        {{2000, 10, 500, 880, false}, {two[0]}, {710, 80, 500, 880, false}},
        // Only the bottom of the window on screen, its title bar above every display.
        {{100, -700, 500, 880, false}, two, {710, 80, 500, 880, false}},
        // Larger than its display: shrunk in shape and kept on it.
        {{1950, 0, 1000, 2048, false}, two, {1950, 0, 500, 1024, false}},
        // Hanging over the right edge: pushed back onto the display.
        {{1800, 100, 500, 800, false}, {two[0]}, {1420, 100, 500, 800, false}},
        // No display known: left alone.
        {{5, 5, 500, 800, false}, {}, {5, 5, 500, 800, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowMemory::fit(c.remembered, c.displays), c.fitted)
            << c.remembered.x << "," << c.remembered.y << " " << c.remembered.width << "x"
            << c.remembered.height;
    }
}

// A hand-edited file with positions at the ends of an int: clamped as it is read, so that the
// fitting's sums stay ints (the sanitizer build aborted at start on such a file), and the window
// lands on the display.
TEST_F(WindowMemoryTest, PositionsAtTheEndsOfAnIntAreClampedBeforeAnySum) {
    const std::vector<Area> one = {{0, 0, 1920, 1040}};
    for (const char* text : {"{\"x\": 2147483647, \"y\": 2147483647, \"width\": 16384, \"height\": 16384}",
                             "{\"x\": -2147483648, \"y\": -2147483648, \"width\": 500, \"height\": 800}"}) {
        write(text);
        const auto loaded = memory().load();
        ASSERT_TRUE(loaded) << text;
        EXPECT_LE(std::abs(loaded->x), WindowMemory::kMaxOffset) << text;
        EXPECT_LE(std::abs(loaded->y), WindowMemory::kMaxOffset) << text;
        const Place fitted = WindowMemory::fit(*loaded, one);
        EXPECT_GE(fitted.x, 0) << text;
        EXPECT_GE(fitted.y, 0) << text;
        EXPECT_LE(fitted.x + fitted.width, 1920) << text;
        EXPECT_LE(fitted.y + fitted.height, 1040) << text;
    }
    // A place handed in unread, and a display reported at the end of the range, fit too.
    const Place far =
        WindowMemory::fit({2147483647, -2147483647, 500, 800, false}, {{2147483000, 0, 2147483647, 1040}});
    EXPECT_GE(far.x, WindowMemory::kMaxOffset);
    EXPECT_LE(far.x + far.width, 2 * WindowMemory::kMaxOffset);
}

TEST_F(WindowMemoryTest, TheFirstWindowIsTallInThePhonesShapeAndScalesWithTheDisplay) {
    EXPECT_EQ(WindowMemory::firstPlace({0, 0, 1920, 1040}), (Place{711, 78, 497, 884, false}));
    // A high-density display of the same size in inches has twice the pixels: so has the window.
    EXPECT_EQ(WindowMemory::firstPlace({0, 0, 3840, 2080}), (Place{1423, 156, 994, 1768, false}));
    // A display narrower than the phone's shape: as wide as the display.
    const Place narrow = WindowMemory::firstPlace({0, 0, 400, 1000});
    EXPECT_EQ(narrow.width, 400);
    EXPECT_EQ(narrow.height, 711);
}

}  // namespace
