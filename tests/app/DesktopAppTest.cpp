#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/DesktopApp.h"
#include "app/DesktopWindow.h"
#include "bridge/HostBridge.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SettingsStore.h"
#include "game/SettingsKeys.h"
#include "screen/Language.h"

namespace {

namespace fs = std::filesystem;
using Place = WindowMemory::Place;

// The desktop program's window, run offscreen for a few frames on a data folder of its own.
class DesktopAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        dir_ = fs::temp_directory_path() / ("pyramid-app-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::FileSystem::share()->setWritablePath(dir_.string() + "/");
        store_ = engine::SettingsStore::openInWritableDirectory();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the program on the data folder; the store written so far is what it finds.
    std::unique_ptr<DesktopApp> run() {
        store_.reset();
        AppOptions options;
        options.offscreen = true;
        options.frames = 3;
        options.dataDir = dir_.string();
        auto app = std::make_unique<DesktopApp>(options);
        EXPECT_EQ(app->run(), 0);
        return app;
    }
    static std::pair<int, int> sizeOf(SDL_Window* window) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return {w, h};
    }

    fs::path dir_;
    std::unique_ptr<engine::SettingsStore> store_;
};

TEST_F(DesktopAppTest, TheChosenOrientationShapesTheWindowAndTheOptionsBoardTurnsIt) {
    store_->setInt(SettingsKeys::kScreenDirectionSelect, -1);
    const auto app = run();
    ASSERT_NE(app->window(), nullptr);
    EXPECT_EQ(sizeOf(app->window()), std::make_pair(800, 450));
    // Portrait and Landscape on the options board reach the window through the host.
    HostBridge::current()->setScreenDirection(1);
    EXPECT_EQ(sizeOf(app->window()), std::make_pair(450, 800));
    HostBridge::current()->setScreenDirection(-1);
    EXPECT_EQ(sizeOf(app->window()), std::make_pair(800, 450));
    // Automatic leaves the window as it is.
    HostBridge::current()->setScreenDirection(0);
    EXPECT_EQ(sizeOf(app->window()), std::make_pair(800, 450));
}

TEST_F(DesktopAppTest, TheWindowIsTitledInThePlayersLanguage) {
    store_->setInt(SettingsKeys::kSelectLanguage, 3);  // French
    store_->setBool(SettingsKeys::kHasAlreadySelectLanguage, true);
    const auto app = run();
    EXPECT_STREQ(SDL_GetWindowTitle(app->window()), "Solitaire Pyramide");
    Language::shared()->selectLanguage(4);  // German
    EXPECT_STREQ(SDL_GetWindowTitle(app->window()), "Pyramiden-Solitaire");
    // Headless runs leave no window place behind them.
    EXPECT_FALSE(fs::exists(dir_ / WindowMemory::kFileName));
}

TEST(DesktopWindowTest, TheFirstPlaceComesFromTheCommandLineTheMemoryOrTheDisplay) {
    const std::vector<WindowMemory::Area> display = {{0, 0, 1920, 1040}};
    AppOptions plain;
    AppOptions sized;
    sized.width = 600;
    sized.height = 700;
    sized.sizeGiven = true;
    AppOptions offscreen;
    offscreen.offscreen = true;
    const Place remembered{100, 50, 500, 880, true};
    const struct {
        const AppOptions& options;
        std::optional<Place> remembered;
        int preference;
        Place expected;
    } cases[] = {
        {plain, std::nullopt, 0, WindowMemory::firstPlace(display[0])},
        {plain, remembered, 0, remembered},
        {sized, remembered, 0, {660, 170, 600, 700, false}},
        // A landscape choice turns a portrait place, about nothing but its size.
        {plain, remembered, -1, {100, 50, 880, 500, true}},
        {plain, Place{100, 50, 880, 500, false}, 1, {100, 50, 500, 880, false}},
        {plain, remembered, 1, remembered},
        // Offscreen runs take the command line's size, whatever was remembered.
        {offscreen, remembered, 0, {735, 120, 450, 800, false}},
        {offscreen, std::nullopt, -1, {735, 120, 800, 450, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DesktopWindow::initialPlace(c.options, c.remembered, display, c.preference), c.expected)
            << c.preference << " " << c.options.sizeGiven << c.options.offscreen;
    }
}

}  // namespace
