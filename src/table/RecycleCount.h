#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"

class PyramidGame;
class FontLabel;
class TableLayout;

// The recycles of the waste still allowed, shown just above the waste while a game under a
// recycle limit is played ("Recycles left: 1"); nothing without a limit.
class RecycleCount : public engine::Node {
public:
    static constexpr const char* kName = "recycleCount";

    static engine::RefPtr<RecycleCount> create();
    bool init() override;

    // Once a frame: the count of the running game, shown while `shown` (the stock and waste on
    // the table) and the rules have a limit.
    void follow(const PyramidGame& game, bool shown);
    // Above the waste of the layout.
    void place(const TableLayout& layout);
    // The text again, in the current language.
    void relabel();

    [[nodiscard]] FontLabel* getLabel() const { return label_; }
    // The text shown (empty while hidden).
    [[nodiscard]] std::string getShownText() const;

private:
    FontLabel* label_ = nullptr;
    int left_ = -1;  // the count shown, -1 for none
    float boxWidth_ = 0;
};
