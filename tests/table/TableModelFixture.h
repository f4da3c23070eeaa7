#pragma once

// A game table checked against its game model: what the views show, what was saved and what
// the numbers say must all be the model's position.

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameLayerFixture.h"
#include "table/TransportCardQueue.h"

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

class TableModelTest : public GameLayerTest {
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

    // Each pile the views show is the model's pile, card for card. Empty when they agree.
    std::string viewsAgainstModel() {
        if (table().getPlaceArea() == nullptr || table().getHandArea() == nullptr) return {};
        std::ostringstream out;
        const PlaceCardArea shownRows = pyramid().getAreaData();
        for (int r = 0; r < PlaceCardArea::kRowCount; ++r) {
            const std::string shown = pileText(shownRows[r].cards, true);
            const std::string held = pileText(model().place()[r].cards, true);
            if (shown != held)
                out << "row " << r << " shows [" << shown << "], the model has [" << held << "]\n";
        }
        const HandCardArea shownHand = handArea().getAreaData();
        const std::pair<const char*, std::pair<CardQueue, CardQueue>> piles[] = {
            {"stock", {shownHand.getClosedQueue(), model().hand().getClosedQueue()}},
            {"waste", {shownHand.getOpenQueue(), model().hand().getOpenQueue()}},
        };
        for (const auto& [name, pair] : piles) {
            const std::string shown = pileText(pair.first.cards, false);
            const std::string held = pileText(pair.second.cards, false);
            if (shown != held) out << name << " shows [" << shown << "], the model has [" << held << "]\n";
        }
        return out.str();
    }

    // While cards fly back or onto the waste, the views' piles and the groups in flight hold
    // exactly the model's cards, each once.
    std::string cardsOverTheViews() {
        if (table().getPlaceArea() == nullptr || table().getHandArea() == nullptr) return {};
        std::multiset<std::string> shown;
        auto addAll = [&shown](const std::vector<Card>& cards) {
            for (const Card& c : cards) shown.insert(cardKey(c, false));
        };
        const PlaceCardArea rows = pyramid().getAreaData();
        for (int r = 0; r < PlaceCardArea::kRowCount; ++r) addAll(rows[r].cards);
        addAll(handArea().getAreaData().getClosedQueue().cards);
        addAll(handArea().getAreaData().getOpenQueue().cards);
        for (engine::Node* parent :
             {static_cast<engine::Node*>(&table()), static_cast<engine::Node*>(&handArea())}) {
            for (const auto& child : parent->getChildren()) {
                auto* group = dynamic_cast<TransportCardQueue*>(child.get());
                const bool undoing = child->getName() == GameLayer::kUndoFlightName;
                const bool turning = parent == &handArea();
                if (group != nullptr && (undoing || turning)) addAll(group->getQueData().cards);
            }
        }
        std::multiset<std::string> held;
        for (int r = 0; r < PlaceCardArea::kRowCount; ++r)
            for (const Card& c : model().place()[r].cards) held.insert(cardKey(c, false));
        for (const Card& c : model().hand().getClosedQueue().cards) held.insert(cardKey(c, false));
        for (const Card& c : model().hand().getOpenQueue().cards) held.insert(cardKey(c, false));
        if (shown == held) return {};
        std::ostringstream out;
        out << "the views hold " << shown.size() << " cards, the model " << held.size() << "\n";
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
        for (int r = 0; r < PlaceCardArea::kRowCount; ++r) addAll(model().place()[r].cards);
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
        for (int r = 0; r < PlaceCardArea::kRowCount; ++r) {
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
