// The theme boards over the real game table: a chosen backdrop replaces the table's background
// and a chosen card back turns up on every face-down card, in both orientations.

#include <functional>
#include <string>
#include <vector>

#include "ThemeBoardFixture.h"
#include "table/CardSprite.h"

namespace {

// The length test comes first because the subtraction of an unsigned size would wrap around for a
// text shorter than the ending. For a key of 20 characters and "BG04.jpg" (8), the last 8 from
// position 12 are compared.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Walks the tree depth first and adds to the list without clearing it. A face-down card's own
// children are visited too. The pointers are borrowed from the tree, so they hold only as long as
// the table keeps its cards.
void collectFaceDown(const engine::Node& node, std::vector<const CardSprite*>& cards) {
    for (const auto& child : node.getChildren()) {
        if (const auto* card = dynamic_cast<const CardSprite*>(child.get());
            card && !card->getCardInfo().isOpen) {
            cards.push_back(card);
        }
        collectFaceDown(*child, cards);
    }
}

}  // namespace

class ThemeTableTest : public ThemeBoardTest {
protected:
    TableScene& layer() { return dynamic_cast<TableScene&>(*table_); }
};

TEST_F(ThemeTableTest, AChosenBackdropReplacesTheTablesBackground) {
    for (bool portrait : {true, false}) {
        startTable(portrait);
        ASSERT_NE(layer().getBackground(), nullptr);
        ASSERT_TRUE(endsWith(layer().getBackground()->getTexture()->key(), "BG01.jpg"));
        BaseBoard* board = open(BACK_DROP);
        ASSERT_NE(board, nullptr);
        step(kSettleFrames);
        tapChild(*board, ThemeBoard::itemName(4));

        ASSERT_NE(layer().getBackground(), nullptr);
        EXPECT_TRUE(endsWith(layer().getBackground()->getTexture()->key(), "BG04.jpg"))
            << layer().getBackground()->getTexture()->key();
        // The choice goes back to backdrop 1, since the second round again expects the table to
        // start with BG01.jpg.
        Themes::share()->selectGameBg(1);
    }
}

TEST_F(ThemeTableTest, AChosenCardBackTurnsUpOnEveryFaceDownCard) {
    startTable(true);
    BaseBoard* board = open(BACK_STYLE);
    ASSERT_NE(board, nullptr);
    step(kSettleFrames);
    tapChild(*board, ThemeBoard::itemName(3));

    std::vector<const CardSprite*> faceDown;
    collectFaceDown(*table_, faceDown);
    // Without this check an empty list would skip the loop and the test would pass having looked
    // at no card.
    ASSERT_FALSE(faceDown.empty()) << "the stock is dealt face down";
    for (const CardSprite* card : faceDown) {
        ASSERT_NE(card->getBackground(), nullptr);
        EXPECT_TRUE(endsWith(card->getBackground()->getTexture()->key(), "Card-Back-BG-03.png"))
            << card->getBackground()->getTexture()->key();
    }
}
