// Reading the "timeline" object of a layout file: the length, the named animations and the key
// frames of each driven node.

#include <functional>

#include "engine/core/Easing.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/LayoutReading.h"

namespace engine::layout {

namespace {

// A word usable as "ease" and the function it stands for; "linear" has a null curve.
struct Ease {
    const char* name;
    float (*curve)(float);
};

// Indexed by the position that choice() returns in readKeys(), so both lists must have the same
// words in the same order. "backIn" is at 4 in each.
constexpr Ease kEases[] = {
    {"linear", nullptr},
    {"sineIn", easing::sineIn},
    {"sineOut", easing::sineOut},
    {"sineInOut", easing::sineInOut},
    {"backIn", easing::backIn},
    {"backOut", easing::backOut},
    {"bounceOut", easing::bounceOut},
};

// Searches depth first and counts the starting node itself. It tells only that the name exists,
// not whether several nodes share it.
bool hasNamed(Node& node, const std::string& name) {
    if (node.getName() == name) return true;
    for (const auto& child : node.getChildren()) {
        if (hasNamed(*child, name)) return true;
    }
    return false;
}

// Reads one property's key frames into `keys`. An absent property is fine and leaves `keys` empty,
// but an empty list is a fault. After an earlier fault member() gives null and this returns true;
// the track's finish() then reports the failure.
template <class T>
bool readKeys(LayoutFields& track, const char* property, int duration, std::vector<TimelineKey<T>>& keys,
              const std::function<bool(LayoutFields&, T&)>& readValue, std::string& error) {
    const rapidjson::Value* list = track.member(property);
    if (!list) return true;
    if (!list->IsArray() || list->Empty()) {
        return track.fail(std::string("\"") + property + "\" must be a list of key frames");
    }
    for (const auto& value : list->GetArray()) {
        // Checked through the track's reader, because a reader of the key frame itself may only be
        // made on an object.
        if (!value.IsObject())
            return track.fail(std::string("a key frame of \"") + property + "\" must be an object");
        LayoutFields f(value, track.where() + ", \"" + property + "\"", error);
        TimelineKey<T> key;
        // The duration is itself a valid frame. An out-of-range frame keeps the message from
        // integer(); the one below is for a missing frame.
        if (!f.integer("frame", key.frame, 0, duration)) {
            return f.fail("every key frame needs a \"frame\" from 0 to the duration " +
                          std::to_string(duration));
        }
        // Frames must strictly rise, so 0, 10, 10 fails at the third key.
        if (!keys.empty() && key.frame <= keys.back().frame) {
            return f.fail("key frames must be in rising frame order (frame " + std::to_string(key.frame) +
                          ")");
        }
        // A getter returns false without a message when its member is absent. Testing first means
        // that a false from readValue always comes with a recorded fault.
        if (!f.has("value"))
            return f.fail("the key frame at frame " + std::to_string(key.frame) + " has no \"value\"");
        if (!readValue(f, key.value)) return false;
        f.boolean("tween", key.tween);
        int ease = 0;
        // The test separates an absent "ease", which leaves the key's default, from a bad word,
        // which ends the reading.
        if (f.has("ease")) {
            if (!f.choice("ease",
                          {"linear", "sineIn", "sineOut", "sineInOut", "backIn", "backOut", "bounceOut"},
                          ease)) {
                return false;
            }
            key.ease = kEases[ease].curve;
        }
        if (!f.finish()) return false;
        keys.push_back(key);
    }
    return true;
}

bool readTrack(const rapidjson::Value& object, int index, int duration, Node& root, TimelineTrack& track,
               std::string& error) {
    // Tracks are counted from 1 in messages.
    const std::string where = "timeline track " + std::to_string(index + 1);
    if (!object.IsObject()) {
        error = where + ": a track must be a JSON object";
        return false;
    }
    // A quiet first look, so the reader's messages can include the node's name. A name that is not
    // a text is left for named.text() below to report, which also marks the member as read.
    const auto node = object.FindMember("node");
    if (node != object.MemberEnd() && node->value.IsString()) {
        track.node.assign(node->value.GetString(), node->value.GetStringLength());
    }
    LayoutFields named(object, where + " (node \"" + track.node + "\")", error);
    named.text("node", track.node);
    // No name drives the root itself.
    if (named.ok() && !track.node.empty() && !hasNamed(root, track.node))
        return named.fail("no node has that name");
    // These readers are declared as std::function because readKeys() deduces its value type from
    // them as well as from `keys`; a bare lambda would not match.
    const std::function<bool(LayoutFields&, Vec2&)> point = [](LayoutFields& k, Vec2& v) {
        return k.vec2("value", v);
    };
    const std::function<bool(LayoutFields&, Vec2&)> scale = [](LayoutFields& k, Vec2& v) {
        return k.scale("value", v);
    };
    const std::function<bool(LayoutFields&, float&)> degrees = [](LayoutFields& k, float& v) {
        return k.number("value", v);
    };
    // The file gives a whole number from 0 to 255, while the track stores floats, so the value is
    // checked as an integer and then converted.
    const std::function<bool(LayoutFields&, float&)> opacity = [](LayoutFields& k, float& v) {
        int o = 0;
        if (!k.integer("value", o, 0, 255)) return false;
        v = static_cast<float>(o);
        return true;
    };
    const std::function<bool(LayoutFields&, bool&)> shown = [](LayoutFields& k, bool& v) {
        return k.boolean("value", v);
    };
    // The chain stops at the first bad property. finish() is last, when all five names have been
    // asked for, and also catches a fault left by "node".
    return readKeys(named, "position", duration, track.position, point, error) &&
           readKeys(named, "scale", duration, track.scale, scale, error) &&
           readKeys(named, "rotation", duration, track.rotation, degrees, error) &&
           readKeys(named, "opacity", duration, track.opacity, opacity, error) &&
           readKeys(named, "visible", duration, track.visible, shown, error) && named.finish();
}

bool readAnimations(LayoutFields& f, int duration, Timeline& timeline) {
    const rapidjson::Value* list = f.member("animations");
    if (!list) return true;
    if (!list->IsObject()) return f.fail("\"animations\" must map names to [start, end]");
    for (auto it = list->MemberBegin(); it != list->MemberEnd(); ++it) {
        const std::string name(it->name.GetString(), it->name.GetStringLength());
        const auto& range = it->value;
        // The type checks come before GetInt(), which needs them. With a duration of 60, [0, 60]
        // and [5, 5] pass, while [30, 20] and [0, 61] do not.
        const bool good = range.IsArray() && range.Size() == 2 && range[0].IsInt() && range[1].IsInt() &&
                          range[0].GetInt() >= 0 && range[0].GetInt() <= range[1].GetInt() &&
                          range[1].GetInt() <= duration;
        if (!good) {
            return f.fail("animation \"" + name +
                          "\" must be [start, end] with 0 <= start <= end <= " + std::to_string(duration));
        }
        timeline.addAnimation(name, range[0].GetInt(), range[1].GetInt());
    }
    return true;
}

}  // namespace

// Reads the duration first, because animations and key frames are checked against it. A fault in
// "speed" is not handled at once: the later reads find nothing, and finish() returns false. On
// failure the partly filled timeline is dropped.
RefPtr<Timeline> readTimeline(const rapidjson::Value& object, Node& root, std::string& error) {
    if (!object.IsObject()) {
        error = "the timeline must be a JSON object";
        return nullptr;
    }
    LayoutFields f(object, "timeline", error);
    int duration = 0;
    // The upper limit is 1048576. A duration of 0 is accepted and leaves frame 0 as the only valid
    // one.
    if (!f.integer("duration", duration, 0, 1 << 20)) {
        f.fail("a timeline needs a \"duration\": its last frame");
        return nullptr;
    }
    auto timeline = Timeline::create(duration);
    float speed = 1;
    if (f.number("speed", speed)) {
        if (speed <= 0) {
            f.fail("\"speed\" must be above 0");
            return nullptr;
        }
        timeline->setTimeSpeed(speed);
    }
    if (!readAnimations(f, duration, *timeline)) return nullptr;
    const rapidjson::Value* tracks = f.member("tracks");
    if (tracks && !tracks->IsArray()) {
        f.fail("\"tracks\" must be a list");
        return nullptr;
    }
    if (tracks) {
        int index = 0;
        for (const auto& value : tracks->GetArray()) {
            TimelineTrack track;
            if (!readTrack(value, index++, duration, root, track, error)) return nullptr;
            timeline->addTrack(std::move(track));
        }
    }
    if (!f.finish()) return nullptr;
    return timeline;
}

}  // namespace engine::layout
