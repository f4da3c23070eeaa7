#include <gtest/gtest.h>

#include <string>

#include "engine/UiTestStage.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextBMFont.h"
#include "screen/FontLabel.h"
#include "screen/LayoutHelper.h"

namespace {

const std::string kEveryWidget = std::string(PYRAMID_SOURCE_DIR) + "/tests/engine/layouts/EveryWidget.csb";

class PlaceholderLabelFrameTest : public testing_support::UiStage {};

// The game's font over a real layout: the labels land where the placeholders were, at their
// colour, and a long text fitted into a width wraps instead of running off the board.
TEST_F(PlaceholderLabelFrameTest, LabelsTakeThePlaceholdersPlaceOnScreen) {
    if (!haveResources()) GTEST_SKIP() << "the asset tool's pictures and fonts are not built";
    auto root = engine::LayoutLoader::createNode(kEveryWidget);
    ASSERT_TRUE(root);
    scene_->addChild(root);
    LayoutHelper::updateFntTextToLabel(root.get(), "TextTitle", "statistics", -1,
                                       engine::TextHAlignment::Center, LayoutHelper::kNoTextColor, -1,
                                       LayoutHelper::kNoShadow, -1, -1);
    LayoutHelper::updateFntTextToLabel(
        root.get(), "TextFooter", "every day a new special deal unlocks for you to play", 500,
        engine::TextHAlignment::Center, LayoutHelper::kNoTextColor, -1, {0, 0, 0, 255}, 0.9f, 1.5f);
    capture();
    saveFrame("placeholder-labels.png");

    auto* footer = dynamic_cast<FontLabel*>(LayoutHelper::seekNodeByName(root.get(), "TextFooter_in_game"));
    ASSERT_TRUE(footer);
    EXPECT_GT(footer->getStringNumLines(), 1);
    const engine::Rect box = footer->getBoundingBox();
    EXPECT_GE(box.getMinX(), 360 - 250 - 1);
    EXPECT_LE(box.getMaxX(), 360 + 250 + 1);
    // The footer's yellow shows at its centre line, where the placeholder was.
    bool yellow = false;
    for (float x = box.getMinX(); x < box.getMaxX() && !yellow; x += 1) {
        for (float y = box.getMinY(); y < box.getMaxY() && !yellow; y += 1) {
            const engine::Color4B c = at(x, y);
            yellow = c.r > 200 && c.g > 180 && c.b < 160;
        }
    }
    EXPECT_TRUE(yellow);
    EXPECT_FALSE(LayoutHelper::seekNodeByName(root.get(), "TextFooter")->isVisible());
}

}  // namespace
