/*
 * Keeps the process-wide record that something could not be saved. A set under a mutex limits the
 * log to one line per distinct text, while two atomics turn any number of raises into a single
 * notice.
 */
#include "engine/platform/SaveAlarm.h"

#include <atomic>
#include <mutex>
#include <set>

#include "engine/platform/Log.h"

namespace engine {

namespace {

std::atomic<bool> raised{false};
std::atomic<bool> noticeTaken{false};

std::mutex& kindsMutex() {
    static std::mutex mutex;
    return mutex;
}

std::set<std::string>& kindsSeen() {
    static std::set<std::string> kinds;
    return kinds;
}

}  // namespace

void SaveAlarm::raise(const std::string& what) {
    {
        std::lock_guard<std::mutex> lock(kindsMutex());
        if (kindsSeen().insert(what).second)
            Log::write(Log::Level::Warning,
                       "[saves] cannot keep " + what + "; the game plays on without saving it");
    }
    raised = true;
}

// The exchange runs only when raised is set, so polling before a failure does not use the notice
// up.
bool SaveAlarm::takeNotice() { return raised && !noticeTaken.exchange(true); }

bool SaveAlarm::isRaised() { return raised; }

void SaveAlarm::reset() {
    std::lock_guard<std::mutex> lock(kindsMutex());
    kindsSeen().clear();
    raised = false;
    noticeTaken = false;
}

}  // namespace engine
