/*
 * Creates the ref-counted listener; its callbacks start empty and it starts enabled.
 */
#include "engine/core/TouchListener.h"

namespace engine {

RefPtr<TouchListener> TouchListener::create() { return makeRef<TouchListener>(); }

}  // namespace engine
