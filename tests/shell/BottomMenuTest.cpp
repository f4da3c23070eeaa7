// The bottom menu on its own: the layout's named children, the buttons' messages and reports,
// the slide with the banner, the left-hand swap, the glow, the daily mark, the captions and the
// header band.

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextBMFont.h"
#include "game/ChallengeRecords.h"
#include "game/SettingsKeys.h"
#include "screen/FontLabel.h"
#include "screen/LayoutHelper.h"
#include "shell/BottomMenuNode.h"

namespace {

// The buttons of the main row, which the tests compare with their places in the layout.
const std::vector<std::string> kMainButtons = {"ButtonOptions", "ButtonDaily", "ButtonPlay", "ButtonHint",
                                               "ButtonUndo"};

}  // namespace

class BottomMenuTest : public ShellTest {
protected:
    BottomMenuNode* build() {
        // The scene holds the menu from here on, and the returned pointer is only borrowed. Menus
        // built earlier in a test are not removed here, so use the pointer of the build you mean.
        auto menu = BottomMenuNode::create(false);
        if (!menu) return nullptr;
        scene_->addChild(menu, BottomMenuNode::kRootZ);
        return menu.get();
    }
    static engine::Vec2 placeOf(BottomMenuNode& menu, const std::string& name) {
        engine::Node* node = menu.getChild(name);
        // A missing child gives a place that no button is expected to have, so a comparison fails
        // instead of crashing on a null pointer.
        return node != nullptr ? node->getPosition() : engine::Vec2{-1, -1};
    }
};

// Both layout files hold every child the menu looks up, of the kind it needs.
class BottomMenuLayoutTest : public BottomMenuTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BottomMenuLayoutTest, HoldsEveryNamedChildOfItsKind) {
    // The layout is loaded without the menu around it, so a missing child is reported by its name
    // and not as some odd behaviour of the menu.
    auto root = engine::LayoutLoader::createNode(GetParam());
    ASSERT_TRUE(root) << GetParam();
    for (const char* name : {"BottomMenuBoard", "BottomMenuBoardBg", "DailyPointSign", "PlayBoard"}) {
        EXPECT_NE(LayoutHelper::seekNodeByName(root.get(), name), nullptr) << name;
    }
    EXPECT_NE(dynamic_cast<engine::ImageView*>(LayoutHelper::seekNodeByName(root.get(), "GameHeadBg")),
              nullptr);
    EXPECT_NE(LayoutHelper::seekNodeByName(root.get(), "ImgPlayEffect"), nullptr);
    for (const char* name :
         {"ButtonOptions", "ButtonDaily", "ButtonPlay", "ButtonHint", "ButtonUndo", "MoreGameIcon",
          "ButtonSeparateTouch", "ButtonNewGame", "ButtonReplay", "ButtonStatistics", "ButtonScore"}) {
        // The cast gives null both for a child that is missing and for one of the wrong kind, so
        // one check covers the two.
        EXPECT_NE(dynamic_cast<engine::Button*>(LayoutHelper::seekNodeByName(root.get(), name)), nullptr)
            << name;
    }
    for (const char* name : {"TextOptions", "TextDaily", "TextPlay", "TextHint", "TextUndo", "TextNewGame",
                             "TextReplay", "TextStatistics", "TextScore"}) {
        EXPECT_NE(dynamic_cast<engine::TextBMFont*>(LayoutHelper::seekNodeByName(root.get(), name)), nullptr)
            << name;
    }
}

// Runs the test once for each layout file, as a child could be lost from one of them alone.
INSTANTIATE_TEST_SUITE_P(Orientations, BottomMenuLayoutTest,
                         ::testing::Values(BottomMenuNode::kPortraitLayout,
                                           BottomMenuNode::kLandscapeLayout));

TEST_F(BottomMenuTest, BuildsShownWithThePanelsAndTheGlowHidden) {
    BottomMenuNode* menu = build();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->getRoot(), nullptr);
    EXPECT_TRUE(menu->isShown());
    EXPECT_EQ(menu->getRoot()->getLocalZOrder(), 100);
    for (const char* hidden : {"PlayBoard", "ButtonSeparateTouch", "ImgPlayEffect", "MoreGameIcon"}) {
        EXPECT_FALSE(menu->getChild(hidden)->isVisible()) << hidden;
    }
    for (const std::string& name : kMainButtons) {
        // Right after building, the remembered layout places and the actual ones agree. The tests
        // of the slide and of the hand swap measure against these remembered places.
        EXPECT_EQ(menu->getLayoutPosition(name), placeOf(*menu, name)) << name;
    }
}

