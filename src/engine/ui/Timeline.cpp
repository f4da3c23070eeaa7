/*
 * Plays key-framed properties onto nodes. startWithTarget finds the node of each track, step moves
 * frame_ on by the elapsed time, show writes the values at that frame, and reachEnd ends the run
 * or reports the cycle. driven_ runs parallel to tracks_ by index, so it is rebuilt when a track
 * is added to a running timeline. Playback can be asked for before or after the target is set; the
 * first frame is shown once both have happened.
 */
#include "engine/ui/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace engine {

namespace {

// Sums of 1/60 s steps miss whole frames by rounding noise; this close counts as the frame.
constexpr double kFrameEpsilon = 1e-3;

float blend(float a, float b, float t) { return a + (b - a) * t; }
Vec2 blend(Vec2 a, Vec2 b, float t) { return a.lerp(b, t); }
// Lets valueAt compile for bool keys; the earlier key's value holds until the next key.
bool blend(bool a, bool /*b*/, float /*t*/) { return a; }

Node* findInPreOrder(Node* node, const std::string& name) {
    if (node->getName() == name) return node;
    for (const auto& child : node->getChildren()) {
        if (Node* found = findInPreOrder(child.get(), name)) return found;
    }
    return nullptr;
}

template <class T>
void sortKeys(std::vector<TimelineKey<T>>& keys) {
    // Stable, so of several keys on one frame between the first and last key frames, the one added
    // last wins there.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.frame < b.frame; });
}

}  // namespace

template <class T>
T Timeline::valueAt(const std::vector<TimelineKey<T>>& keys, double frame) {
    if (keys.empty()) return T{};
    if (frame <= keys.front().frame) return keys.front().value;
    if (frame >= keys.back().frame) return keys.back().value;
    // The last key at or before the frame.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](double f, const TimelineKey<T>& key) { return f < key.frame; });
    // The early returns leave a frame strictly inside the keys, so next is neither begin nor end.
    const TimelineKey<T>& from = *(next - 1);
    if (!from.tween || next->frame == from.frame) return from.value;
    // Keys at 10 and 20 give t = 0.5 at frame 15, so values 0 and 100 blend to 50 when linear.
    float t = static_cast<float>((frame - from.frame) / (next->frame - from.frame));
    if (from.ease) t = from.ease(t);
    return blend(from.value, next->value, t);
}

// The template body lives in this file, so each key type used elsewhere needs its own
// instantiation here.
template Vec2 Timeline::valueAt(const std::vector<TimelineKey<Vec2>>&, double);
template float Timeline::valueAt(const std::vector<TimelineKey<float>>&, double);
template bool Timeline::valueAt(const std::vector<TimelineKey<bool>>&, double);

RefPtr<Timeline> Timeline::create(int duration) { return RefPtr<Timeline>(new Timeline(duration)); }

Timeline::Timeline(int duration) : duration_(std::max(0, duration)), end_(duration_) {}

void Timeline::addTrack(TimelineTrack track) {
    sortKeys(track.position);
    sortKeys(track.scale);
    sortKeys(track.rotation);
    sortKeys(track.opacity);
    sortKeys(track.visible);
    tracks_.push_back(std::move(track));
    if (target_) resolveNodes();
}

void Timeline::addAnimation(const std::string& name, int startFrame, int endFrame) {
    animations_[name] = {startFrame, endFrame};
}

void Timeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    // With a duration of 100, a request for 120 to 50 becomes 100 to 100.
    start_ = std::clamp(startFrame, 0, duration_);
    end_ = std::clamp(endFrame, start_, duration_);
    loop_ = loop;
    playing_ = true;
    done_ = false;
    endShown_ = false;
    frame_ = start_;
    if (target_) show(frame_);
    // A one-frame range played once is over as soon as it is shown; without a target yet,
    // startWithTarget does this later.
    if (start_ == end_ && !loop_ && target_) reachEnd();
}

void Timeline::gotoFrameAndPlay(int startFrame, bool loop) { gotoFrameAndPlay(startFrame, duration_, loop); }

