/*
 * Checks text drawn from a bitmap font in two ways: by the size a label reports and by the pixels
 * it leaves in a captured frame. The fixture writes the small test font into the temporary folder,
 * and its fixed metrics let each expected size be worked out by hand. Pixel tests place the label
 * at (20, 20) with its anchor at the corner, add it to the scene and capture again after each
 * change of text.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "RenderTestSupport.h"
#include "engine/render/TextureCache.h"
#include "engine/text/Label.h"

using engine::Label;
using engine::Size;
using engine::TextHAlignment;

namespace {

class LabelTest : public testing_support::RenderStage {
protected:
    // The base class must be set up first, because the font goes into the dir_ inherited from it.
    void SetUp() override {
        RenderStage::SetUp();
        font_ = testing_support::writeTestFont(dir_);
    }
    std::string font_;
};

TEST_F(LabelTest, CreationFailsWhenTheFontOrItsPageCannotBeRead) {
    testing_support::LogCapture log;
    EXPECT_FALSE(Label::createWithBMFont(dir_ + "missing.fnt", "text"));
    const std::string pageless = testing_support::makeTempDir("pageless");
    // The .fnt text itself is valid here; the absent page picture alone makes creation fail, at
    // once and not at the first draw.
    EXPECT_FALSE(Label::createWithBMFont(testing_support::writeTestFont(pageless, /*withPage=*/false), "text"));
    testing_support::writeFile(dir_ + "junk.fnt", "\x89PNG not a font");
    EXPECT_FALSE(Label::createWithBMFont(dir_ + "junk.fnt", "text"));
    EXPECT_EQ(log.count("[font] cannot use"), 3);
}

TEST_F(LabelTest, ContentSizeFollowsTheTextAndItsWrapping) {
    // Five letters advance 10 each on one line of height 20, which gives 50 x 20.
    auto label = Label::createWithBMFont(font_, "Hello", TextHAlignment::Center, 0);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getContentSize(), (Size{50, 20}));
    label->setString("one two three");
    EXPECT_EQ(label->getContentSize(), (Size{130, 20}));
    // "one two" takes 70 of the 75 allowed and "three" moves down, so the size is the longer line
    // by two lines of 20.
    label->setMaxLineWidth(75);
    EXPECT_EQ(label->getContentSize(), (Size{70, 40}));
    EXPECT_EQ(label->getStringNumLines(), 2);
    // Four characters of 20 would need 80, so three stay on the first line (60) and one wraps.
    label->setString("中文日本");  // no spaces: breaks between characters
    EXPECT_EQ(label->getContentSize(), (Size{60, 40}));
    label->setString("");
    EXPECT_EQ(label->getContentSize(), (Size{0, 0}));
    EXPECT_EQ(label->getString(), "");
}

TEST_F(LabelTest, ChangingTheFontRelaysTheText) {
    const std::string bigDir = testing_support::makeTempDir("bigfont");
    std::string big = testing_support::testFontText("big_0.png");
    // Same characters, twice the advance and line height.
    for (auto [from, to] :
         {std::pair{"xadvance=10", "xadvance=20"}, std::pair{"lineHeight=20", "lineHeight=40"}}) {
        // The search may resume at the same position, since the replaced text no longer matches;
        // the loop therefore ends.
        for (size_t at = big.find(from); at != std::string::npos; at = big.find(from, at))
            big.replace(at, strlen(from), to);
    }
    testing_support::writeFile(bigDir + "big.fnt", big);
    testing_support::writePicture(bigDir + "big_0.png", 64, 64, {255, 255, 255, 255});
    auto label = Label::createWithBMFont(font_, "abc");
    ASSERT_TRUE(label);
    ASSERT_TRUE(label->setBMFontFilePath(bigDir + "big.fnt"));
    // Three characters of 20 on one line of 40.
    EXPECT_EQ(label->getContentSize(), (Size{60, 40}));
    EXPECT_FALSE(label->setBMFontFilePath(dir_ + "missing.fnt"));
    EXPECT_EQ(label->getBMFontFilePath(), bigDir + "big.fnt");  // a failed change keeps the font
}

TEST_F(LabelTest, SettingTheTextAgainRedrawsIt) {
    auto label = Label::createWithBMFont(font_, "A");
    label->setAnchorPoint({0, 0});
    label->setPosition(20, 20);
    scene_->addChild(label);
    capture();
    // The block of the first "A" starts one unit right of the pen and covers x 21 to 29; a second
    // one would cover 31 to 39, which is why x = 35 is black until the text is "AA".
    EXPECT_RGB(at(25, 30), 255, 255, 255);
    EXPECT_RGB(at(35, 30), 0, 0, 0);
    label->setString("AA");
    capture();
    EXPECT_RGB(at(35, 30), 255, 255, 255);
    label->setString(" ");
    capture();
    EXPECT_RGB(at(25, 30), 0, 0, 0);
}

// A page is read when a character on it is first drawn: a text of the first page's characters
// never reads the second.
TEST_F(LabelTest, AFontPageIsReadWhenACharacterOnItIsFirstDrawn) {
    std::string fnt = testing_support::testFontText("two_0.png");
    fnt.replace(fnt.find("pages=1"), 7, "pages=2");
    const std::string firstPage = "page id=0 file=\"two_0.png\"\n";
    fnt.insert(fnt.find(firstPage) + firstPage.size(), "page id=1 file=\"two_1.png\"\n");
    // The matched text stays in place, so the search must go on from at + 1 or it would find the
    // same character forever.
    for (size_t at = fnt.find("width=18 height=18"); at != std::string::npos;
         at = fnt.find("width=18 height=18", at + 1))
        fnt.replace(fnt.find("page=0", at), 6, "page=1");  // the wide characters move to page 1
    testing_support::writeFile(dir_ + "two.fnt", fnt);
    picture("two_0.png", 64, 64, {255, 255, 255, 255});
    picture("two_1.png", 64, 64, {255, 0, 0, 255});
    auto* textures = engine::TextureCache::share();

    // Creation needs the page files to exist, yet it puts no texture into the cache; drawing does
    // that.
    auto label = Label::createWithBMFont(dir_ + "two.fnt", "A");
    ASSERT_TRUE(label);
    label->setAnchorPoint({0, 0});
    label->setPosition(20, 20);
    scene_->addChild(label);
    EXPECT_EQ(textures->getTexture(dir_ + "two_0.png"), nullptr) << "a page was read before it was drawn";
    capture();
    EXPECT_RGB(at(25, 30), 255, 255, 255);
    EXPECT_NE(textures->getTexture(dir_ + "two_0.png"), nullptr);
    EXPECT_EQ(textures->getTexture(dir_ + "two_1.png"), nullptr);

    label->setString("中");
    capture();
    EXPECT_RGB(at(30, 30), 255, 0, 0);
    EXPECT_NE(textures->getTexture(dir_ + "two_1.png"), nullptr);
}

TEST_F(LabelTest, MissingCharactersAreLoggedAndLeftOut) {
    testing_support::LogCapture log;
    auto label = Label::createWithBMFont(font_, "a€b");
    ASSERT_TRUE(label);
    // The euro sign has no entry in the font and adds no advance, so only "a" and "b" count: 2 x
    // 10.
    EXPECT_EQ(label->getContentSize(), (Size{20, 20}));
    EXPECT_EQ(log.count("U+20AC"), 1);
}

}  // namespace
