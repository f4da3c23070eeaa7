#pragma once

namespace engine {
class Node;
}

// The options board's way to the rules board: a small button in the row of the draw-three
// switch, between its sign and the left-hand switch, that shows "Rules" over the name of the
// chosen set ("Classic", "Own rules") and opens the rules board.
namespace RulesButton {

inline constexpr const char* kName = "BtnRules";
inline constexpr const char* kSetName = "TextRulesSet";

// Adds the button beside "CheckBoxDraw3" of a layout (nothing when the layout has none).
void addTo(engine::Node* layout);
// The chosen set's name again (other rules chosen, another language).
void refresh(engine::Node* layout);

}  // namespace RulesButton
