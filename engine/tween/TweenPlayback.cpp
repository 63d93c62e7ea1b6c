/*
 * Keeps a tween's time as a loop number plus seconds into that loop, and moves both by each
 * frame's step. Restart, Complete, PlayForward and PlayBackwards set the flags that Advance obeys;
 * Advance reports what happened, and Fraction turns the position into progress. The timing is
 * passed in on each call and not stored, so changed settings act from the next call.
 */
#include "engine/tween/TweenPlayback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"

namespace engine {
namespace {

// An endless tween's loop count wraps round at this even number, which keeps a yoyo's direction.
constexpr double kLoopWrap = 1 << 30;

bool Endless(const TweenTiming& t) {
    return t.loops < 0;
}
// Loops count from 0: three loops end in loop 2, and 0 or 1 both mean a single loop.
int LastLoop(const TweenTiming& t) {
    return t.loops > 1 ? t.loops - 1 : 0;
}

}  // namespace

void TweenPlayback::Restart(const TweenTiming& timing) {
    loop_ = 0;
    inLoop_ = 0;
    delayLeft_ = std::max(0.0f, timing.delay);
    playing_ = true;
    backwards_ = false;
    ended_ = false;
}

void TweenPlayback::Complete(const TweenTiming& timing) {
    if (!Endless(timing)) loop_ = LastLoop(timing);
    // The position is the full duration, not 0 of a next loop, so that Fraction gives the end of
    // the last loop.
    inLoop_ = std::max(0.0f, timing.duration);
    delayLeft_ = 0;
    playing_ = false;
    ended_ = true;
}

void TweenPlayback::PlayForward() {
    backwards_ = false;
    playing_ = !ended_;
}

void TweenPlayback::PlayBackwards() {
    backwards_ = true;
    delayLeft_ = 0;
    playing_ = loop_ > 0 || inLoop_ > 0;
}

TweenPlayback::Outcome TweenPlayback::Advance(double seconds, const TweenTiming& timing) {
    if (!playing_) return Outcome::Idle;
    const double duration = timing.duration;
    if (backwards_) {
        // Cleared here and not in PlayBackwards: until a backward step is taken the tween still
        // stands at its end.
        ended_ = false;
        // Works in seconds since the first loop began. With duration 2, loop 1 and 0.5 s into it,
        // that is 2.5; a step of 1 leaves 1.5, which is loop 0 at 1.5 s.
        double position = (duration > 0 ? loop_ * duration + inLoop_ : loop_) - seconds;
        if (position <= 0 || duration <= 0) {
            loop_ = 0;
            inLoop_ = 0;
            playing_ = false;
            return Outcome::ReachedStart;
        }
        loop_ = static_cast<int>(std::floor(position / duration));
        inLoop_ = position - loop_ * duration;
        return Outcome::Running;
    }
    if (delayLeft_ > 0) {
        delayLeft_ -= seconds;
        if (delayLeft_ > 0) return Outcome::Waiting;
        // The part of the step beyond the delay goes to the first loop: 0.25 s left and a step of
        // 0.75 play 0.5 s.
        seconds = -delayLeft_;
        delayLeft_ = 0;
    }
    if (duration <= 0) {
        Complete(timing);
        return Outcome::ReachedEnd;
    }
    inLoop_ += seconds;
    if (inLoop_ < duration) return Outcome::Running;
    // Counted in double: a long step (a huge time scale) may pass more loops than an int holds.
    const double passed = std::floor(inLoop_ / duration);
    // With three loops of 1 s, at loop 1 and 1.5 s, one loop has passed: 1 + 1 = 2 is still the
    // last loop. At 2.5 s it would be 3, so the tween ends.
    if (!Endless(timing) && loop_ + passed > LastLoop(timing)) {
        Complete(timing);
        return Outcome::ReachedEnd;
    }
    loop_ = static_cast<int>(std::fmod(loop_ + passed, kLoopWrap));
    inLoop_ = std::fmod(inLoop_, duration);
    return Outcome::Running;
}

float TweenPlayback::Fraction(const TweenTiming& timing) const {
    const float f =
        timing.duration > 0 ? static_cast<float>(inLoop_ / timing.duration) : (ended_ ? 1.0f : 0.0f);
    // A yoyo with an even number of loops therefore ends at 0, back on its start value.
    return timing.loopType == LoopType::Yoyo && loop_ % 2 == 1 ? 1 - f : f;
}

void RegisterLoopType(Registry& r) {
    r.Enum<LoopType>("LoopType")
        .Value("Restart", LoopType::Restart)
        .Value("Yoyo", LoopType::Yoyo)
        .Value("Incremental", LoopType::Incremental);
}

}  // namespace engine
