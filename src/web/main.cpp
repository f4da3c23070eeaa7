// The browser's entry: the data folder starts loading from IndexedDB, and the page's animation
// frames drive the game from then on (one call-back per frame, no blocking loop).
#include <emscripten.h>

#include "web/WebApp.h"
#include "web/WebStorage.h"

int main() {
    WebStorage::mount();
    emscripten_set_main_loop([] { WebApp::share().frame(); }, 0, false);
    return 0;
}
