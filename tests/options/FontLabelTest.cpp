/*
 * Checks which font, letters and size a FontLabel ends up with, using a throwaway resource folder
 * instead of the shipped assets. SetUp writes two font files with the same metrics, points the
 * shared file system at them and empties the shared font cache; TearDown undoes this before the
 * folder is deleted. As the two fonts measure alike, only the font path tells which one a label
 * uses. The fixed advance lets expected sizes be counted from the text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/FontTestSupport.h"
#include "engine/platform/FileSystem.h"
#include "engine/text/BitmapFontCache.h"
#include "screen/FontLabel.h"
#include "screen/Language.h"

using engine::Size;

namespace {

// A resource folder holding the game's font file name and a second font, both the small test
// font (line height 20, every ASCII character advancing 10).
class FontLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* files = engine::FileSystem::share();
        savedRoot_ = files->resourceRoot();
        savedPaths_ = files->searchPaths();
        root_ = testing_support::makeTempDir("stlabel");
        // The path is joined without a separator, so root_ has to end in a slash already.
        std::filesystem::create_directories(root_ + "fonts");
        testing_support::writeFile(root_ + "fonts/tarnquil_pictographic.fnt",
                                   testing_support::testFontText("game_0.png"));
        testing_support::writeFile(root_ + "fonts/other.fnt", testing_support::testFontText("game_0.png"));
        ASSERT_TRUE(testing_support::writePicture(root_ + "fonts/game_0.png", 64, 64, {255, 255, 255, 255}));
        files->setResourceRoot(root_);
        files->setSearchPaths({""});
        // Fonts are kept by name: start from ours, not from one another test loaded.
        engine::BitmapFontCache::share()->removeAll();
    }
    void TearDown() override {
        // The cache goes by name, so fonts left in it would be handed to later tests that load the
        // same names from another folder.
        engine::BitmapFontCache::share()->removeAll();
        auto* files = engine::FileSystem::share();
        files->setResourceRoot(savedRoot_);
        files->setSearchPaths(savedPaths_);
        std::filesystem::remove_all(root_);
    }

    // Builds the label with the font of the current language, which has to be the first of the two
    // files written by SetUp.
    static engine::RefPtr<FontLabel> make(const std::string& text, bool first = false, bool all = false) {
        return FontLabel::createWithBMFont(Language::getCurBMFontFileName(), text, first, all);
    }

    std::string root_;

private:
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

TEST_F(FontLabelTest, FactoryCapitalisesAsAsked) {
    struct Case {
        const char* text;
        bool first;
        bool all;
        const char* shown;
    };
    // With both flags set, full capitals win over the first letter. The backdrop row shows that
    // the first letter is no fallback: the question mark rules out full capitals, and the text
    // keeps its small "c" although the first flag is set.
    const Case cases[] = {
        {"daily challenge", true, true, "DAILY CHALLENGE"},
        {"change to new backdrop?", true, true, "change to new backdrop?"},  // not letters only: unchanged
        {"hello world", true, false, "Hello world"},
        {"how to play", false, true, "HOW TO PLAY"},
        {"score  12", true, false, "Score  12"},
        {"hello world", false, false, "hello world"},
    };
    for (const Case& c : cases) {
        auto label = make(c.text, c.first, c.all);
        ASSERT_TRUE(label) << c.text;
        EXPECT_EQ(label->getString(), c.shown);
    }
}

TEST_F(FontLabelTest, FactoryUsesTheGivenFontOffsetAlignmentAndLineWidth) {
    // At 10 per character "one two" is 70 wide and fits into 75, while the whole text would need
    // 130. It breaks before "three", which makes two lines.
    auto label = FontLabel::createWithBMFont("fonts/other.fnt", "one two three", false, false,
                                             engine::TextHAlignment::Center, 75);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getBMFontFilePath(), "fonts/other.fnt");
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::Center);
    EXPECT_EQ(label->getMaxLineWidth(), 75);
    EXPECT_EQ(label->getStringNumLines(), 2);
    // The text size stays zero until a box is set; the line width does not count as one.
    EXPECT_EQ(label->getTextSize(), (Size{0, 0}));
}

TEST_F(FontLabelTest, FactoryGivesNullWhenTheFontCannotBeRead) {
    testing_support::LogCapture log;
    EXPECT_FALSE(FontLabel::createWithBMFont("fonts/missing.fnt", "OK", true, true));
}

TEST_F(FontLabelTest, SettingTheTextGoesBackToTheLanguageFont) {
    auto label = FontLabel::createWithBMFont("fonts/other.fnt", "draw", false, true);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), "DRAW");
    // Setting a text replaces the font given at creation as well as the letters. Capitals are made
    // only by the factory, so "undo" stays small, and its four characters measure 40 × 20.
    label->setString("undo");  // no capitalising here
    EXPECT_EQ(label->getString(), "undo");
    EXPECT_EQ(label->getBMFontFilePath(), "fonts/tarnquil_pictographic.fnt");
    EXPECT_EQ(label->getContentSize(), (Size{40, 20}));
}

TEST_F(FontLabelTest, TextSizeFitsTheBoxKeepingProportions) {
    struct Case {
        Size box;
        float scale;
        Size stored;
    };
    // The scale is the smaller of box width / 100 and box height / 20. For 400 × 200 that is
    // min(4, 10) = 4, and the stored size is the scaled text, 400 × 80, not the box that was asked
    // for.
    const Case cases[] = {
        {{200, 20}, 1.0f, {100, 20}},   // twice as wide: the height limits
        {{50, 100}, 0.5f, {50, 10}},    // half as wide: the width limits
        {{400, 200}, 4.0f, {400, 80}},  // a larger box makes it grow
    };
    for (const Case& c : cases) {
        // A new label per row, so that the scale set for one box does not carry over to the next.
        auto label = make("aaaaaaaaaa");  // 100 × 20
        ASSERT_TRUE(label);
        ASSERT_EQ(label->getContentSize(), (Size{100, 20}));
        label->setTextSize(c.box);
        EXPECT_FLOAT_EQ(label->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(label->getScaleY(), c.scale);
        EXPECT_FLOAT_EQ(label->getTextSize().width, c.stored.width);
        EXPECT_FLOAT_EQ(label->getTextSize().height, c.stored.height);
        EXPECT_EQ(label->getContentSize(), (Size{100, 20}));  // the scale fits it, not the layout
    }
}

// An empty text has no width or height to divide the box by. The label keeps the 0.7 it had,
// stores a zero size and logs a single line.
TEST_F(FontLabelTest, EmptyLabelKeepsItsScaleWhenFitted) {
    testing_support::LogCapture log;
    auto label = make("");
    ASSERT_TRUE(label);
    label->setScale(0.7f);
    label->setTextSize({200, 50});
    EXPECT_FLOAT_EQ(label->getScaleX(), 0.7f);
    EXPECT_EQ(label->getTextSize(), (Size{0, 0}));
    EXPECT_EQ(log.count("[label]"), 1);
}

TEST_F(FontLabelTest, TextOperationsAreReachedThroughTheLabel) {
    EXPECT_EQ(FontLabel::filterColorSign("[ffaa00]crown[-] day"), "crown day");
    EXPECT_EQ(FontLabel::convertAllLetterToCapital("How To Play"), "HOW TO PLAY");
}

}  // namespace
