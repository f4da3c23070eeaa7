#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "game/GameRules.h"
#include "screen/BaseBoard.h"

class FontLabel;
namespace engine {
class Button;
}

// The rules board, opened from the options board: the named sets Easy, Classic and Expert, and
// beside them the free choice of one or three cards a turn and of the recycles of the waste
// (unlimited, 2, 1 or none). The choice is the player's for the next deal; the game under way
// keeps its own rules, and the board says so while the two differ. Drawn from code on the
// framework's background, title bar and close button; its buttons are named for tests
// ("RuleEasy", "RuleDrawThree", "RuleRecycles1", ...).
class RulesBoard : public BaseBoard {
public:
    static constexpr const char* kNoteName = "RulesNote";
    // The game-number entry: the digits typed (or why a number is refused) and its buttons
    // ("NumberKey0" .. "NumberKey9", "NumberKeyBack", "NumberPlay").
    static constexpr const char* kNumberFieldName = "NumberField";
    static constexpr const char* kPlayName = "NumberPlay";

    static engine::RefPtr<RulesBoard> create();
    using BaseBoard::init;
    bool init() override;
    // A frame of the design's size for the orientation, inside the window at any shape.
    void initBg() override;

private:
    struct Choice {
        std::string name;
        engine::Button* button = nullptr;
        GameRules (*apply)(const GameRules& chosen);
        bool (*shows)(const GameRules& chosen);
    };

    void buildRows();
    // A row of buttons of equal width across the content, at height y; each is a choice.
    void addRow(float y, const char* caption, std::vector<Choice> choices);
    void addButton(Choice& choice, engine::Vec2 at, engine::Size size);
    void choose(const Choice& choice);
    // The chosen rules marked, and the note while they differ from the game under way's.
    void refresh();
    // The row of digit keys and the field with its button to play the number typed.
    void buildNumberEntry(float y);
    void addKey(const std::string& name, const std::string& caption, engine::Vec2 at, engine::Size size,
                const std::function<void()>& action);
    void typeDigit(char digit);
    void playNumber();
    void showTyped();

    std::vector<Choice> choices_;
    engine::Node* rulesNode_ = nullptr;  // the rules' rows
    engine::Node* entryNode_ = nullptr;  // the game-number entry
    FontLabel* note_ = nullptr;
    FontLabel* numberField_ = nullptr;
    std::string typed_;
    float contentWidth_ = 0;
};
