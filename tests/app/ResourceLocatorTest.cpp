#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/ResourceLocator.h"

namespace {

namespace fs = std::filesystem;

class ResourceLocatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("pyramid-locator-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "bin");
    }
    void TearDown() override { fs::remove_all(root_); }

    // A folder with the game's language list in it, as the build and the install make it.
    void makeResources(const fs::path& folder) {
        fs::create_directories(folder / "data/lang");
        std::ofstream(folder / ResourceLocator::kMarkerFile) << "<languages/>";
    }
    [[nodiscard]] std::string bin() const { return (root_ / "bin").string(); }

    fs::path root_;
};

TEST_F(ResourceLocatorTest, BuildFolderComesBeforeTheInstalledTreeAndTheBuiltInFolder) {
    const auto folders = ResourceLocator::candidates(bin() + "/");
    ASSERT_EQ(folders.size(), 3u);
    EXPECT_EQ(folders[0], bin() + "/resources");
    EXPECT_EQ(fs::weakly_canonical(folders[1]), root_ / "share/pyramid");
    EXPECT_EQ(folders[2], PYRAMID_RESOURCE_DIR);
    // Without a final slash the same folders come out; without a program folder only the last.
    EXPECT_EQ(ResourceLocator::candidates(bin()), folders);
    EXPECT_EQ(ResourceLocator::candidates(""), std::vector<std::string>{PYRAMID_RESOURCE_DIR});
}

TEST_F(ResourceLocatorTest, FindsTheFirstFolderThatHoldsTheGamesFiles) {
    const std::vector<std::string> folders = {bin() + "/resources", bin() + "/../share/pyramid"};
    EXPECT_EQ(ResourceLocator::find(folders), "");
    // An empty folder of the right name is not the game's resources.
    fs::create_directories(root_ / "bin/resources");
    EXPECT_EQ(ResourceLocator::find(folders), "");
    makeResources(root_ / "share/pyramid");
    EXPECT_EQ(ResourceLocator::find(folders), folders[1]);
    makeResources(root_ / "bin/resources");
    EXPECT_EQ(ResourceLocator::find(folders), folders[0]);
}

TEST_F(ResourceLocatorTest, TheBuildsOwnResourcesAreFound) {
    EXPECT_TRUE(ResourceLocator::holdsResources(PYRAMID_RESOURCE_DIR));
    EXPECT_FALSE(ResourceLocator::holdsResources(""));
    // A marker that is a folder, not a file, does not count.
    fs::create_directories(root_ / "odd" / ResourceLocator::kMarkerFile);
    EXPECT_FALSE(ResourceLocator::holdsResources((root_ / "odd").string()));
}

}  // namespace
