/*
 * Checks how pictures are found, cached, decoded and dropped, mostly without drawing. The fixture
 * points the shared FileSystem at a temporary folder, so tests write files by full path and ask
 * for them by short name. Both FileSystem and TextureCache outlive a test, so their state is put
 * back or emptied around each one.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "FontTestSupport.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/TextureCache.h"

using engine::FileSystem;
using engine::TextureCache;

namespace {

class RenderTextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testing_support::makeTempDir("tex");
        ::mkdir((dir_ + "Pic").c_str(), 0755);
        ::mkdir((dir_ + "res").c_str(), 0755);
        // Saved before anything is replaced, so that TearDown can put the shared settings back.
        savedRoot_ = FileSystem::share()->resourceRoot();
        savedPaths_ = FileSystem::share()->searchPaths();
        FileSystem::share()->setResourceRoot(dir_);
        FileSystem::share()->setSearchPaths({"res", ""});
        // Starts from an empty cache; the tests that count entries or expect a first load depend
        // on it.
        TextureCache::share()->removeAllTextures();
    }
    void TearDown() override {
        FileSystem::share()->setResourceRoot(savedRoot_);
        FileSystem::share()->setSearchPaths(savedPaths_);
        TextureCache::share()->removeAllTextures();
    }

    std::string dir_;
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

TEST_F(RenderTextureCacheTest, PngAndJpegLoadThroughSearchPathsWithTheirSize) {
    ASSERT_TRUE(testing_support::writePicture(dir_ + "Pic/card.png", 30, 40, {255, 0, 0, 128}));
    ASSERT_TRUE(testing_support::writePicture(dir_ + "res/back.jpg", 12, 8, {0, 0, 255, 255}, /*jpeg=*/true));
    auto png = TextureCache::share()->addImage("Pic/card.png");
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->width(), 30);
    EXPECT_EQ(png->height(), 40);
    auto jpg = TextureCache::share()->addImage("back.jpg");  // found under "res"
    ASSERT_NE(jpg, nullptr);
    EXPECT_EQ(jpg->width(), 12);
    EXPECT_EQ(jpg->height(), 8);
    // The same pointer comes back, so the second request did not build another texture.
    EXPECT_EQ(TextureCache::share()->addImage("Pic/card.png"), png);  // loaded once
    // The cache is asked with the name used for loading, not with the path under "res" where the
    // file was found.
    EXPECT_EQ(TextureCache::share()->getTexture("back.jpg"), jpg);
}

TEST_F(RenderTextureCacheTest, MissingOrBrokenPictureYieldsNullAndLogsOnce) {
    testing_support::writeFile(dir_ + "Pic/broken.png", "not a picture at all");
    testing_support::LogCapture log;
    // Three rounds ask for each bad name three times, yet one log line each is expected: a failure
    // has to be remembered, although getTexture still gives null for it.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(TextureCache::share()->addImage("Pic/none.png"), nullptr);
        EXPECT_EQ(TextureCache::share()->addImage("Pic/broken.png"), nullptr);
    }
    EXPECT_EQ(log.count("[texture] cannot read Pic/none.png"), 1);
    EXPECT_EQ(log.count("[texture] cannot read Pic/broken.png"), 1);
    EXPECT_EQ(TextureCache::share()->getTexture("Pic/none.png"), nullptr);
}

// A photo gets its size from its header and is decoded only when first drawn: a photo cut
// before its image data has a size, and fails only when it is drawn.
TEST_F(RenderTextureCacheTest, APhotoIsDecodedOnlyWhenFirstDrawn) {
    ASSERT_TRUE(testing_support::writePicture(dir_ + "Pic/whole.jpg", 24, 16, {200, 100, 0, 255}, /*jpeg=*/true));
    const std::string whole = *FileSystem::share()->readFile(dir_ + "Pic/whole.jpg");
    // FF DA is the JPEG marker that starts the image data. What comes before it includes the
    // picture's size, so the cut file can still report 24 × 16 with nothing to decode.
    const size_t scan = whole.find("\xFF\xDA");
    ASSERT_NE(scan, std::string::npos);
    testing_support::writeFile(dir_ + "Pic/cut.jpg", whole.substr(0, scan));

    testing_support::LogCapture log;
    auto photo = TextureCache::share()->addImage("Pic/whole.jpg");
    auto cut = TextureCache::share()->addImage("Pic/cut.jpg");
    ASSERT_NE(photo, nullptr);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->width(), 24);
    EXPECT_EQ(cut->height(), 16);
    // Nothing is logged yet: loading has not noticed that the image data is gone.
    EXPECT_EQ(log.lines().size(), 0u);

    // This fixture has no renderer, so a software one drawing into a plain surface stands in for a
    // window.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    EXPECT_NE(photo->sdlTexture(renderer), nullptr);
    EXPECT_EQ(cut->sdlTexture(renderer), nullptr);
    EXPECT_EQ(log.count("[texture] cannot read Pic/cut.jpg again"), 1);
    // Textures made for this renderer die with it, so the cached pictures must forget it before it
    // is destroyed. The surface it draws into is freed last.
    engine::Texture::forgetRenderer(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

TEST_F(RenderTextureCacheTest, UnusedPicturesAreDroppedAndHeldOnesKept) {
    ASSERT_TRUE(testing_support::writePicture(dir_ + "Pic/a.png", 2, 2, {1, 2, 3, 255}));
    ASSERT_TRUE(testing_support::writePicture(dir_ + "Pic/b.png", 2, 2, {1, 2, 3, 255}));
    auto held = TextureCache::share()->addImage("Pic/a.png");
    // The returned pointer is not kept, so the cache alone holds b.png and may drop it, while held
    // keeps a.png in use.
    TextureCache::share()->addImage("Pic/b.png");
    EXPECT_EQ(TextureCache::share()->size(), 2u);
    TextureCache::share()->removeUnusedTextures();
    EXPECT_EQ(TextureCache::share()->size(), 1u);
    EXPECT_EQ(TextureCache::share()->getTexture("Pic/a.png"), held);
}

}  // namespace