TEST_F(BottomMenuTest, AMissingLayoutLeavesAnEmptyMenuThatStillAnswers) {
    // The resources are looked for in the data folder, where the layout is not found. The menu
    // object is still created, only without a root, and every call below has to cope with that.
    engine::FileSystem::share()->setResourceRoot(dataDir());
    BottomMenuNode* menu = build();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getRoot(), nullptr);
    menu->switchShowAndHide();
    menu->setHandType(true);
    menu->addPlayEffect();
    menu->updateLanguage();
    // With no panel there is nothing to hide, so the answer is false.
    EXPECT_FALSE(menu->tryToHidePlayBoard());
    step(30);
}

TEST_F(BottomMenuTest, TheMainButtonsPostTheirMessagesWhenTappedAndReport) {
    struct Case {
        const char* button;
        const char* message;
        intptr_t object;
        const char* event;  // "" for none
    };
    const Case cases[] = {
        {"ButtonOptions", "msgShowOptionBoard", 0, "ClickSetButton"},
        {"ButtonDaily", "msgConnectNetwork", 0, "ClickDailyChallengeButton"},
        {"ButtonPlay", "msgShowPlayBoard", 0, "ClickPlayButton"},
        {"ButtonHint", "msgTipForGame", 0, ""},
        {"ButtonUndo", "msgUndoForGame", 0, ""},
    };
    BottomMenuNode* menu = build();
    ASSERT_NE(menu, nullptr);
    step(1);
    for (const Case& c : cases) {
        // Messages and host calls add up, so both are emptied before each tap; otherwise a case
        // would also see what the buttons before it did.
        takeMessages();
        host_->clearCalls();
        tap(worldCentre(*menu->getChild(c.button)));
        EXPECT_EQ(takeMessages(), (std::vector<Message>{{c.message, c.object}})) << c.button;
        const std::vector<std::string> events = eventsSent();
        EXPECT_EQ(events, std::string(c.event).empty() ? std::vector<std::string>{}
                                                       : std::vector<std::string>{c.event})
            << c.button;
    }
}

TEST_F(BottomMenuTest, TheOtherButtonsOfTheLayoutCloseItsPanelFirstAndAct) {
    BottomMenuNode* menu = build();
    ASSERT_NE(menu, nullptr);
    struct Case {
        // The handlers are called directly through member pointers, so the hidden panel does not
        // have to be opened to reach its buttons.
        void (BottomMenuNode::*handler)(engine::Ref*, engine::TouchEventType);
        std::vector<Message> messages;
        const char* event;
        const char* hostCall;
        bool hidesTouchCatcher;
    };
    const Case cases[] = {
        {&BottomMenuNode::btnNewGameCallBack, {{"msgNewGame", 0}}, "ClickPlayBoardNewGameButton", "", true},
        {&BottomMenuNode::btnReplayCallBack, {{"msgReplayGame", 0}}, "", "", true},
        {&BottomMenuNode::btnStatisticsCallBack,
         {{"msgShowOptionBoard", 4}},
         "ClickStatisticsButton",
         "",
         true},
        {&BottomMenuNode::btnScoreCallBack, {}, "ClickScoreButton", "googleRank", true},
        {&BottomMenuNode::btnSeparateTouchCallBack, {}, "", "", true},
        {&BottomMenuNode::btnMoreGameCallBack, {}, "", "moreGameIcon", false},
    };
    for (const Case& c : cases) {
        // The touch catcher is hidden after building, so it is shown first; only then can the
        // check below tell whether the handler hid it.
        menu->getChild("ButtonSeparateTouch")->setVisible(true);
        takeMessages();
        host_->clearCalls();
        (menu->*c.handler)(nullptr, engine::TouchEventType::Began);
        // A touch that has only begun may still be drawn off the button, so the handlers must wait
        // for its end.
        EXPECT_TRUE(takeMessages().empty()) << "a touch that only began acted";
        (menu->*c.handler)(nullptr, engine::TouchEventType::Ended);
        EXPECT_EQ(takeMessages(), c.messages);
        EXPECT_EQ(eventsSent(), std::string(c.event).empty() ? std::vector<std::string>{}
                                                             : std::vector<std::string>{c.event});
        // All of these handlers hide the touch catcher except the one for more games, which leaves
        // it as it was.
        EXPECT_EQ(menu->getChild("ButtonSeparateTouch")->isVisible(), !c.hidesTouchCatcher);
        if (std::string(c.hostCall).empty()) continue;
        EXPECT_EQ(host_->countOf(c.hostCall), 1) << c.hostCall;
    }
}

