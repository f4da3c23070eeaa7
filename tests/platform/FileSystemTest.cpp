/*
 * Checks file writing, appending, reading and path lookup against real files in a temporary folder
 * per test. Atomic writes are put through a blocked target, two competing processes and a size
 * limit, with the folder listed afterwards to find leftover temporaries. The PlantedFiles fixture
 * moves the writable folder into the test's own folder, where its tests put links, pipes and
 * folders in the place of plain files. FileSystem::share() is one object for the whole program, so
 * a test that changes its paths sets the old ones back.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "engine/platform/FileSystem.h"
#include "platform/TempDir.h"

using engine::FileSystem;
using testing_support::LogCapture;
using testing_support::readWholeFile;
using testing_support::TempDir;
using testing_support::writeWholeFile;

namespace {

TEST(FileSystem, AtomicWriteReplacesTheFileAndLeavesNoTemporaryBehind) {
    TempDir dir;
    const std::string path = dir.file("commonBak.json");
    writeWholeFile(path, "old");
    ASSERT_TRUE(FileSystem::writeFileAtomically(path, "new content"));
    EXPECT_EQ(readWholeFile(path), "new content");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

// The names in a folder, for checking that no temporary is left behind.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    // directory_iterator gives no fixed order, so the names are sorted before lists are compared.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileSystem, AWriteThatCannotLandReportsFailureKeepsWhatIsThereAndLeavesNoTemporary) {
    TempDir dir;
    const std::string path = dir.file("commonBak.json");
    // A folder in the file's place: the temporary is written, the rename over it fails.
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    // The file inside shows that the folder was not removed or emptied to make room for the new
    // content.
    writeWholeFile(path + "/inside", "kept");
    LogCapture log;
    EXPECT_FALSE(FileSystem::writeFileAtomically(path, "new game"));
    EXPECT_EQ(readWholeFile(path + "/inside"), "kept");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"commonBak.json"});
    EXPECT_EQ(log.lines().size(), 1u);
}

// Two processes each write the same path 150 times, one with 5000 times "a", the other with 5000
// times "b". With a shared temporary name, one could rename or truncate the other's half-written
// file, which would show up as a failed write, mixed content or a leftover.
TEST(FileSystem, TwoProgramsWritingOneFileAtOnceNeverShareATemporary) {
    TempDir dir;
    const std::string path = dir.file("commonBak.json");
    constexpr int kWrites = 150;
    pid_t children[2] = {};
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        // The child leaves through _exit, so it neither goes on with the remaining tests nor runs
        // the destructors of objects it has in common with the parent, such as the TempDir.
        if (children[c] == 0) {
            const std::string content(5000, c == 0 ? 'a' : 'b');
            int failed = 0;
            for (int i = 0; i < kWrites; ++i)
                failed += FileSystem::writeFileAtomically(path, content) ? 0 : 1;
            ::_exit(failed == 0 ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed or was cut short";
    }
    // Either process may finish last, so both contents are right, but not a mix of them or a
    // shorter one.
    const std::string last = readWholeFile(path);
    EXPECT_TRUE(last == std::string(5000, 'a') || last == std::string(5000, 'b'));
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"commonBak.json"});
}

TEST(FileSystem, AWriteCutOffHalfwayKeepsTheOldFileWhole) {
    TempDir dir;
    const std::string path = dir.file("commonBak.json");
    const std::string old(3000, 'o');
    writeWholeFile(path, old);
    // In a child process, the file size limit stops the write after 1 KB, the way a full disk
    // or a crash would cut it off.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Passing the limit raises SIGXFSZ, which kills the process by default. Ignored, it lets
        // the write fail with an error that writeFileAtomically can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit is set in the child alone, as the parent's own files would be cut at 1024
        // bytes too.
        rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Exit code 0 stands for the expected refusal; a write reported as done exits with 1.
        const bool ok = FileSystem::writeFileAtomically(path, std::string(8000, 'n'));
        ::_exit(ok ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the cut-off write was reported as done";
    EXPECT_EQ(readWholeFile(path), old);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"commonBak.json"});
}

TEST(FileSystem, SearchPathsAreTriedInOrderUnderTheResourceRoot) {
    TempDir dir;
    std::filesystem::create_directories(dir.file("hd/Pic"));
    std::filesystem::create_directories(dir.file("sd/Pic"));
    // a.png lies in both folders and b.png only under sd, so the first must come from hd and the
    // second is found after hd has been passed over.
    writeWholeFile(dir.file("sd/Pic/a.png"), "sd");
    writeWholeFile(dir.file("hd/Pic/a.png"), "hd");
    writeWholeFile(dir.file("sd/Pic/b.png"), "only sd");
    FileSystem* fs = FileSystem::share();
    const std::string oldRoot = fs->resourceRoot();
    const std::vector<std::string> oldPaths = fs->searchPaths();
    fs->setResourceRoot(dir.path());
    fs->setSearchPaths({"hd", "sd"});
    EXPECT_EQ(fs->readFile("Pic/a.png").value_or(""), "hd");
    EXPECT_EQ(fs->readFile("Pic/b.png").value_or(""), "only sd");
    EXPECT_EQ(fs->fullPathForFilename("Pic/b.png"), dir.file("sd/Pic/b.png"));
    EXPECT_FALSE(fs->readFile("Pic/missing.png").has_value());
    EXPECT_FALSE(fs->isFileExist("Pic"));  // a folder is not a file
    EXPECT_EQ(fs->readFile(dir.file("hd/Pic/a.png")).value_or(""), "hd");
    fs->setResourceRoot(oldRoot);
    fs->setSearchPaths(oldPaths);
}

TEST(FileSystem, TheWritableDirectoryIsCreatedOnDemandAndEndsInASlash) {
    TempDir dir;
    FileSystem* fs = FileSystem::share();
    const std::string previous = fs->writablePath();
    fs->setWritablePath(dir.path() + "deep/data");
    EXPECT_EQ(fs->writablePath(), dir.path() + "deep/data/");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "deep/data"));
    fs->setWritablePath(previous);
}

// The player's data folder may hold links and pipes planted by someone else: they are never
// followed when data is added or read, and never block the program.
class PlantedFiles : public ::testing::Test {
protected:
    // target.txt lies beside the data folder, not in it, so a changed target shows that a link was
    // followed out. data_ keeps the slash at its end, which is why the tests add bare names to it.
    void SetUp() override {
        previous_ = fs_->writablePath();
        fs_->setWritablePath(dir_.path() + "data");
        data_ = fs_->writablePath();
        writeWholeFile(dir_.file("target.txt"), "target");
    }
    void TearDown() override { fs_->setWritablePath(previous_); }

    FileSystem* fs_ = FileSystem::share();
    TempDir dir_;
    std::string previous_;
    std::string data_;
};

TEST_F(PlantedFiles, AppendingRefusesLinksPipesAndFoldersAndAddsToPlainFiles) {
    LogCapture log;
    ASSERT_EQ(::symlink(dir_.file("target.txt").c_str(), (data_ + "analytics.jsonl").c_str()), 0);
    ASSERT_EQ(::symlink(dir_.file("absent.txt").c_str(), (data_ + "dangling.jsonl").c_str()), 0);
    // Nothing reads from this pipe, so an ordinary blocking open for writing would hang the test
    // here.
    ASSERT_EQ(::mkfifo((data_ + "notifications.jsonl").c_str(), 0644), 0);
    ASSERT_EQ(::mkdir((data_ + "folder.jsonl").c_str(), 0755), 0);
    for (const char* name : {"analytics.jsonl", "dangling.jsonl", "notifications.jsonl", "folder.jsonl"})
        EXPECT_FALSE(FileSystem::appendToFile(data_ + name, "line\n")) << name;
    EXPECT_EQ(readWholeFile(dir_.file("target.txt")), "target");
    // Opening the dangling link with plain create flags would have made this file.
    EXPECT_FALSE(std::filesystem::exists(dir_.file("absent.txt")));
    EXPECT_TRUE(FileSystem::appendToFile(data_ + "plain.jsonl", "one\n"));
    EXPECT_TRUE(FileSystem::appendToFile(data_ + "plain.jsonl", "two\n"));
    EXPECT_EQ(readWholeFile(data_ + "plain.jsonl"), "one\ntwo\n");
}

TEST_F(PlantedFiles, ReadingTakesOnlyPlainFilesOfTheDataFolder) {
    ASSERT_EQ(::symlink(dir_.file("target.txt").c_str(), (data_ + "link.png").c_str()), 0);
    // /dev/zero never ends, so reading it to the end would not return; the pipe below has no
    // writer and would block at opening.
    ASSERT_EQ(::symlink("/dev/zero", (data_ + "device.png").c_str()), 0);
    ASSERT_EQ(::mkfifo((data_ + "pipe.png").c_str(), 0644), 0);
    writeWholeFile(data_ + "plain.png", "picture");
    for (const char* name : {"link.png", "device.png", "pipe.png"}) {
        EXPECT_EQ(fs_->fullPathForFilename(data_ + name), "") << name;
        EXPECT_FALSE(fs_->readFile(data_ + name).has_value()) << name;
    }
    EXPECT_EQ(fs_->readFile(data_ + "plain.png").value_or(""), "picture");
    // Outside the data folder a link is ours (an installed resource) and is read.
    EXPECT_EQ(fs_->readFile(dir_.file("target.txt")).value_or(""), "target");
}

TEST_F(PlantedFiles, AnAtomicWriteNeverWritesThroughALinkAtItsTemporaryName) {
    const std::string path = data_ + "commonBak.json";
    ASSERT_EQ(::symlink(dir_.file("target.txt").c_str(), (path + ".tmp").c_str()), 0);
    ASSERT_TRUE(FileSystem::writeFileAtomically(path, "game"));
    EXPECT_EQ(readWholeFile(path), "game");
    // This rules out that the final name is itself a link.
    EXPECT_TRUE(FileSystem::isPlainFile(path));
    EXPECT_EQ(readWholeFile(dir_.file("target.txt")), "target");
}

}  // namespace
