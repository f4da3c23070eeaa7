#pragma once

// The theme boards on the headless board stage: a fresh installation (the first-run locks set),
// the theme boards registered with the board framework, the stand-in table answering both board
// messages (or the real game table, once a test builds it), and a record of "msgChangeToNewTheme" and
// "msgInviteSuccess"/"msgRateSuccess" besides the messages the board stage records.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/core/View.h"
#include "engine/render/Sprite.h"
#include "game/SettingsKeys.h"
#include "options/themes/ThemeBoard.h"
#include "options/themes/ThemeBoards.h"
#include "screen/FontLabel.h"
#include "screen/ScreenMetrics.h"
#include "screen/ThemeLocks.h"
#include "screen/Themes.h"
#include "shell/BottomMenuNode.h"
#include "table/TableScene.h"

class ThemeBoardTest : public BoardTest {
protected:
    // Enough frames for the board and its layout to come to rest (both slide in 0.3 s).
    static constexpr int kSettleFrames = 20;
    static constexpr float kCloseSeconds = 0.2f;

    void SetUp() override {
        BoardTest::SetUp();
        ThemeLocks::share()->initFirstRunLocks();
        registerThemeBoards();
        standInForTable();
        for (const char* name : {"msgChangeToNewTheme", "msgInviteSuccess", "msgRateSuccess"}) {
            engine::MessageBus::share()->addObserver(&themeMessages_, name, [this, name](intptr_t object) {
                messages_.emplace_back(name, object);
            });
        }
    }

    void TearDown() override {
        TableScene::setBottomMenuFactory(nullptr);
        engine::MessageBus::share()->removeAllObservers(&themeMessages_);
        engine::MessageBus::share()->removeAllObservers(&tableStandIn_);
        BoardTest::TearDown();
    }

    // Until the real table is built, both board messages open boards on the stand-in table.
    void standInForTable() {
        auto* bus = engine::MessageBus::share();
        bus->addObserver(&tableStandIn_, "msgShowOptionBoard", [this](intptr_t object) {
            BoardStack::share()->openBoard(object, true, table_.get());
        });
        bus->addObserver(&tableStandIn_, "msgShowOptionBoardWithOutEffect", [this](intptr_t object) {
            BoardStack::share()->openBoard(object, false, table_.get());
        });
    }

    // Opens a board as the table does on "msgShowOptionBoard" and lets it come to rest; the
    // messages and sounds of the opening are dropped.
    ThemeBoard* openAtRest(BoardKind kind) {
        engine::MessageBus::share()->post("msgShowOptionBoard", kind);
        step(kSettleFrames);
        auto* board = dynamic_cast<ThemeBoard*>(BoardStack::share()->getTheLastBoard());
        takeMessages();
        takeSounds();
        return board;
    }

    static engine::Node* child(const BaseBoard& board, const std::string& name) {
        return LayoutHelper::seekNodeByName(board.getRootNode(), name);
    }
    static bool shown(const BaseBoard& board, const std::string& name) {
        const engine::Node* node = child(board, name);
        return node != nullptr && node->isVisible();
    }
    // The numbers n of the nodes `prefix`n (n = 1 … count) that are visible.
    static std::vector<int> shownNumbers(const BaseBoard& board, const std::string& prefix, int count) {
        std::vector<int> numbers;
        for (int n = 1; n <= count; ++n) {
            if (shown(board, prefix + std::to_string(n))) numbers.push_back(n);
        }
        return numbers;
    }
    // Where a node of the layout sits in the window.
    static engine::Vec2 worldPosition(const engine::Node& node) {
        return node.getParent()->convertToWorldSpace(node.getPosition());
    }
    // Whether the in-use sign is shown on the button of theme `id`.
    static bool inUseOn(const BaseBoard& board, int id) {
        const engine::Node* sign = child(board, ThemeBoard::kInUseSign);
        const engine::Node* button = child(board, ThemeBoard::itemName(id));
        if (sign == nullptr || button == nullptr || !sign->isVisible()) return false;
        const engine::Vec2 a = worldPosition(*sign);
        const engine::Vec2 b = worldPosition(*button);
        return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
    }
    // The label a text placeholder was replaced by.
    static FontLabel* labelOf(const BaseBoard& board, const std::string& placeholder) {
        return dynamic_cast<FontLabel*>(child(board, placeholder + LayoutHelper::kLabelSuffix));
    }

    // The messages of a kind posted since the last take.
    std::vector<intptr_t> posted(const std::string& name) {
        std::vector<intptr_t> objects;
        for (const auto& [message, object] : messages_) {
            if (message == name) objects.push_back(object);
        }
        return objects;
    }

    // The real table with its first deal, in the host's orientation; the boards open on it.
    void startTable(bool portrait) {
        useWindow(720, 1280, true);
        setHostPortrait(portrait);
        store().setInt(SettingsKeys::kEnterGameNum, 0);
        store().setBool(SettingsKeys::kIsShowHowToPlayBoard, false);
        TableScene::setBottomMenuFactory(
            [](bool empty) -> engine::RefPtr<engine::Node> { return BottomMenuNode::create(empty); });
        scene_ = TableScene::createScene();
        engine::Director::share()->runWithScene(scene_);
        for (const auto& child : scene_->getChildren()) {
            if (auto* layer = dynamic_cast<TableScene*>(child.get())) table_ = layer;
        }
        // The real table answers the board messages itself from now on.
        engine::MessageBus::share()->removeAllObservers(&tableStandIn_);
        step(150);  // the deal and, in landscape, the switch of layout
    }

    std::string pictureOfTheWindow(const std::string& name) {
        const engine::Size frame = engine::Director::share()->getView()->getFrameSize();
        return savePicture(name, static_cast<int>(frame.width), static_cast<int>(frame.height));
    }

private:
    // The identities of the observers.
    int themeMessages_ = 0;
    int tableStandIn_ = 0;
};
