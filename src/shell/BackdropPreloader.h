#pragma once

#include "engine/core/Node.h"

// Puts the backdrop pictures of the theme catalogue in the picture cache behind the table, one
// a frame from the frame after the table's first, so that the theme boards show them at once
// and the table is never kept waiting for all of them. It stops at the first picture that
// cannot be read (the table loads the one it needs itself) and then removes itself.
class BackdropPreloader : public engine::Node {
public:
    static engine::RefPtr<BackdropPreloader> create();

    bool init() override;
    // The backdrops loaded so far.
    [[nodiscard]] int getLoaded() const { return loaded_; }

private:
    void loadNext();

    int loaded_ = 0;
};