TEST_F(BottomMenuTest, TappingTheFeltTwiceSlidesThePanelDownAndBackWithTheBanner) {
    // With this play count and configuration the banner is asked for in portrait. The landscape
    // test uses the same values, so there only the orientation can be what holds it back.
    store().setInt(SettingsKeys::kTotalPlayNum, 2);
    host_->setOnlineConfig("in_app_ad_opts", "{ad_banner=1}{banner_start=}");
    BottomMenuNode* menu = build();
    ASSERT_NE(menu, nullptr);
    const engine::Vec2 home = menu->getLayoutPosition("BottomMenuBoard");
    engine::Node* panel = menu->getChild("BottomMenuBoard");

    menu->switchShowAndHide();
    // The state and the request for the banner change at the call itself; only the panel takes
    // time to follow.
    EXPECT_FALSE(menu->isShown());
    EXPECT_EQ(host_->countOf("showBanner"), 1);
    // The panel travels 400 down. Three frames before the end it must still be on its way, and
    // four frames later, one past the end, it must be exactly there.
    step(framesFor(BottomMenuNode::kSlideTime) - 3);
    EXPECT_GT(panel->getPositionY(), home.y - 400) << "the panel arrived before 0.2 s";
    step(4);
    EXPECT_FLOAT_EQ(panel->getPositionY(), home.y - 400);
    EXPECT_FLOAT_EQ(panel->getPositionX(), home.x);
    // Nothing else of the menu moves.
    for (const std::string& name : kMainButtons)
        EXPECT_EQ(placeOf(*menu, name), menu->getLayoutPosition(name));

    menu->switchShowAndHide();
    EXPECT_TRUE(menu->isShown());
    EXPECT_EQ(host_->countOf("hideBanner"), 1);
    step(framesFor(BottomMenuNode::kSlideTime) + 1);
    // Coming back has to end exactly at the starting place, or repeated taps would make the panel
    // wander.
    EXPECT_EQ(panel->getPosition(), home);
}

TEST_F(BottomMenuTest, InLandscapeTheBannerIsNotAskedForWhenThePanelSlidesAway) {
    store().setInt(SettingsKeys::kTotalPlayNum, 2);
    host_->setOnlineConfig("in_app_ad_opts", "{ad_banner=1}{banner_start=}");
    useWindow(1280, 720, false);
    BottomMenuNode* menu = build();
    ASSERT_NE(menu, nullptr);
    menu->switchShowAndHide();
    // The panel still slides away in landscape, but no banner may be requested for it.
    EXPECT_EQ(host_->countOf("showBanner"), 0);
}

TEST_F(BottomMenuTest, LeftHandSwapsTheSideButtonsAndRightHandRestoresThemExactly) {
    BottomMenuNode* menu = build();
    ASSERT_NE(menu, nullptr);
    // Gives the place from the layout file, which does not change when a button is moved, so it
    // serves as the reference before and after the swap.
    const auto at = [&](const char* name) { return menu->getLayoutPosition(name); };
    menu->setHandType(true);
    EXPECT_EQ(placeOf(*menu, "ButtonOptions"), at("ButtonUndo"));
    EXPECT_EQ(placeOf(*menu, "ButtonUndo"), at("ButtonOptions"));
    EXPECT_EQ(placeOf(*menu, "ButtonDaily"), at("ButtonHint"));
    EXPECT_EQ(placeOf(*menu, "ButtonHint"), at("ButtonDaily"));
    // Options changes places with undo, and daily with hint, while play keeps its own.
    EXPECT_EQ(placeOf(*menu, "ButtonPlay"), at("ButtonPlay"));
    // If the two places were the same, the checks of the swap above would pass without any button
    // having moved.
    EXPECT_NE(at("ButtonOptions"), at("ButtonUndo"));
    menu->setHandType(false);
    // Going back uses the remembered places, so it restores them exactly whatever the swap did.
    for (const std::string& name : kMainButtons) EXPECT_EQ(placeOf(*menu, name), at(name.c_str())) << name;
}

