#pragma once

// A game table checked against its game model: what the views show, what was saved and what
// the numbers say must all be the model's position.

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TableSceneFixture.h"

namespace table_test {

// A card as the checks compare it: rank, suit and (in the pyramid) its place in the row.
inline std::string cardKey(const Card& c, bool withPlace) {
    std::string key = std::to_string(c.number) + "/" + std::to_string(static_cast<int>(c.color));
    if (withPlace) key += "@" + std::to_string(c.area_id);
    return key;
}

inline std::string pileText(const std::vector<Card>& cards, bool withPlace) {
    std::string text;
    for (const Card& c : cards) text += cardKey(c, withPlace) + " ";
    return text;
}

class TableModelTest : public TableSceneTest {
protected:
    static constexpr const char* kRowKeys[7] = {"place_1", "place_2", "place_3", "place_4",
                                                "place_5", "place_6", "place_7"};

    const PyramidGame& model() { return table().getGame(); }

    // The table has nothing under way: no card held, no flight.
    bool atRest() {
        const TableState state = table().getState();
        return (state == TableState::Idle || state == TableState::Won || state == TableState::Boarded) &&
               table().getFlights().empty();
    }

    // At rest every card the model has on the table shows at its layout place, with its z and
    // its face, and every other card is hidden. Empty when they agree.
    std::string viewsAgainstModel() {
        std::ostringstream out;
        int shown = 0;
        for (const auto& sprite : view().sprites()) {
            const Card card = sprite->getCardInfo();
            TableView::Rest rest;
            if (!view().restOf(card, rest)) {
                if (sprite->isVisible()) out << cardKey(card, false) << " shows, the model has removed it\n";
                continue;
            }
            ++shown;
            if (!sprite->isVisible()) out << cardKey(card, false) << " is hidden\n";
            // A card refused a moment ago still shakes, up to 10 units either side of its place.
            const engine::Vec2 off = sprite->getPosition() - rest.place.position;
            const bool shaking =
                TableView::isFlying(sprite.get()) && std::fabs(off.x) <= 10 + 1e-3f && std::fabs(off.y) < 1e-3f;
            if ((!shaking && sprite->getPosition().distance(rest.place.position) > 1e-3f) ||
                sprite->getLocalZOrder() != rest.place.z)
                out << cardKey(card, false) << " rests off its place (" << sprite->getPositionX() << ","
                    << sprite->getPositionY() << " z " << sprite->getLocalZOrder() << " for " << rest.place.position.x
                    << "," << rest.place.position.y << " z " << rest.place.z << ")\n";
            if (sprite->getCardInfo().isOpen != rest.faceUp && !sprite->isFlipping())
                out << cardKey(card, false) << " shows the wrong side (z " << rest.place.z << ")\n";
        }
        const int held = model().place().cardCount() + model().hand().getClosedQueue().size() +
                         model().hand().getOpenQueue().size();
        if (shown != held) out << shown << " sprites for the model's " << held << " cards\n";
        return out.str();
    }

    // At any moment, even while cards fly: every card of the table is a card the deck holds
    // once; a card at rest shows only where the model has it (a card held by the finger is the
    // one exception); the model's every card on the table has a sprite. Empty when it holds.
    std::string cardsOverTheViews() {
        std::ostringstream out;
        std::set<std::string> sprites;
        int cardSprites = 0;
        for (const auto& child : table().getChildren()) {
            auto* sprite = dynamic_cast<CardSprite*>(child.get());
            if (sprite == nullptr) continue;
            ++cardSprites;
            const Card card = sprite->getCardInfo();
            if (!sprites.insert(cardKey(card, false)).second) out << cardKey(card, false) << " has two sprites\n";
            if (!sprite->isVisible() || TableView::isFlying(sprite) || sprite == view().carried()) continue;
            TableView::Rest rest;
            if (!view().restOf(card, rest)) {
                out << cardKey(card, false) << " rests on the table, the model has removed it\n";
            } else if (sprite->getPosition().distance(rest.place.position) > 1e-3f) {
                out << cardKey(card, false) << " rests where the model has no card\n";
            }
        }
        if (cardSprites > 52) out << cardSprites << " card sprites on the table\n";
        auto needsSprite = [&](const std::vector<Card>& cards) {
            for (const Card& c : cards)
                if (view().spriteOf(c) == nullptr) out << cardKey(c, false) << " has no sprite\n";
        };
        if (table().getState() != TableState::Dealing) {
            for (int r = 0; r < Pyramid::kRowCount; ++r) needsSprite(model().place()[r].cards);
            needsSprite(model().hand().getClosedQueue().cards);
            needsSprite(model().hand().getOpenQueue().cards);
        }
        return out.str();
    }

    // A game dealt from a full deck keeps 52 distinct cards between the table and the cards
    // removed.
    std::string fiftyTwoCards() {
        std::set<std::string> seen;
        int count = 0;
        auto addAll = [&](const std::vector<Card>& cards) {
            for (const Card& c : cards) {
                seen.insert(cardKey(c, false));
                ++count;
            }
        };
        for (int r = 0; r < Pyramid::kRowCount; ++r) addAll(model().place()[r].cards);
        addAll(model().hand().getClosedQueue().cards);
        addAll(model().hand().getOpenQueue().cards);
        addAll(model().removed());
        if (count == 0) return {};  // between games
        if (count == 52 && seen.size() == 52u) return {};
        return "the game accounts for " + std::to_string(count) + " cards, " + std::to_string(seen.size()) +
               " distinct\n";
    }

    // The saved game is the model's position with its numbers.
    std::string savedAgainstModel() {
        std::ostringstream out;
        for (int r = 0; r < Pyramid::kRowCount; ++r) {
            const std::string saved = pileText(savedPile(kRowKeys[r]), true);
            const std::string held = pileText(model().place()[r].cards, true);
            if (saved != held) out << "saved row " << r << " [" << saved << "], the model [" << held << "]\n";
        }
        if (pileText(savedPile("hand_closed"), false) !=
            pileText(model().hand().getClosedQueue().cards, false))
            out << "the saved stock differs\n";
        if (pileText(savedPile("hand_open"), false) != pileText(model().hand().getOpenQueue().cards, false))
            out << "the saved waste differs\n";
        if (store().getInt(SettingsKeys::kScoreOfLastGame, -1) != model().score())
            out << "saved score differs\n";
        if (store().getInt(SettingsKeys::kMovesOfLastGame, -1) != model().moves())
            out << "saved moves differ\n";
        if (table().getScore() != model().score() || table().getMoves() != model().moves())
            out << "the table's numbers differ\n";
        return out.str();
    }

    // Every check that holds at any moment, and those that hold at rest.
    std::string everything() {
        std::string found = cardsOverTheViews() + fiftyTwoCards();
        if (atRest()) found += viewsAgainstModel() + savedAgainstModel();
        return found;
    }
};

}  // namespace table_test
