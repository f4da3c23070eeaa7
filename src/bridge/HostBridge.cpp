/*
 * Keeps the process-wide host in a function-local static that starts as a plain HostBridge, so
 * current() is never null. Its raw pointer lasts only while someone owns that host.
 */
#include "bridge/HostBridge.h"

namespace {

std::shared_ptr<HostBridge>& installedHost() {
    static std::shared_ptr<HostBridge> host = std::make_shared<HostBridge>();
    return host;
}

}  // namespace

HostBridge* HostBridge::current() { return installedHost().get(); }

std::shared_ptr<HostBridge> HostBridge::install(std::shared_ptr<HostBridge> host) {
    if (!host) {
        host = std::make_shared<HostBridge>();
    }
    std::shared_ptr<HostBridge> previous = std::move(installedHost());
    installedHost() = std::move(host);
    return previous;
}
