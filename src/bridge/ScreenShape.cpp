/*
 * Forwards the orientation question to whichever host is current at the call.
 */
#include "bridge/ScreenShape.h"

#include "bridge/HostBridge.h"

bool ScreenShape::isPortrait() { return HostBridge::current()->isScreenOrientationPortrait(); }
