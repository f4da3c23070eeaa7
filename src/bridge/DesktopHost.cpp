#include "bridge/DesktopHost.h"

#include <SDL.h>
#include <fcntl.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "bridge/BoardKind.h"
#include "bridge/MessageNames.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBus.h"

namespace {

// A configuration file larger than this is not one we wrote; it is ignored, not read.
constexpr std::uintmax_t kMaxConfigBytes = 1 << 20;
// What the desktop answers for the game's options without a configuration file.
constexpr const char* kOptionsGroup = "in_app_opts";
constexpr const char* kDefaultOptions = "{server_time=0}";

struct Field {
    const char* key;
    std::variant<std::string, int64_t> value;
};

// One JSON object on its own line at the end of `path`; the line is written in one piece.
void appendJsonLine(const std::string& path, const std::vector<Field>& fields) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const Field& field : fields) {
        writer.Key(field.key);
        if (const auto* text = std::get_if<std::string>(&field.value)) {
            writer.String(text->c_str(), static_cast<rapidjson::SizeType>(text->size()));
        } else {
            writer.Int64(std::get<int64_t>(field.value));
        }
    }
    writer.EndObject();
    std::string line(buffer.GetString(), buffer.GetSize());
    line += '\n';
    engine::FileSystem::appendToFile(path, line);
}

// A group written as an object of names and values becomes the text the game parses.
std::string groupText(const rapidjson::Value& group) {
    if (group.IsString()) {
        return {group.GetString(), group.GetStringLength()};
    }
    std::string text;
    if (group.IsObject()) {
        for (const auto& item : group.GetObject()) {
            if (item.value.IsString()) {
                text += "{" + std::string(item.name.GetString(), item.name.GetStringLength()) + "=" +
                        std::string(item.value.GetString(), item.value.GetStringLength()) + "}";
            }
        }
    }
    return text;
}

// An address as a log line can show it: control characters become '?', and it is cut short.
std::string printable(const std::string& address) {
    constexpr size_t kShown = 80;
    std::string shown = address.substr(0, kShown);
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return address.size() > kShown ? shown + "..." : shown;
}

bool startsWithIgnoringCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

DesktopHost::DesktopHost(std::string dataDir) : dataDir_(std::move(dataDir)) {
    if (!dataDir_.empty() && dataDir_.back() != '/') {
        dataDir_ += '/';
    }
}

std::string DesktopHost::dataDir() const {
    if (dataDir_.empty()) {
        return engine::FileSystem::share()->writablePath();
    }
    engine::FileSystem::createDirectories(dataDir_);
    return dataDir_;
}

DesktopHost::WindowSize DesktopHost::windowSize() const { return windowSize_ ? windowSize_() : WindowSize{}; }

bool DesktopHost::isScreenOrientationPortrait() {
    const WindowSize size = windowSize();
    return size.height >= size.width;
}

bool DesktopHost::isOpenableAddress(const std::string& address) {
    if (address.size() > kMaxAddressBytes) return false;
    size_t scheme = 0;
    for (std::string_view prefix : {"http://", "https://", "mailto:"}) {
        if (startsWithIgnoringCase(address, prefix)) scheme = prefix.size();
    }
    if (scheme == 0 || address.size() == scheme) return false;
    // A space or a control character would let the address pass for several, or for an option.
    return std::none_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

pid_t DesktopHost::launchOpener(const std::string& address) {
#ifdef __EMSCRIPTEN__
    // A web page starts no programs; the browser host opens addresses with its own opener.
    (void)address;
    errno = ENOSYS;
    return -1;
#endif
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    // The opener's own chatter stays out of the game's terminal; its exit status tells.
    posix_spawn_file_actions_t quiet;
    ::posix_spawn_file_actions_init(&quiet);
    ::posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int error = ::posix_spawnp(&pid, program.c_str(), &quiet, nullptr, argv, environ);
    ::posix_spawn_file_actions_destroy(&quiet);
    if (error != 0) {
        errno = error;
        return -1;
    }
    return pid;
}

void DesktopHost::open(const std::string& address) {
    if (!isOpenableAddress(address)) {
        engine::Log::warning("[host] not opening \"%s\": only http, https and mailto addresses are opened",
                             printable(address).c_str());
        return;
    }
    if (opener_) {
        opener_(address);
        return;
    }
    const pid_t pid = launchOpener(address);
    if (pid < 0) {
        engine::Log::warning(
            "[host] cannot open %s: xdg-open cannot be started (%s); is xdg-utils installed?",
            printable(address).c_str(), std::strerror(errno));
        return;
    }
    // The opener may stay until the browser closes; a thread of its own waits for it, so that
    // it leaves no zombie behind and the game does not wait.
    std::thread([pid, shown = printable(address)] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            engine::Log::warning("[host] xdg-open could not open %s (status %d)", shown.c_str(),
                                 WEXITSTATUS(status));
        }
    }).detach();
}

void DesktopHost::urlView(const std::string& url) { open(url); }

void DesktopHost::mailTo(const std::string& address) { open(address); }

void DesktopHost::setNotification(const std::string& title, const std::string& text, int delayMs, int id) {
    const int64_t due = engine::Clock::now() + delayMs / 1000;
    appendJsonLine(
        dataDir() + "notifications.jsonl",
        {{"id", int64_t{id}}, {"title", title}, {"text", text}, {"delayMs", int64_t{delayMs}}, {"due", due}});
}

