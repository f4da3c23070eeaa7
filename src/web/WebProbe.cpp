// pyramidProbe(): the table as the page's tests and tools see it, as JSON: the labels' texts,
// the cards left, the boards open over the table, whether the table takes a tap, and where on the page (CSS pixels) the hint's
// cards and the draw button are, so a test can tap them as a player would. Read only.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/ui/Button.h"
#include "game/CardSpot.h"
#include "game/Hinter.h"
#include "game/PyramidGame.h"
#include "screen/BoardStack.h"
#include "screen/FontLabel.h"
#include "shell/AppDelegate.h"
#include "table/TableScene.h"
#include "table/TableView.h"

namespace {

std::string pagePoint(engine::Vec2 design) {
    const engine::View* view = engine::Director::share()->getView();
    const engine::Vec2 p = view ? view->convertDesignToFrame(design) : design;
    char text[64];
    std::snprintf(text, sizeof text, "{\"x\":%.1f,\"y\":%.1f}", p.x, p.y);
    return text;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}

std::string world(engine::Node* node) {
    return pagePoint(node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                                       : node->getPosition());
}

std::string hintOf(const TableScene& table) {
    const PyramidGame& game = table.getGame();
    const TableView& view = table.getView();
    const Hint tip = game.hint();
    // A card of the pyramid or the top of the waste, and its partner when it has one (a King's
    // hint names it twice); the stock's top is left out (a tap on the stock turns it).
    std::string first;
    if (Hinter::isInvalidTipInfo(tip)) return "null";
    if (tip.resArea == PLACE) {
        first = pagePoint(view.placeOf(CardSpot::pyramid(tip.resQueIndex, tip.resCardIndex)).position);
    } else if (tip.resArea == HAND_OPEN) {
        first = pagePoint(view.placeOf(CardSpot::wasteTop()).position);
    } else {
        return "null";
    }
    std::string text = "{\"first\":" + first;
    if (tip.destArea == PLACE)
        text += ",\"second\":" + pagePoint(view.placeOf(CardSpot::pyramid(tip.destQueIndex, tip.destCardIndex)).position);
    return text + "}";
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* pyramidProbe() {
    static std::string json;
    TableScene* table = AppDelegate::runningTable();
    if (table == nullptr) {
        json = "{\"table\":false}";
        return json.c_str();
    }
    const PyramidGame& game = table->getGame();
    json = "{\"table\":true";
    json += ",\"ready\":" + std::string(table->isTouchEnabled() && table->isIdle() ? "true" : "false");
    json += ",\"boards\":" + std::to_string(BoardStack::share()->size());
    json += ",\"moves\":" + std::to_string(table->getMoves());
    json += ",\"score\":" + std::to_string(table->getScore());
    json += ",\"scoreLabel\":" + quoted(table->getScoreLabel() ? table->getScoreLabel()->getString() : "");
    json += ",\"movesLabel\":" + quoted(table->getMovesLabel() ? table->getMovesLabel()->getString() : "");
    json += ",\"pyramid\":" + std::to_string(game.place().cardCount());
    json += ",\"stock\":" + std::to_string(game.hand().getClosedQueue().size());
    json += ",\"waste\":" + std::to_string(game.hand().getOpenQueue().size());
    json += ",\"hint\":" + hintOf(*table);
    if (engine::Node* draw = table->getDrawButton()) json += ",\"draw\":" + world(draw);
    json += "}";
    return json.c_str();
}
