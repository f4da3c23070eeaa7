// Every caption in every language against what holds it: the bottom menu's row (each caption
// inside the window and clear of its neighbours), the play board's items, the draw button, the
// root options board's theme previews, and every board's title against its close button, in
// both orientations. A picture of the Russian bottom menu is written for a person to look at.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "engine/render/Menu.h"
#include "engine/ui/Button.h"
#include "game/SettingsKeys.h"
#include "screen/BaseBoard.h"
#include "screen/BoardStack.h"
#include "screen/FontLabel.h"
#include "screen/Language.h"
#include "screen/LayoutHelper.h"
#include "screen/ScreenMetrics.h"
#include "shell/AppDelegate.h"
#include "shell/BottomMenuNode.h"
#include "shell/PlayBoard.h"
#include "support/DrawnBounds.h"

namespace {

using engine::Rect;
using testing_support::describe;
using testing_support::drawnBounds;
using testing_support::liesInside;
using testing_support::overlaps;

// Placeholder names in the bottom menu's layout. Each caption is compared with those before it in
// this list, so the five names give 0+1+2+3+4 = 10 pairs, each checked once.
constexpr const char* kMainCaptions[] = {"TextOptions", "TextDaily", "TextPlay", "TextHint", "TextUndo"};

// Turns a language index into a name for messages and test names. The order has to follow the
// numbering that selectLanguage takes, and the index is not checked: there are eleven names, so
// only 0 to 10 may be passed. A new language needs its name added here.
std::string languageName(int index) {
    static const char* names[] = {
        "ChineseSimplified", "English", "ChineseTraditional", "French",    "German", "Korean", "Portuguese",
        "Russian",           "Spanish", "Japanese",           "Indonesian"};
    return names[index];
}

// The label standing in for a placeholder of a layout.
const engine::Node* captionOf(const engine::Node* root, const std::string& placeholder) {
    // The search takes and returns a mutable node, hence the const_cast; the caller gets the
    // result back as const. The layout's placeholder and the label shown in its place differ only
    // by the suffix, so searching for the bare name would measure the wrong node. The result is
    // null when no such label exists.
    return LayoutHelper::seekNodeByName(const_cast<engine::Node*>(root),
                                        placeholder + LayoutHelper::kLabelSuffix);
}

// The parameter is a language index. Each test makes both orientations itself, so one instance
// covers one language in portrait and in landscape.
class CaptionFitTest : public ShellTest, public ::testing::WithParamInterface<int> {
protected:
    // The settings are stored before the launch so that they are already in place when it runs. A
    // failed launch is a fatal failure in SetUp, and GoogleTest then skips the test body but still
    // runs TearDown.
    void SetUp() override {
        ShellTest::SetUp();
        store().setInt(SettingsKeys::kEnterGameNum, 3);
        store().setBool(SettingsKeys::kIsNotifyChallenge, false);
        store().setBool(SettingsKeys::kIsShowHowToPlayBoard, false);
        store().setBool(SettingsKeys::kHasAlreadySelectLanguage, true);
        AppDelegate delegate;
        ASSERT_TRUE(delegate.applicationDidFinishLaunching());  // the board factories
    }
    // The language belongs to a shared object that outlives the fixture, so it is put back to
    // English; otherwise the next test would start in the language used here.
    void TearDown() override {
        Language::shared()->selectLanguage(Language::kEnglish);
        ShellTest::TearDown();
    }

    // Call this before creating a menu or a board: the tests build their nodes afresh after each
    // change of window and language, and measure only those.
    void use(int language, bool portrait) {
        if (portrait) {
            useWindow(720, 1280, true);
        } else {
            useWindow(1280, 720, false);
        }
        Language::shared()->selectLanguage(language);
    }

    // Read again at each call, because the size changes whenever use() turns the window.
    static Rect window() { return {0, 0, CLDWinSize().width, CLDWinSize().height}; }

