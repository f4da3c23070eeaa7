// The asset tool as the build runs it: a fresh run gives byte for byte the files already in the
// built resource folder (so the output depends on nothing but the tool and the language files),
// it draws every named picture, font and sound itself, and bad arguments or an unwritable
// folder end with a failure status instead of a half-filled folder reported as done.

#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ResourceManifest.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kTool = std::string(PYRAMID_BINARY_DIR) + "/pyramid-assetgen";
const std::string kLang = std::string(PYRAMID_SOURCE_DIR) + "/assets/data/lang";

// Runs the tool with these arguments, its output thrown away; the exit status, or -1 when it
// could not be started or did not exit normally.
int runTool(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(kTool.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, kTool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A scratch folder of this test process, removed again at the end.
class AssetToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kTool)) GTEST_SKIP() << "no asset tool in this build at " << kTool;
        if (!resourcesGenerated())
            GTEST_SKIP() << "this build does not draw its resources (PYRAMID_BUILD_ASSETS off)";
        scratch_ = fs::temp_directory_path() / ("pyramid-assetgen-test-" + std::to_string(getpid()));
        fs::remove_all(scratch_);
        fs::create_directories(scratch_);
    }
    void TearDown() override {
        std::error_code ec;
        if (!scratch_.empty()) fs::remove_all(scratch_, ec);
    }
    fs::path scratch_;
};

TEST_F(AssetToolTest, AFreshRunDrawsEveryNamedResourceWithTheSameBytesAsTheBuild) {
    const fs::path out = scratch_ / "resources";
    ASSERT_EQ(runTool({"--out", out.string(), "--lang", kLang}), 0);

    // Drawn by the tool itself, not left over in the folder from somewhere else.
    const ResourceManifest manifest = ResourceManifest::build();
    for (const auto* group : {&manifest.pictures, &manifest.fonts, &manifest.sounds}) {
        for (const std::string& name : *group) EXPECT_TRUE(fs::is_regular_file(out / name)) << name;
    }

    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), out);
        const fs::path built = fs::path(resourceRoot()) / relative;
        ASSERT_TRUE(fs::is_regular_file(built)) << relative << " is drawn but not in the built resources";
        EXPECT_TRUE(readAll(entry.path()) == readAll(built)) << relative << " differs from the built one";
        ++compared;
    }
    EXPECT_GE(compared,
              static_cast<int>(manifest.pictures.size() + manifest.fonts.size() + manifest.sounds.size()));
}

TEST_F(AssetToolTest, BadArgumentsAndAnUnwritableFolderFail) {
    EXPECT_EQ(runTool({}), 2) << "nothing to do";
    EXPECT_EQ(runTool({"--out"}), 2) << "a flag without its value";
    EXPECT_EQ(runTool({"--colour", "red"}), 2) << "an unknown flag";

    // A plain file where the folder should be: nothing can be written below it.
    const fs::path blocker = scratch_ / "not-a-folder";
    std::ofstream(blocker) << "x";
    EXPECT_EQ(runTool({"--out", (blocker / "resources").string(), "--lang", kLang}), 1);
    EXPECT_EQ(runTool({"--contact-sheet", (blocker / "sheet.png").string()}), 1);
}

TEST_F(AssetToolTest, TheContactSheetShowsThirteenCardsARowAtTheirNaturalSize) {
    const fs::path sheet = scratch_ / "sheet.png";
    ASSERT_EQ(runTool({"--contact-sheet", sheet.string()}), 0);
    SDL_Surface* picture = IMG_Load(sheet.c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    SDL_Surface* face = IMG_Load(resourcePath("Pic/Card-BG-Default.png").c_str());
    ASSERT_NE(face, nullptr);
    EXPECT_GE(picture->w, 13 * face->w * 9 / 10);
    EXPECT_GE(picture->h, 8 * face->h * 9 / 10) << "both styles, four suits each";
    SDL_FreeSurface(face);
    SDL_FreeSurface(picture);
}

}  // namespace