void DesktopHost::popChildProtectWindow() { engine::Log::debug("[host] child-protection window"); }
void DesktopHost::showGameAdsPrepare() { engine::Log::debug("[host] interstitial prepared"); }
void DesktopHost::showGameAds() { engine::Log::debug("[host] interstitial shown"); }
void DesktopHost::showBanner() { engine::Log::debug("[host] banner shown"); }
void DesktopHost::hideBanner() { engine::Log::debug("[host] banner hidden"); }

void DesktopHost::showExitBoard() {
    if (exitBoard_) {
        exitBoard_();
        return;
    }
    // The desktop has no dialog of its own: the game asks, on its own table and in the player's
    // language, with the game going on beneath.
    engine::MessageBus::share()->post(Msg::kShowOptionBoard, EXIT_GAME);
}

void DesktopHost::setScreenDirection(int direction) {
    screenPreference_ = direction;
    if (windowShape_ && direction != 0) windowShape_(direction > 0);
}

int DesktopHost::getScreenWidth() { return windowSize().width; }

int DesktopHost::getScreenHeight() { return windowSize().height; }

void DesktopHost::googleInvite() { engine::Log::debug("[host] the desktop has no share sheet"); }

HostBridge::InviteOutcome DesktopHost::shareInvitation(const std::string& text) {
    if (setClipboardText(text)) {
        engine::Log::debug("[host] invitation put on the clipboard");
        return InviteOutcome::Copied;
    }
    return InviteOutcome::Failed;
}
bool DesktopHost::setClipboardText(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_SetClipboardText(text.c_str()) != 0) {
        engine::Log::warning("[host] cannot put the text on the clipboard: %s", SDL_GetError());
        return false;
    }
    return true;
}

std::string DesktopHost::getClipboardText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_HasClipboardText() != SDL_TRUE) return {};
    char* text = SDL_GetClipboardText();
    std::string copy = text != nullptr ? text : "";
    SDL_free(text);
    return copy;
}

void DesktopHost::googleRank() { engine::Log::debug("[host] leaderboards shown"); }

void DesktopHost::submitLeader(const std::string& boardId, int value) {
    appendJsonLine(analyticsFile(),
                   {{"kind", std::string("score")}, {"board", boardId}, {"value", int64_t{value}}});
}

void DesktopHost::onEvent(const std::string& eventId, const std::string& value) {
    appendJsonLine(analyticsFile(), {{"kind", std::string("event")}, {"id", eventId}, {"value", value}});
}

void DesktopHost::startLevel(const std::string& name) {
    appendJsonLine(analyticsFile(), {{"kind", std::string("startLevel")}, {"level", name}});
}

void DesktopHost::finishLevel(const std::string& name) {
    appendJsonLine(analyticsFile(), {{"kind", std::string("finishLevel")}, {"level", name}});
}

void DesktopHost::failLevel(const std::string& name) {
    appendJsonLine(analyticsFile(), {{"kind", std::string("failLevel")}, {"level", name}});
}

void DesktopHost::adjustEvent(const std::string& token) {
    appendJsonLine(analyticsFile(), {{"kind", std::string("adjust")}, {"token", token}});
}

std::string DesktopHost::getUMengOnlineConfig(const std::string& group) {
    if (!config_) config_ = readConfig();
    const auto it = config_->find(group);
    return it == config_->end() ? std::string() : it->second;
}

// The whole file is read and parsed once, at the first question; the parse is iterative, so a
// deeply nested file cannot exhaust the stack.
std::map<std::string, std::string> DesktopHost::readConfig() const {
    const std::string path = dataDir() + "online_config.json";
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        // No file: the desktop has no time service of its own, so the daily challenge takes
        // the device clock; every other group is empty.
        return {{kOptionsGroup, kDefaultOptions}};
    }
    if (size > kMaxConfigBytes) {
        engine::Log::warning("[host] %s is too large, ignored", path.c_str());
        return {};
    }
    const std::optional<std::string> content = engine::FileSystem::share()->readFile(path);
    rapidjson::Document document;
    if (!content ||
        document.Parse<rapidjson::kParseIterativeFlag>(content->c_str(), content->size()).HasParseError() ||
        !document.IsObject()) {
        engine::Log::warning("[host] %s is not a JSON object, ignored", path.c_str());
        return {};
    }
    std::map<std::string, std::string> groups;
    const rapidjson::Value& root = document;  // const iterators: both sides of != of one type
    for (const auto& member : root.GetObject())
        groups.emplace(std::string(member.name.GetString(), member.name.GetStringLength()),
                       groupText(member.value));
    return groups;
}

std::string DesktopHost::themeNamesIn(const std::string& folder) const {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(dataDir() + folder, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        // A comma would split the name in two in the theme string.
        if (engine::FileSystem::isPlainFile(it->path().string()) && name.find(',') == std::string::npos) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    std::string themes;
    for (const std::string& name : names) {
        themes += name + ",";
    }
    return themes;
}

std::string DesktopHost::getBackGroundThemeNames() { return themeNamesIn("background/"); }

std::string DesktopHost::getCardBackThemeNames() { return themeNamesIn("card/"); }
