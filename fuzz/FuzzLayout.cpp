// Layout files (the JSON tree and its timeline).
#include <cstdint>
#include <string_view>

#include "engine/platform/Log.h"
#include "engine/ui/LayoutLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::setQuiet(true);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Layout layout = engine::LayoutLoader::loadFromText(text, "fuzz.csb");
    // Either part can be missing after a load, and playing needs both.
    if (layout.root && layout.timeline) {
        layout.root->runAction(layout.timeline);
        layout.timeline->gotoFrameAndPlay(0, true);
        // Three steps of 1/60 move the looping timeline on by 0.05 in all, enough to run its frame
        // code without slowing each input.
        for (int i = 0; i < 3; ++i) layout.timeline->step(1.0f / 60);
        layout.root->stopAllActions();
    }
    return 0;
}
