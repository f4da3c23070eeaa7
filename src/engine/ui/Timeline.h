#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

namespace engine {

// One key frame of one property: the value at `frame`. Between this key and the next the value
// moves from one to the other along `ease` (linear when null), or stays until the next key
// when `tween` is off.
template <class T>
struct TimelineKey {
    int frame = 0;
    T value{};
    bool tween = true;
    float (*ease)(float) = nullptr;
};

// The key frames that drive one node of a layout, found by name below the node the timeline
// runs on (the first in pre-order; "" is that node itself). Keys are in frame order.
struct TimelineTrack {
    std::string node;
    std::vector<TimelineKey<Vec2>> position;
    std::vector<TimelineKey<Vec2>> scale;      // x and y
    std::vector<TimelineKey<float>> rotation;  // degrees, clockwise
    std::vector<TimelineKey<float>> opacity;   // 0..255
    std::vector<TimelineKey<bool>> visible;    // held, never blended
};

// The animation of a layout: key frames per node at 60 frames per second, played over a range
// of frames once or in a loop. Run it on the layout's root, then say what to play:
//
//     root->runAction(timeline);
//     timeline->gotoFrameAndPlay(0, 100, true);
//
// Frame f is shown f/60 s after the start. Before a property's first key its first value holds,
// after its last key its last value. A loop shows the end frame for one frame, then starts
// again at the start frame (frames 0 to 100 make a cycle of 101 frames). Played once, the
// timeline stops on the end frame and the action is done. A timeline that was never told to play
// changes nothing.
class Timeline : public Action {
public:
    static constexpr float kFramesPerSecond = 60;

    // `duration` is the last frame of the timeline.
    static RefPtr<Timeline> create(int duration);

    void addTrack(TimelineTrack track);
    [[nodiscard]] const std::vector<TimelineTrack>& getTracks() const { return tracks_; }
    // A named range of frames, played by name.
    void addAnimation(const std::string& name, int startFrame, int endFrame);
    [[nodiscard]] bool hasAnimation(const std::string& name) const { return animations_.count(name) != 0; }

    // Frames outside 0..duration are brought inside; an end before the start becomes the start.
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    // From `startFrame` to the last frame.
    void gotoFrameAndPlay(int startFrame, bool loop);
    // False (nothing changes) when there is no animation of that name.
    bool play(const std::string& animation, bool loop);
    // Shows one frame and stops there.
    void gotoFrameAndPause(int frame);
    void pause() { playing_ = false; }
    void resume();
    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] bool isLooping() const { return loop_; }

    [[nodiscard]] int getDuration() const { return duration_; }
    [[nodiscard]] int getStartFrame() const { return start_; }
    [[nodiscard]] int getEndFrame() const { return end_; }
    // The frame shown now (fractional at speeds other than 1).
    [[nodiscard]] float getCurrentFrame() const { return static_cast<float>(frame_); }
    // Frames advance `speed` times as fast (1: 60 frames per second).
    void setTimeSpeed(float speed);
    [[nodiscard]] float getTimeSpeed() const { return speed_; }
    // Called each time the end frame is reached (every cycle of a loop).
    void setLastFrameCallFunc(std::function<void()> callback) { lastFrame_ = std::move(callback); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return done_; }

    // The value of a property's keys at a frame (the rules above); exposed for tests.
    template <class T>
    [[nodiscard]] static T valueAt(const std::vector<TimelineKey<T>>& keys, double frame);

private:
    explicit Timeline(int duration);
    void resolveNodes();
    void show(double frame);
    void reachEnd();

    struct Driven {
        Node* node = nullptr;
        RefPtr<Node> keep;  // held unless it is the target itself (that would be a cycle)
    };

    int duration_;
    std::vector<TimelineTrack> tracks_;
    std::vector<Driven> driven_;  // one per track, null when its node is not there
    std::map<std::string, std::pair<int, int>> animations_;
    std::function<void()> lastFrame_;
    double frame_ = 0;
    int start_ = 0;
    int end_ = 0;
    float speed_ = 1;
    bool loop_ = false;
    bool playing_ = false;
    bool endShown_ = false;
    bool done_ = false;
};

}  // namespace engine
