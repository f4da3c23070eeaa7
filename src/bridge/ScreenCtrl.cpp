/*
 * Forwards each orientation query to the host installed at that moment.
 */
#include "bridge/ScreenCtrl.h"

#include "bridge/HostBridge.h"

bool ScreenCtrl::isPortrait() { return HostBridge::current()->isScreenOriatationPortrait(); }