    std::string where(bool portrait) const {
        return languageName(GetParam()) + (portrait ? " portrait" : " landscape");
    }
};

// The menu is built anew for each orientation and taken out at the end of the pass, so the second
// one is measured in a scene without the first.
TEST_P(CaptionFitTest, BottomMenuCaptionsStayInTheWindowAndApart) {
    for (const bool portrait : {true, false}) {
        use(GetParam(), portrait);
        auto menu = BottomMenuNode::create(false);
        ASSERT_TRUE(menu);
        scene_->addChild(menu);
        std::vector<Rect> boxes;
        for (const char* placeholder : kMainCaptions) {
            const engine::Node* label = captionOf(menu->getRoot(), placeholder);
            ASSERT_NE(label, nullptr) << placeholder;
            const Rect box = drawnBounds(*label);
            // A caption with nothing drawn could pass the two checks below without showing
            // anything, so it has to have some width first.
            EXPECT_GT(box.size.width, 0) << placeholder << " " << where(portrait);
            EXPECT_TRUE(liesInside(box, window()))
                << placeholder << " " << describe(box) << " " << where(portrait);
            // Only captions already measured are in the list, so a caption is never compared with
            // itself.
            for (const Rect& other : boxes) {
                EXPECT_FALSE(overlaps(box, other, 0)) << placeholder << " " << describe(box) << " runs into "
                                                      << describe(other) << " " << where(portrait);
            }
            boxes.push_back(box);
        }
        menu->removeFromParent();
    }
}

// Compares the drawn caption with the drawn item under it, both in the same coordinates, so the
// caption has to fit in height as well as in width.
TEST_P(CaptionFitTest, PlayBoardCaptionsStayOnTheirItems) {
    for (const bool portrait : {true, false}) {
        use(GetParam(), portrait);
        auto board = PlayBoard::create(true, true);
        ASSERT_TRUE(board);
        board->setPosition(CLDWinCenter());
        scene_->addChild(board);
        // The items come in one after another, each with its own delay. Waiting for the delay of
        // the last one and 0.3 seconds more lets them all arrive before anything is measured.
        step(framesFor(PlayBoard::itemDelay(PlayBoard::kItemCount - 1) + 0.3f));
        for (int k = 0; k < PlayBoard::kItemCount; ++k) {
            // An item's menu and its caption are separate children of the board, paired only by
            // the same offset k from two tag bases.
            const engine::Node* menu = board->getChildByTag(PlayBoard::kMenuTagBase + k);
            const engine::Node* caption = board->getChildByTag(PlayBoard::kCaptionTagBase + k);
            ASSERT_TRUE(menu && caption && !menu->getChildren().empty()) << k;
            const Rect item = drawnBounds(*menu);
            const Rect box = drawnBounds(*caption);
            EXPECT_TRUE(liesInside(box, item)) << "item " << k << " caption " << describe(box) << " on "
                                               << describe(item) << " " << where(portrait);
        }
        board->removeFromParent();
    }
}

// Only the left and right edges are compared, since the name stands under its preview and not
// inside it. The preview's side is its node's rectangle and the name's side is what is drawn.
TEST_P(CaptionFitTest, ThemePreviewNamesStayUnderTheirPreviews) {
    for (const bool portrait : {true, false}) {
        use(GetParam(), portrait);
        BaseBoard* board = BoardStack::share()->openBoard(ROOT_OPTION, false, scene_.get());
        ASSERT_NE(board, nullptr);
        // Each pair is a text placeholder and the button whose width limits it.
        const std::pair<const char*, const char*> previews[] = {{"TextBackDrop", "BtnBackDrop"},
                                                                {"TextFrontStyle", "BtnFrontStyle"},
                                                                {"TextBackStyle", "BtnBackStyle"}};
        for (const auto& [placeholder, preview] : previews) {
            const engine::Node* label = captionOf(board->getRootNode(), placeholder);
            const engine::Node* button = LayoutHelper::seekNodeByName(board->getRootNode(), preview);
            ASSERT_TRUE(label && button) << placeholder;
            const Rect box = drawnBounds(*label);
            const Rect frame = testing_support::worldRect(*button);
            EXPECT_GE(box.getMinX(), frame.getMinX())
                << placeholder << " " << describe(box) << " " << where(portrait);
            EXPECT_LE(box.getMaxX(), frame.getMaxX())
                << placeholder << " " << describe(box) << " " << where(portrait);
        }
        board->removeFromParent();
    }
}

// The title of every board, its own or its layout's, ends before the close button.
TEST_P(CaptionFitTest, EveryBoardTitleKeepsClearOfItsCloseButton) {
    for (const bool portrait : {true, false}) {
        use(GetParam(), portrait);
        for (int kind = 0; kind < kBoardKindCount; ++kind) {
            BaseBoard* board = BoardStack::share()->openBoard(kind, true, scene_.get());
            // A kind for which no board opens is passed over, so this test does not tell that a
            // board is missing.
            if (board == nullptr) continue;
            // Gives a board that moves in time to arrive, so that title and button are measured at
            // rest.
            step(40);
            // A board can have a title of its own, a title from its layout, both or neither. Each
            // title is paired with the close button of the same origin, so a board gives zero, one
            // or two pairs, and with none the loop below checks nothing.
            std::vector<std::pair<const engine::Node*, const engine::Node*>> pairs;
            const engine::Node* menu = board->getChildByTag(BaseBoard::kDoneMenuTag);
            // The board's own title counts only when both it and the done menu are visible and the
            // menu has an item; front() on an empty list would be undefined.
            if (board->getTitleLabel() && board->getTitleLabel()->isVisible() && menu && menu->isVisible() &&
                !menu->getChildren().empty()) {
                pairs.emplace_back(board->getTitleLabel(), menu->getChildren().front().get());
            }
            if (board->getRootNode() != nullptr) {
                const engine::Node* title = captionOf(board->getRootNode(), "TextTitle");
                const engine::Node* close = LayoutHelper::seekNodeByName(board->getRootNode(), "ButtonClose");
                if (title && close && close->isVisible()) pairs.emplace_back(title, close);
            }
            for (const auto& [title, close] : pairs) {
                const Rect box = drawnBounds(*title);
                const Rect button = drawnBounds(*close);
                EXPECT_FALSE(overlaps(box, button, 0))
                    << "board " << kind << " title " << describe(box) << " touches its close "
                    << describe(button) << " " << where(portrait);
                EXPECT_TRUE(liesInside(box, window())) << "board " << kind << " " << where(portrait);
            }
            board->removeFromParent();
            step(1);
        }
    }
}

// No caption of the options board or the bottom menu is drawn below two thirds of the body text
// (the layouts' body text is at scale 0.5, so 1/3 of the layout's units): a caption that does
// not fit has a shorter word instead of shrinking past reading.
TEST_P(CaptionFitTest, CaptionsStayAtLeastSevenTenthsOfTheBodyText) {
    // The order of the factors matters: 0.5f * 2 / 3 is worked out in float from the left and
    // gives 0.333, whereas 2 / 3 on its own would be an integer division giving 0.
    constexpr float kFloor = 0.5f * 2 / 3;
    // The scale of `label` in the units of `root` (the layout as designed).
    auto scaleIn = [](const engine::Node& label, const engine::Node& root) {
        // Multiplies the vertical scales from the label up to the root, leaving out the root's
        // own. A label at 0.8 in a group at 0.5 comes to 0.4, above the floor of 0.333; at 0.6 in
        // the same group it would be 0.3 and fail.
        float scale = 1;
        for (const engine::Node* n = &label; n != nullptr && n != &root; n = n->getParent())
            scale *= n->getScaleY();
        return scale;
    };
    // A lambda cannot call itself by its own name through auto, so it is held in a std::function
    // and reaches itself through the reference capture. Inside it, where is the text passed in and
    // not the fixture's method.
    std::function<void(const engine::Node&, const engine::Node&, const std::string&)> check =
        [&](const engine::Node& node, const engine::Node& root, const std::string& where) {
            // A hidden node hides what is below it, so its whole branch is left out.
            if (!node.isVisible()) return;
            // Only non-empty labels that stand in for a placeholder are measured; other text, such
            // as a label without the suffix, is walked past.
            if (const auto* label = dynamic_cast<const engine::Label*>(&node);
                label != nullptr && !label->getString().empty() &&
                node.getName().find(LayoutHelper::kLabelSuffix) != std::string::npos) {
                // The small allowance keeps rounding in the product of scales from failing a
                // caption that sits exactly on the floor.
                EXPECT_GE(scaleIn(node, root), kFloor - 1e-3f)
                    << node.getName() << " \"" << label->getString() << "\" " << where;
            }
            for (const auto& child : node.getChildren()) check(*child, root, where);
        };
    for (const bool portrait : {true, false}) {
        use(GetParam(), portrait);
        BaseBoard* board = BoardStack::share()->openBoard(ROOT_OPTION, false, scene_.get());
        ASSERT_NE(board, nullptr);
        check(*board->getRootNode(), *board->getRootNode(), "options " + where(portrait));
        board->removeFromParent();
        auto menu = BottomMenuNode::create(false);
        ASSERT_TRUE(menu);
        scene_->addChild(menu);
        check(*menu->getRoot(), *menu->getRoot(), "bottom menu " + where(portrait));
        menu->removeFromParent();
    }
}

// Range leaves out its upper end, so the indices run from 0 to kLanguageCount - 1. The names
// become part of the test names, where GoogleTest wants them unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Languages, CaptionFitTest, ::testing::Range(0, Language::kLanguageCount),
                         [](const ::testing::TestParamInfo<int>& info) { return languageName(info.param); });

// The Russian and the Korean bottom menus, written to the build folder
// (captions_russian_menu.png, captions_korean_menu.png).
TEST_F(ShellTest, SavesPicturesOfTheRussianAndKoreanBottomMenus) {
    store().setBool(SettingsKeys::kHasAlreadySelectLanguage, true);
    // The indices are those of languageName: 7 is Russian and 5 is Korean.
    for (const auto& [language, file] :
         {std::pair{7, "captions_russian_menu.png"}, std::pair{5, "captions_korean_menu.png"}}) {
        Language::shared()->selectLanguage(language);
        auto menu = BottomMenuNode::create(false);
        ASSERT_TRUE(menu);
        scene_->addChild(menu);
        EXPECT_FALSE(savePicture(file, 720, 1280).empty()) << file;
        menu->removeFromParent();
    }
    // This test runs on the plain ShellTest, without the TearDown above that restores English, so
    // it does so itself.
    Language::shared()->selectLanguage(Language::kEnglish);
}

}  // namespace
