#pragma once

// The theme boards on the headless board stage: a fresh installation (the first-run locks set),
// the theme boards registered with the board framework, the stand-in table answering both board
// messages, and a record of "msgChangeToNewTheme" and "msgInviteSuccess"/"msgRateSuccess" besides
// the messages the board stage records.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/render/Sprite.h"
#include "game/SettingsKeys.h"
#include "options/LockManager.h"
#include "options/STLabelBMFont.h"
#include "options/SkinManager.h"
#include "options/themes/ThemeBoard.h"
#include "options/themes/ThemeBoards.h"
#include "table/ScreenMetrics.h"

class ThemeBoardTest : public BoardTest {
protected:
    // Enough frames for the board and its layout to come to rest (both slide in 0.3 s).
    static constexpr int kSettleFrames = 20;
    static constexpr float kCloseSeconds = 0.2f;

    void SetUp() override {
        BoardTest::SetUp();
        LockManager::share()->initFirstRunLocks();
        registerThemeBoards();
        actAsTable();
        for (const char* name : {"msgChangeToNewTheme", "msgInviteSuccess", "msgRateSuccess"}) {
            engine::MessageBus::share()->addObserver(&themeMessages_, name, [this, name](intptr_t object) {
                messages_.emplace_back(name, object);
            });
        }
    }

    void TearDown() override {
        engine::MessageBus::share()->removeAllObservers(&themeMessages_);
        BoardTest::TearDown();
    }

    // Opens a board as the table does on "msgShowOptionBoard" and lets it come to rest; the
    // messages and sounds of the opening are dropped.
    ThemeBoard* openAtRest(OptionBoardType kind) {
        engine::MessageBus::share()->post("msgShowOptionBoard", kind);
        step(kSettleFrames);
        auto* board = dynamic_cast<ThemeBoard*>(OptionBoardManager::share()->getTheLastBoard());
        takeMessages();
        takeSounds();
        return board;
    }

    static engine::Node* child(const OptionBaseBoard& board, const std::string& name) {
        return CSBHelper::seekNodeByName(board.getRootNode(), name);
    }
    static bool shown(const OptionBaseBoard& board, const std::string& name) {
        const engine::Node* node = child(board, name);
        return node != nullptr && node->isVisible();
    }
    // The numbers n of the nodes `prefix`n (n = 1 … count) that are visible.
    static std::vector<int> shownNumbers(const OptionBaseBoard& board, const std::string& prefix, int count) {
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
    static bool inUseOn(const OptionBaseBoard& board, int id) {
        const engine::Node* sign = child(board, ThemeBoard::kInUseSign);
        const engine::Node* button = child(board, ThemeBoard::itemName(id));
        if (sign == nullptr || button == nullptr || !sign->isVisible()) return false;
        const engine::Vec2 a = worldPosition(*sign);
        const engine::Vec2 b = worldPosition(*button);
        return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
    }
    // The label a text placeholder was replaced by.
    static STLabelBMFont* labelOf(const OptionBaseBoard& board, const std::string& placeholder) {
        return dynamic_cast<STLabelBMFont*>(child(board, placeholder + CSBHelper::kLabelSuffix));
    }

    // The messages of a kind posted since the last take.
    std::vector<intptr_t> posted(const std::string& name) {
        std::vector<intptr_t> objects;
        for (const auto& [message, object] : messages_) {
            if (message == name) objects.push_back(object);
        }
        return objects;
    }

    // The table's backdrop behind the boards, for the pictures.
    void showTableBackdrop() {
        auto backdrop = engine::Sprite::create(
            SkinManager::share()->getGameBgFileNameByGameBgId(SkinManager::share()->getGameBgID()));
        if (!backdrop) return;
        const engine::Size win = CLDWinSize();
        const engine::Size size = backdrop->getContentSize();
        backdrop->setPosition(win.width / 2, win.height / 2);
        backdrop->setScale(std::max(win.width / size.width, win.height / size.height));
        table_->addChild(backdrop, -1);
    }

private:
    int themeMessages_ = 0;  // the observer's identity
};