TEST_F(BottomMenuTest, LeftHandMovesNothingWhenAMainButtonIsMissing) {
    BottomMenuNode* menu = build();
    ASSERT_NE(menu, nullptr);
    // Only the partner of the daily button is taken away, yet options and undo, which are both
    // still there, must not swap either: the swap is done completely or not at all.
    menu->getChild("ButtonHint")->removeFromParent();
    menu->setHandType(true);
    for (const char* name : {"ButtonOptions", "ButtonDaily", "ButtonPlay", "ButtonUndo"}) {
        EXPECT_EQ(placeOf(*menu, name), menu->getLayoutPosition(name)) << name;
    }
}

TEST_F(BottomMenuTest, TheGlowBreathesUntilPlayIsPressed) {
    BottomMenuNode* menu = build();
    ASSERT_NE(menu, nullptr);
    engine::Node* glow = menu->getChild("ImgPlayEffect");
    menu->addPlayEffect();
    EXPECT_TRUE(glow->isVisible());
    EXPECT_EQ(glow->getOpacity(), 0);
    // One fade time brings the glow up, the next takes it down and a third brings it up again. The
    // limits of 250 and 5 leave room for the last frame of a fade not falling exactly on its end.
    step(framesFor(BottomMenuNode::kGlowFadeTime));
    EXPECT_GE(glow->getOpacity(), 250);
    step(framesFor(BottomMenuNode::kGlowFadeTime));
    EXPECT_LE(glow->getOpacity(), 5);
    step(framesFor(BottomMenuNode::kGlowFadeTime));
    EXPECT_GE(glow->getOpacity(), 250) << "the glow does not repeat";
    tap(worldCentre(*menu->getChild("ButtonPlay")));
    // Pressing play has to hide the glow even in the middle of a fade, and here it is near its
    // brightest.
    EXPECT_FALSE(glow->isVisible());
}

TEST_F(BottomMenuTest, TheDailyMarkShowsUntilTodaysChallengeIsSolved) {
    const int64_t noon = 1718877600;  // 2024-06-20, around noon in any time zone
    engine::Clock::setFixedTime(noon);
    // The date is taken from the clock's local time, so that the recorded day is the one the menu
    // will call today in any time zone.
    const std::tm today = engine::Clock::localTime(noon);
    BottomMenuNode* before = build();
    ASSERT_NE(before, nullptr);
    EXPECT_TRUE(before->getChild("DailyPointSign")->isVisible());

    // std::tm counts years from 1900 and months from 0, so 2024-06-20 arrives as 124, 5 and 20 and
    // needs both corrections.
    ChallengeRecords::share()->success(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday);
    // A new menu is built after each change, so the mark is judged by what the menu finds when it
    // is built.
    EXPECT_FALSE(build()->getChild("DailyPointSign")->isVisible());

    // A day later the solved date is no longer today, so the mark has to return although the
    // record is still there.
    engine::Clock::setFixedTime(noon + 24 * 3600);
    EXPECT_TRUE(build()->getChild("DailyPointSign")->isVisible()) << "the next day's mark is missing";
}

