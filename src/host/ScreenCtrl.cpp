/*
 * Asks the current host bridge for the orientation on every call.
 */
#include "host/ScreenCtrl.h"

#include "host/HostBridge.h"

bool ScreenCtrl::isPortrait() { return HostBridge::current()->isScreenOriatationPortrait(); }
