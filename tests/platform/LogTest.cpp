/*
 * Checks which log lines reach stderr and which reach a sink, under the verbose and quiet
 * switches. Those switches and the sink are shared by the whole program, so each test puts back
 * what it changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace {

using engine::Log;

// What the three levels leave on stderr, verbose or not.
std::string stderrOf(bool verbose) {
    Log::setVerbose(verbose);
    ::testing::internal::CaptureStderr();
    Log::debug("GameLayer, beginInit");
    Log::warning("[files] cannot write %s", "a.json");
    Log::error("[jni] %s failed", "exitGame");
    // Unlike warning and error, this line carries no prefix, and like debug it needs verbose to
    // reach stderr.
    Log::write("=====>clickReturnButton");
    std::string text = ::testing::internal::GetCapturedStderr();
    Log::setVerbose(false);
    return text;
}

TEST(LogTest, DebugLinesReachStderrOnlyWhenVerbose) {
    EXPECT_EQ(stderrOf(false), "warning: [files] cannot write a.json\nerror: [jni] exitGame failed\n");
    EXPECT_EQ(stderrOf(true),
              "GameLayer, beginInit\nwarning: [files] cannot write a.json\nerror: [jni] exitGame failed\n"
              "=====>clickReturnButton\n");
    EXPECT_FALSE(Log::isVerbose());
}

TEST(LogTest, QuietSilencesEveryLevel) {
    Log::setQuiet(true);
    // Quiet wins over verbose here.
    EXPECT_EQ(stderrOf(true), "");
    Log::setQuiet(false);
}

TEST(LogTest, ASinkHearsEveryLineWhateverTheLevel) {
    std::vector<std::string> lines;
    // The previous sink is kept to be put back, since the lambda refers to the local list. With
    // this sink set stderr stays empty, and the sink gets the text without the level prefix.
    Log::Sink previous = Log::setSink([&lines](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(stderrOf(false), "");
    Log::setSink(std::move(previous));
    EXPECT_EQ(lines, (std::vector<std::string>{"GameLayer, beginInit", "[files] cannot write a.json",
                                               "[jni] exitGame failed", "=====>clickReturnButton"}));
}

}  // namespace