TEST_F(BottomMenuTest, CaptionsAreTheCurrentLanguagesTextsInCapitals) {
    BottomMenuNode* menu = build();
    ASSERT_NE(menu, nullptr);
    const std::pair<const char*, const char*> captions[] = {
        {"TextOptions", "OPTIONS"}, {"TextPlay", "PLAY"}, {"TextUndo", "UNDO"}, {"TextNewGame", "NEW GAME"}};
    for (const auto& [placeholder, text] : captions) {
        engine::Node* holder = menu->getChild(placeholder);
        ASSERT_NE(holder, nullptr) << placeholder;
        // The layout's own text serves only as a placeholder. It is hidden, and a label named
        // after it with a suffix stands beside it under the same parent.
        EXPECT_FALSE(holder->isVisible()) << placeholder;
        auto* label = dynamic_cast<FontLabel*>(
            holder->getParent()->getChildByName(std::string(placeholder) + LayoutHelper::kLabelSuffix));
        ASSERT_NE(label, nullptr) << placeholder;
        EXPECT_EQ(label->getString(), text);
    }
    // Captioning again replaces the labels instead of adding more.
    menu->updateLanguage();
    engine::Node* parent = menu->getChild("TextPlay")->getParent();
    // Counts the labels by name: 2 would mean that the old caption stayed underneath the new one,
    // where it would show after a change of language.
    int labels = 0;
    for (const auto& child : parent->getChildren()) labels += child->getName() == "TextPlay_in_game" ? 1 : 0;
    EXPECT_EQ(labels, 1);
}

TEST_F(BottomMenuTest, TheHeaderBandSpansTheWindowAtItsTopInBothOrientations) {
    struct Case {
        float width, height;
        bool portrait;
    };
    // The portrait window is higher than 1280, so a band left at a fixed place in the layout would
    // miss the top edge.
    for (const Case& c : {Case{720, 1440, true}, Case{1280, 720, false}}) {
        useWindow(c.width, c.height, c.portrait);
        BottomMenuNode* menu = build();
        ASSERT_NE(menu, nullptr);
        engine::Node* band = menu->getChild("GameHeadBg");
        ASSERT_NE(band, nullptr);
        // The vertical axis points up, so the top left corner is at the full height and the bottom
        // right one at 0. Both are compared in window coordinates, whatever the scaling of the
        // nodes between.
        const engine::Vec2 topLeft = band->convertToWorldSpace({0, band->getContentSize().height});
        const engine::Vec2 bottomRight = band->convertToWorldSpace({band->getContentSize().width, 0});
        EXPECT_NEAR(topLeft.x, 0, 1e-3) << c.width;
        EXPECT_NEAR(topLeft.y, c.height, 1e-3) << c.width;
        EXPECT_NEAR(bottomRight.x, c.width, 1e-3) << c.width;
        // Without this a band of no height at all would pass.
        EXPECT_LT(bottomRight.y, c.height) << c.width;
    }
}

TEST_F(BottomMenuTest, TheMoreGamesIconShowsOnlyWhenTheHostPromotesAnAppNotInstalled) {
    struct Case {
        bool devAdOn;
        bool installed;
        bool shown;
    };
    host_->setOnlineConfig("dev_ctrl", "{dev=quorvane.other}");
    // Both answers of the host count. With promotion off the icon stays hidden even though the app
    // is not installed, and with promotion on an installed app hides it.
    for (const Case& c : {Case{false, false, false}, Case{true, true, false}, Case{true, false, true}}) {
        // The host gives its answers as text, and they have to be in place before the menu is
        // built.
        host_->answer("isDevAdOn", c.devAdOn ? "true" : "false");
        host_->answer("isInstall", c.installed ? "true" : "false");
        BottomMenuNode* menu = build();
        ASSERT_NE(menu, nullptr);
        engine::Node* icon = menu->getChild("MoreGameIcon");
        EXPECT_EQ(icon->isVisible(), c.shown) << c.devAdOn << c.installed;
        // A shown icon has one action running; a hidden one must have none, so that nothing is
        // animated unseen.
        EXPECT_EQ(icon->getNumberOfRunningActions(), c.shown ? 1u : 0u);
    }
}

TEST_F(BottomMenuTest, SavesPicturesOfTheMenuInBothOrientations) {
    BottomMenuNode* menu = build();
    ASSERT_NE(menu, nullptr);
    menu->addPlayEffect();
    // The glow starts fully transparent, so some frames have to pass before it can be seen in the
    // picture.
    step(20);
    // Only the making of the picture is checked, not its content; a wrong look does not fail here
    // and has to be judged by eye.
    EXPECT_FALSE(savePicture("shell_menu_port.png", 360, 640).empty());
    useWindow(1280, 720, false);
    ASSERT_NE(build(), nullptr);
    step(1);
    EXPECT_FALSE(savePicture("shell_menu_land.png", 640, 360).empty());
}
