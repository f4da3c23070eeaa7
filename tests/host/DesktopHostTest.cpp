/*
 * Runs the desktop host against a scratch folder and checks its effects there: the configuration
 * and theme files it reads, and the JSON lines it appends. The fixture plants input files before a
 * question is put to the host, then reads the output files back line by line and parses them.
 * Window shape, exit board and clipboard leave no file, so they are checked through callbacks, the
 * shared message bus and SDL. The bus and SDL's video subsystem belong to the whole process, so
 * the tests that touch them undo their part before they end.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bridge/BoardKind.h"
#include "bridge/DesktopHost.h"
#include "engine/platform/MessageBus.h"

namespace {

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep test processes that run side by side out
        // of each other's folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("pyramid-desktop-" + std::to_string(::getpid()) + "-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed never reached TearDown, and its process id can come round again,
        // so leftovers are cleared first.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void write(const std::string& name, const std::string& content) {
        std::filesystem::create_directories((dir_ / name).parent_path());
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a host can read it.
        std::ofstream(dir_ / name, std::ios::binary) << content;
    }
    std::vector<std::string> lines(const std::string& name) {
        // A file that does not exist gives an empty list rather than an error, so callers check
        // the size before they index.
        std::ifstream in(dir_ / name);
        std::vector<std::string> all;
        for (std::string line; std::getline(in, line);) {
            all.push_back(line);
        }
        return all;
    }
    static rapidjson::Document parse(const std::string& line) {
        rapidjson::Document d;
        d.Parse(line.c_str());
        return d;
    }

    std::filesystem::path dir_;
};

TEST_F(DesktopHostTest, MissingOrDamagedConfigurationLeavesEveryGroupEmpty) {
    DesktopHost host(dir_.string());
    EXPECT_EQ(host.getUMengOnlineConfig("in_app_ad_opts"), "");
    // Without a file the daily challenge takes the device clock: there is no time service.
    EXPECT_EQ(host.getUMengOnlineConfig("in_app_opts"), "{server_time=0}");
    // A million unclosed brackets: a parser that recursed once per level could exhaust the stack
    // here, so this case also checks that the host returns at all.
    const std::string deep = "{\"in_app_ad_opts\": " + std::string(1'000'000, '[');
    // A damaged file is not treated like a missing one: "in_app_opts" gives "" here, while without
    // a file it gave "{server_time=0}".
    for (const std::string& damaged :
         {std::string(), std::string("{"), std::string("[1,2]"), std::string("\"text\""),
          std::string("{\"in_app_ad_opts\": }"), deep}) {
        write("online_config.json", damaged);
        DesktopHost fresh(dir_.string());  // the file is read once per run
        EXPECT_EQ(fresh.getUMengOnlineConfig("in_app_ad_opts"), "") << damaged.substr(0, 40);
        EXPECT_EQ(fresh.getUMengOnlineConfig("in_app_opts"), "") << damaged.substr(0, 40);
    }
}

TEST_F(DesktopHostTest, TheConfigurationIsReadOnceAtTheFirstQuestion) {
    write("online_config.json", R"({"in_app_ad_opts": "{ad_banner=1}"})");
    DesktopHost host(dir_.string());
    EXPECT_EQ(host.getUMengOnlineConfig("in_app_ad_opts"), "{ad_banner=1}");
    write("online_config.json", R"({"in_app_ad_opts": "{ad_banner=0}"})");
    EXPECT_EQ(host.getUMengOnlineConfig("in_app_ad_opts"), "{ad_banner=1}");
}

TEST_F(DesktopHostTest, PlantedLinksAndPipesAreNeverWrittenThrough) {
    write("elsewhere.txt", "kept");
    // An append that followed this link would land in elsewhere.txt, which is why that file must
    // still hold its single line at the end.
    std::filesystem::create_symlink(dir_ / "elsewhere.txt", dir_ / "analytics.jsonl");
    ASSERT_EQ(::mkfifo((dir_ / "notifications.jsonl").c_str(), 0644), 0);
    write("background/real.jpg", "x");
    std::filesystem::create_symlink("/dev/zero", dir_ / "background/device.jpg");
    DesktopHost host(dir_.string());
    host.onEvent("Win", "1");
    host.setNotification("title", "text", 1000, 1);  // a pipe with no reader would block here
    EXPECT_EQ(lines("elsewhere.txt"), std::vector<std::string>{"kept"});
    EXPECT_TRUE(std::filesystem::is_fifo(dir_ / "notifications.jsonl"));
    EXPECT_EQ(host.getBackGroundThemeNames(), "real.jpg,");
}

TEST_F(DesktopHostTest, GroupsAreTextsOrObjectsOfNamedValues) {
    // An object is flattened to the text form: "winning_rate": "0.3" becomes {winning_rate=0.3},
    // and "n" is dropped because its value is a number, not a text. A group that is itself a
    // number, like "dev_ctrl", reads as empty.
    write("online_config.json",
          R"({"in_app_ad_opts": "{ad_banner=1}", "in_app_opts": {"winning_rate": "0.3", "n": 5},)"
          R"( "dev_ctrl": 7})");
    DesktopHost host(dir_.string());
    EXPECT_EQ(host.getUMengOnlineConfig("in_app_ad_opts"), "{ad_banner=1}");
    EXPECT_EQ(host.getUMengOnlineConfig("in_app_opts"), "{winning_rate=0.3}");
    EXPECT_EQ(host.getUMengOnlineConfig("dev_ctrl"), "");
    EXPECT_EQ(host.getUMengOnlineConfig("missing"), "");
}

TEST_F(DesktopHostTest, NotificationsAndAnalyticsAreAppendedAsJsonLines) {
    DesktopHost host(dir_.string());
    // The quotes and the line break have to be escaped in the file; a raw line break would split
    // this record and make the count of one line below fail.
    host.setNotification("Défi \"du\" jour", "line\nbreak", 86400000, 10001);
    host.onEvent("SelectLanguage", "中文");
    host.startLevel("daily-3");
    host.adjustEvent("tok");
    host.submitLeader("best_score", 4200);

    const auto notes = lines("notifications.jsonl");
    ASSERT_EQ(notes.size(), 1u);
    const rapidjson::Document note = parse(notes[0]);
    ASSERT_TRUE(note.IsObject());
    EXPECT_STREQ(note["title"].GetString(), "Défi \"du\" jour");
    EXPECT_STREQ(note["text"].GetString(), "line\nbreak");
    EXPECT_EQ(note["id"].GetInt(), 10001);
    EXPECT_EQ(note["delayMs"].GetInt(), 86400000);

    const auto events = lines("analytics.jsonl");
    // Four calls after the notification give four lines in call order, so the index below is the
    // position of the call; the notification went to its own file.
    ASSERT_EQ(events.size(), 4u);
    // The parsed document is a temporary that lives until this comparison is done. The pointer
    // from GetString must not be kept beyond it.
    EXPECT_STREQ(parse(events[0])["value"].GetString(), "中文");
    EXPECT_STREQ(parse(events[1])["kind"].GetString(), "startLevel");
    EXPECT_STREQ(parse(events[2])["token"].GetString(), "tok");
    EXPECT_EQ(parse(events[3])["value"].GetInt(), 4200);
}

TEST_F(DesktopHostTest, DownloadedThemesAreTheFilesOfTheirFoldersInNameOrder) {
    // Written out of order so that the sorting shows. The comma ends each name in the answer, so a
    // file with a comma in its name is left out, as is the subfolder.
    write("background/b.jpg", "x");
    write("background/a.jpg", "x");
    write("background/with,comma.jpg", "x");
    std::filesystem::create_directories(dir_ / "background/folder");
    write("card/gold.png", "x");
    DesktopHost host(dir_.string());
    EXPECT_EQ(host.getBackGroundThemeNames(), "a.jpg,b.jpg,");
    EXPECT_EQ(host.getCardBackThemeNames(), "gold.png,");
    // Unlike the configuration, the theme folders are looked at again on a later question: the
    // same host now answers with an empty list.
    std::filesystem::remove_all(dir_ / "card");
    EXPECT_EQ(host.getCardBackThemeNames(), "");
}

TEST_F(DesktopHostTest, WindowShapeIsTheOrientationAndItsSizeTheScreens) {
    DesktopHost host(dir_.string());
    EXPECT_TRUE(host.isScreenOrientationPortrait());
    // Without a size source the host answered portrait; with one, 1280 by 720 is wider than high
    // and so landscape.
    host.setWindowSizeSource([] { return DesktopHost::WindowSize{1280, 720}; });
    EXPECT_FALSE(host.isScreenOrientationPortrait());
    EXPECT_EQ(host.getScreenWidth(), 1280);
    EXPECT_EQ(host.getScreenHeight(), 720);
    host.setScreenDirection(-1);
    EXPECT_EQ(host.screenPreference(), -1);
    EXPECT_FALSE(host.isInstall("any.app"));
}

TEST_F(DesktopHostTest, ExitDialogOpensTheGamesExitBoardUnlessTheProgramHandlesIt) {
    DesktopHost host(dir_.string());
    std::vector<intptr_t> boards;
    engine::MessageBus::share()->addObserver(this, "msgShowOptionBoard",
                                             [&](intptr_t kind) { boards.push_back(kind); });
    host.showExitBoard();  // nothing set: the game's own board, no dialog of the desktop's
    // The observer holds the local vector by reference and the bus outlives this test, so it has
    // to be removed before the vector goes away.
    engine::MessageBus::share()->removeAllObservers(this);
    EXPECT_EQ(boards, (std::vector<intptr_t>{EXIT_GAME}));
    int asked = 0;
    host.setExitBoardHandler([&] { ++asked; });
    host.showExitBoard();
    EXPECT_EQ(asked, 1);
}

}  // namespace

// The desktop has no share sheet: the invitation goes on the clipboard and the host says so;
// without a window system to hold a clipboard, it says nothing happened.
TEST_F(DesktopHostTest, TheInvitationGoesOnTheClipboardOrIsToldFailed) {
    DesktopHost host(dir_.string() + "/");
    // Video may already be running in this process; it has to be down for the first call to meet
    // the case without a clipboard.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    EXPECT_EQ(host.shareInvitation("Play with me"), HostBridge::InviteOutcome::Failed);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The setenv above does not overwrite, so a driver named in the environment is kept; otherwise
    // the offscreen one lets video start on a machine without a display.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    EXPECT_EQ(host.shareInvitation("Play with me"), HostBridge::InviteOutcome::Copied);
    EXPECT_EQ(host.getClipboardText(), "Play with me");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
