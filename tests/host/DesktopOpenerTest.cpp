/*
 * Checks the host's outside actions in two ways: with a recording callback in place of the opener,
 * and by really starting a program called xdg-open. For the second way the fixture puts a script
 * of its own first on the PATH, and the script leaves its arguments in a file that opened() reads
 * back. The PATH belongs to the whole process, so SetUp saves it and TearDown restores it after
 * each test. Refusals and failed starts are observed through captured log lines.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bridge/DesktopHost.h"
#include "platform/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The host's outside actions: which addresses reach the desktop's opener, how the opener is
// started, and the window turning with the orientation chosen on the options board.
class DesktopOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name has no test name in it, so the tests of one process share this path in turn;
        // removing it first gives each an empty bin folder.
        dir_ = fs::temp_directory_path() / ("pyramid-opener-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "bin");
        const char* path = std::getenv("PATH");
        // Copied into a string because a later setenv may invalidate the pointer that getenv
        // returned.
        savedPath_ = path ? path : "";
    }
    void TearDown() override {
        ::setenv("PATH", savedPath_.c_str(), 1);
        fs::remove_all(dir_);
    }

    // An xdg-open of our own, first on the PATH, that writes how many arguments it had and each
    // argument on a line of its own.
    void installFakeOpener() {
        const fs::path script = dir_ / "bin/xdg-open";
        // The stream is a temporary and closes with this statement. That matters, since Linux
        // refuses to execute a file that is still open for writing.
        std::ofstream(script)
            << "#!/bin/sh\nout=\"$(dirname \"$0\")/../opened\"\n"
               "echo \"$#\" > \"$out\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out\"; done\n";
        // Without the execute permission the search along the PATH would pass over the script. The
        // old PATH stays behind it because the script itself needs dirname.
        fs::permissions(script, fs::perms::owner_all);
        ::setenv("PATH", ((dir_ / "bin").string() + ":" + savedPath_).c_str(), 1);
    }
    // The first line is the number of arguments, the arguments follow; the list is empty if the
    // script never ran.
    [[nodiscard]] std::vector<std::string> opened() const {
        std::ifstream in(dir_ / "opened");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path dir_;
    std::string savedPath_;
};

TEST_F(DesktopOpenerTest, OnlyWebAndMailAddressesAreOpened) {
    DesktopHost host(dir_.string());
    std::vector<std::string> seen;
    host.setOpener([&seen](const std::string& address) { seen.push_back(address); });
    // The scheme is matched without regard to case, and addresses outside ASCII are allowed. The
    // comparison with seen below also shows that they are handed on unaltered.
    const std::vector<std::string> openable = {
        "https://play.google.com/store/apps/details?id=quorvane.pyramid", "http://example.org/a?b=1&c=2",
        "HTTPS://EXAMPLE.ORG/", "mailto:support@quorvane.example", "https://例え.jp/ページ"};
    // Refused for different reasons: nothing after the scheme, another scheme or none, something
    // that reads as an option, blanks or control characters anywhere, a single slash, and sheer
    // length (8 + 5000 = 5008 characters).
    const std::vector<std::string> refused = {"",
                                              "https://",
                                              "mailto:",
                                              "file:///etc/passwd",
                                              "javascript:alert(1)",
                                              "/usr/bin/xterm",
                                              "--help",
                                              " https://example.org/",
                                              "https://example.org/ --new-window",
                                              "https://example.org/\n--version",
                                              "https://example.org/\t",
                                              "ftp://example.org/",
                                              "https:/example.org",
                                              "https://" + std::string(5000, 'a')};
    // Capturing starts before the calls and the accepted addresses must log nothing: 14 refused
    // addresses through two methods make exactly 28 lines.
    testing_support::LogCapture log;
    for (const std::string& address : openable) host.urlView(address);
    host.mailTo("mailto:support@quorvane.example");
    for (const std::string& address : refused) {
        host.urlView(address);
        host.mailTo(address);
    }
    std::vector<std::string> expected = openable;
    expected.emplace_back("mailto:support@quorvane.example");
    EXPECT_EQ(seen, expected);
    // Every refusal is told, without the control characters of the address.
    EXPECT_EQ(log.lines().size(), refused.size() * 2);
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find_first_of("\n\t"), std::string::npos) << line;
}

TEST_F(DesktopOpenerTest, TheOpenerGetsTheAddressAsItsOnlyArgumentWithoutAShell) {
    installFakeOpener();
    // Everything a shell would act on: quotes, substitutions, separators, globs.
    const std::string address = "https://example.org/?q=$(touch pwned)&r=`touch pwned`;touch pwned|*'\"";
    const pid_t pid = DesktopHost::launchOpener(address);
    ASSERT_GT(pid, 0);
    int status = 0;
    // The opener runs on its own, so its output file is complete only once it has ended; waiting
    // here also reaps the child process.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The count of 1 shows that the address was not split, and the equal text that nothing in it
    // was expanded.
    EXPECT_EQ(opened(), (std::vector<std::string>{"1", address}));
    // A relative touch would leave its file in the working directory; the fixture's folder is
    // checked as well.
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(dir_ / "pwned"));
}

TEST_F(DesktopOpenerTest, AMissingOpenerIsToldNotFatal) {
    ::setenv("PATH", (dir_ / "bin").string().c_str(), 1);
    // The PATH now holds just the empty bin folder, so no opener can be found; the failure comes
    // back as a negative number in place of a process id.
    EXPECT_LT(DesktopHost::launchOpener("https://example.org/"), 0);
    DesktopHost host(dir_.string());
    testing_support::LogCapture log;
    host.urlView("https://example.org/");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("xdg-open"), std::string::npos) << log.lines()[0];
}

TEST_F(DesktopOpenerTest, ChoosingAnOrientationTurnsTheWindow) {
    DesktopHost host(dir_.string());
    std::vector<bool> turns;
    host.setWindowShapeHandler([&turns](bool portrait) { turns.push_back(portrait); });
    host.setScreenDirection(-1);
    host.setScreenDirection(1);
    host.setScreenDirection(0);  // automatic: the window keeps the shape the player gives it
    // -1 asks for landscape (false) and 1 for portrait (true). 0 does not reach the handler, yet
    // it is still stored as the preference.
    EXPECT_EQ(turns, (std::vector<bool>{false, true}));
    EXPECT_EQ(host.screenPreference(), 0);
}

}  // namespace
