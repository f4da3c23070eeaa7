/*
 * Passes each call on to the page's pyramidStorage object and turns its failed flag into a save
 * alarm.
 */
#include "web/WebStorage.h"

#include <emscripten.h>

#include "engine/platform/SaveAlarm.h"

void WebStorage::mount() {
    EM_ASM({ Module["pyramidStorage"].mount(UTF8ToString($0)); }, kDataFolder);
}

bool WebStorage::isReady() { return EM_ASM_INT({ return Module["pyramidStorage"].ready ? 1 : 0; }) != 0; }

void WebStorage::flushIfChanged() {
    EM_ASM({ Module["pyramidStorage"].flushIfChanged(); });
    // Kept between calls; without it a lasting failure would raise the alarm every frame.
    static bool told = false;
    if (!told && EM_ASM_INT({ return Module["pyramidStorage"].failed ? 1 : 0; }) != 0) {
        told = true;
        engine::SaveAlarm::raise("the browser refused to keep the saved data");
    }
}
