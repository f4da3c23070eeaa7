/*
 * Runs DataFolder::take() on real folders inside a temporary one: who may hold a folder, what is
 * cleared from it and which folders are refused. The last test turns to the shared FileSystem and
 * how it stores a relative path.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "app/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "platform/TempDir.h"

namespace {

using testing_support::TempDir;

TEST(DataFolderTest, OneProgramHoldsAFolderAndASecondIsToldItIsInUse) {
    TempDir dir;
    const std::string folder = dir.file("data");
    {
        // The inner block matters: its end destroys first, which is what frees the folder for
        // after.
        DataFolder first;
        ASSERT_EQ(first.take(folder), DataFolder::Result::Ready) << first.problem();
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        DataFolder second;
        // Both holders live in one process, so the folder must be refused to a second object, not
        // just to a second program.
        EXPECT_EQ(second.take(folder), DataFolder::Result::InUse);
        EXPECT_EQ(second.problem(), "pyramid: Pyramid is already running with the data folder " + folder);
        DataFolder elsewhere;
        EXPECT_EQ(elsewhere.take(dir.file("other")), DataFolder::Result::Ready) << "another folder is free";
    }
    DataFolder after;
    EXPECT_EQ(after.take(folder), DataFolder::Result::Ready) << "the folder is free once the first program ends";
}

TEST(DataFolderTest, TheTemporariesOfWritesACrashCutShortAreRemovedOnceTheFolderIsHeld) {
    TempDir dir;
    const std::string folder = dir.file("data");
    std::filesystem::create_directory(folder);
    // Only the first name may go; "notes.tmp-kept" also holds ".tmp-" and must stay, so a loose
    // match on that text would fail here.
    for (const char* name : {"commonBak.json.tmp-Ab12Cd", "commonBak.json", "notes.tmp-kept", "settings.db"})
        testing_support::writeWholeFile(folder + "/" + name, "x");
    DataFolder held;
    ASSERT_EQ(held.take(folder), DataFolder::Result::Ready);
    EXPECT_FALSE(std::filesystem::exists(folder + "/commonBak.json.tmp-Ab12Cd"));
    for (const char* name : {"commonBak.json", "notes.tmp-kept", "settings.db"})
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + name)) << name;
}

TEST(DataFolderTest, AFolderOthersMayWriteToOrOfAnotherUserIsRefused) {
    TempDir dir;
    const std::string open = dir.file("open");
    std::filesystem::create_directory(open);
    // Set apart from the creation, because the process's umask would take bits away from the mode
    // there.
    ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
    DataFolder shared;
    EXPECT_EQ(shared.take(open), DataFolder::Result::Refused);
    EXPECT_NE(shared.problem().find("others may write"), std::string::npos) << shared.problem();
    EXPECT_FALSE(std::filesystem::exists(open + "/" + DataFolder::kLockName)) << "nothing is written there";

    const std::string file = dir.file("a-file");
    testing_support::writeWholeFile(file, "x");
    DataFolder notAFolder;
    EXPECT_EQ(notAFolder.take(file), DataFolder::Result::Refused);

    const std::string theirs = dir.file("theirs");
    std::filesystem::create_directory(theirs);
    // Without root the test is skipped at this point, so this case has to stay last, after the
    // checks that any user can run.
    if (::geteuid() != 0 || ::chown(theirs.c_str(), 65534, 65534) != 0)
        GTEST_SKIP() << "a folder of another user needs root to make";
    DataFolder foreign;
    EXPECT_EQ(foreign.take(theirs), DataFolder::Result::Refused);
    EXPECT_NE(foreign.problem().find("belongs to another user"), std::string::npos) << foreign.problem();
}

TEST(DataFolderTest, ARelativeDataFolderIsMadeAbsolute) {
    engine::FileSystem* files = engine::FileSystem::share();
    // The file system is shared by the whole test program, so its path is put back at the end.
    const std::string previous = files->writablePath();
    TempDir dir;
    const std::filesystem::path cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    files->setWritablePath("saves/../data");
    // The working folder is changed back before the check, so the path must have been made
    // absolute when it was set, not when it is read.
    std::filesystem::current_path(cwd);
    // "saves/.." folds away although no "saves" folder exists, and a closing slash is added.
    EXPECT_EQ(files->writablePath(), dir.path() + "data/");
    files->setWritablePath(previous);
}

}  // namespace
