/*
 * Opens shared libraries by name at run time, binds their functions to typed pointers and checks
 * that a failed open or lookup reports the name concerned through error().
 */
#include <gtest/gtest.h>

#include "engine/media/SharedLibrary.h"

using engine::SharedLibrary;

namespace {

using SdlGetVersion = void (*)(void*);

TEST(SharedLibraryTest, FindsTheFunctionsOfALibraryAndNamesWhatIsMissing) {
    SharedLibrary sdl("libSDL2-2.0.so.0");
    ASSERT_TRUE(sdl.isOpen()) << sdl.error();
    EXPECT_EQ(sdl.error(), "");
    SdlGetVersion getVersion = nullptr;
    EXPECT_TRUE(sdl.bind(getVersion, "SDL_GetVersion"));
    EXPECT_NE(getVersion, nullptr);
    EXPECT_FALSE(sdl.bind(getVersion, "SDL_NoSuchFunction"));
    // A failed bind clears the pointer, so the address found by the earlier bind does not linger.
    EXPECT_EQ(getVersion, nullptr);
    EXPECT_NE(sdl.error().find("SDL_NoSuchFunction"), std::string::npos) << sdl.error();
}

TEST(SharedLibraryTest, AMissingLibraryIsNotOpenAndSaysWhich) {
    SharedLibrary missing("libpyramid-no-such-library.so.0");
    EXPECT_FALSE(missing.isOpen());
    EXPECT_NE(missing.error().find("libpyramid-no-such-library.so.0"), std::string::npos) << missing.error();
    SdlGetVersion getVersion = nullptr;
    EXPECT_FALSE(missing.bind(getVersion, "SDL_GetVersion"));
}

}  // namespace