bool Timeline::play(const std::string& animation, bool loop) {
    auto it = animations_.find(animation);
    if (it == animations_.end()) return false;
    gotoFrameAndPlay(it->second.first, it->second.second, loop);
    return true;
}

void Timeline::gotoFrameAndPause(int frame) {
    frame_ = std::clamp(frame, 0, duration_);
    playing_ = false;
    if (target_) show(frame_);
}

void Timeline::resume() {
    // A finished run stays finished: only gotoFrameAndPlay clears done_.
    if (!done_) playing_ = true;
}

void Timeline::setTimeSpeed(float speed) { speed_ = std::max(0.f, speed); }

void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    resolveNodes();
    if (!playing_) return;
    show(frame_);
    if (start_ == end_ && !loop_) reachEnd();
}

void Timeline::stop() {
    driven_.clear();
    Action::stop();
}

void Timeline::resolveNodes() {
    driven_.clear();
    for (const TimelineTrack& track : tracks_) {
        Driven d;
        d.node = track.node.empty() ? target_ : findInPreOrder(target_, track.node);
        // A missing node still gets an entry, which show skips, so the indexes stay in line with
        // tracks_.
        if (!d.node) {
            Log::debug("[timeline] no node \"%s\" below \"%s\"", track.node.c_str(),
                       target_->getName().c_str());
        } else if (d.node != target_) {
            d.keep = d.node;
        }
        driven_.push_back(std::move(d));
    }
}

void Timeline::step(float dt) {
    if (!playing_ || !target_) return;
    double next = frame_ + static_cast<double>(dt) * kFramesPerSecond * speed_;
    // A sum such as 9.9996 becomes 10, so the end test below is not missed by a step.
    if (std::abs(next - std::round(next)) < kFrameEpsilon) next = std::round(next);
    if (!loop_) {
        frame_ = std::min(next, static_cast<double>(end_));
        show(frame_);
        if (frame_ >= end_) reachEnd();
        return;
    }
    // The end frame keeps the screen for a whole frame before the loop starts over.
    const double cycle = end_ - start_ + 1;
    // For frames 0 to 100, next = 101.5 wraps to 0.5 and 303 wraps to 0; fmod copes with a step
    // longer than a cycle.
    if (next >= end_ + 1) {
        next = start_ + std::fmod(next - (end_ + 1), cycle);
        endShown_ = false;
    }
    frame_ = next;
    show(std::min(frame_, static_cast<double>(end_)));
    // endShown_ stops a second report in the same cycle: at half speed both 100 and 100.5 pass the
    // frame test.
    if (frame_ >= end_ && !endShown_) reachEnd();
}

void Timeline::reachEnd() {
    // The state is settled before the call-back, so one that calls gotoFrameAndPlay starts a new
    // run that nothing here overwrites.
    endShown_ = true;
    if (!loop_) {
        playing_ = false;
        done_ = true;
    }
    if (lastFrame_) {
        RefPtr<Timeline> keep(this);  // the call-back may stop the timeline
        auto callback = lastFrame_;
        callback();
    }
}

void Timeline::show(double frame) {
    for (size_t i = 0; i < tracks_.size() && i < driven_.size(); ++i) {
        Node* node = driven_[i].node;
        if (!node) continue;
        const TimelineTrack& track = tracks_[i];
        if (!track.position.empty()) node->setPosition(valueAt(track.position, frame));
        if (!track.scale.empty()) {
            const Vec2 s = valueAt(track.scale, frame);
            node->setScale(s.x, s.y);
        }
        if (!track.rotation.empty()) node->setRotation(valueAt(track.rotation, frame));
        if (!track.opacity.empty()) {
            // An ease may overshoot, and a value outside 0..255 would not fit the uint8_t.
            const float o = std::clamp(valueAt(track.opacity, frame), 0.f, 255.f);
            node->setOpacity(static_cast<uint8_t>(std::lround(o)));
        }
        if (!track.visible.empty()) node->setVisible(valueAt(track.visible, frame));
    }
}

}  // namespace engine
