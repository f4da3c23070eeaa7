#pragma once

// The board stage of the options tests with the result boards handed to the framework, plus
// what the result tests look at: the labels that stand in for layout placeholders, the labels
// and menu items the small boards draw from code, and where things are in the window.

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "options/BoardFixture.h"
#include "results/ResultsBoards.h"
#include "screen/FontLabel.h"
#include "screen/ScreenMetrics.h"
#include "support/DrawnBounds.h"

class ResultsTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        registerResultsBoards();
        // The messages of the result boards beside those the board stage watches.
        for (const char* name : {"msgResetStaData", "msgWinDealGame", "msgRateSuccess", "msgInviteSuccess"}) {
            engine::MessageBus::share()->addObserver(
                this, name, [this, name](intptr_t object) { messages_.emplace_back(name, object); });
        }
    }

    // The text of the label that stands in for a placeholder of the board's layout; "<none>"
    // when there is no such label.
    static std::string placed(const BaseBoard& board, const std::string& placeholder) {
        const auto* label = placedLabel(board, placeholder);
        return label != nullptr ? label->getString() : "<none>";
    }
    static const FontLabel* placedLabel(const BaseBoard& board, const std::string& placeholder) {
        return dynamic_cast<const FontLabel*>(
            LayoutHelper::seekNodeByName(board.getRootNode(), placeholder + LayoutHelper::kLabelSuffix));
    }

    // Every label the board draws from code (not from its layout), depth first in child order.
    static std::vector<FontLabel*> boardLabels(const BaseBoard& board) {
        std::vector<FontLabel*> labels;
        for (const auto& child : board.getChildren()) {
            if (child.get() == board.getRootNode()) continue;
            if (auto* label = dynamic_cast<FontLabel*>(child.get())) labels.push_back(label);
            for (FontLabel* inner : boardLabelsBelow(*child)) labels.push_back(inner);
        }
        return labels;
    }
    static std::vector<FontLabel*> boardLabelsBelow(const engine::Node& node) {
        std::vector<FontLabel*> labels;
        for (const auto& child : node.getChildren()) {
            if (auto* label = dynamic_cast<FontLabel*>(child.get())) labels.push_back(label);
            for (FontLabel* inner : boardLabelsBelow(*child)) labels.push_back(inner);
        }
        return labels;
    }
    // The label on the board whose text is `text`; null when none.
    static FontLabel* boardLabel(const BaseBoard& board, const std::string& text) {
        for (FontLabel* label : boardLabels(board)) {
            if (label->getString() == text) return label;
        }
        return nullptr;
    }
    // The one item of the menu with this tag on the board (or on its content); null when none.
    static engine::MenuItem* menuItem(const engine::Node& board, int tag) {
        engine::Node* menu = board.getChildByTag(tag);
        if (menu == nullptr || menu->getChildrenCount() != 1) return nullptr;
        return dynamic_cast<engine::MenuItem*>(menu->getChildren().front().get());
    }

    static engine::Rect window() { return {{0, 0}, CLDWinSize()}; }

    // Every visible label below `node`, with the nearest sized ancestor it must stay inside.
    static void collectLabels(const engine::Node& node, std::vector<const engine::Node*>& out) {
        for (const auto& child : node.getChildren()) {
            if (!child->isVisible()) continue;
            if (dynamic_cast<const engine::Label*>(child.get()) != nullptr) out.push_back(child.get());
            collectLabels(*child, out);
        }
    }
};
