#include "engine/tween/TweenPlayback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"

namespace engine {
namespace {

bool Endless(const TweenTiming& t) {
    return t.loops < 0;
}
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
        ended_ = false;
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
        seconds = -delayLeft_;
        delayLeft_ = 0;
    }
    if (duration <= 0) {
        Complete(timing);
        return Outcome::ReachedEnd;
    }
    inLoop_ += seconds;
    if (inLoop_ < duration) return Outcome::Running;
    const int passed = static_cast<int>(std::floor(inLoop_ / duration));
    if (!Endless(timing) && loop_ + passed > LastLoop(timing)) {
        Complete(timing);
        return Outcome::ReachedEnd;
    }
    loop_ += passed;
    inLoop_ -= passed * duration;
    return Outcome::Running;
}

float TweenPlayback::Fraction(const TweenTiming& timing) const {
    const float f =
        timing.duration > 0 ? static_cast<float>(inLoop_ / timing.duration) : (ended_ ? 1.0f : 0.0f);
    return timing.loopType == LoopType::Yoyo && loop_ % 2 == 1 ? 1 - f : f;
}

void RegisterLoopType(Registry& r) {
    r.Enum<LoopType>("LoopType")
        .Value("Restart", LoopType::Restart)
        .Value("Yoyo", LoopType::Yoyo)
        .Value("Incremental", LoopType::Incremental);
}

}  // namespace engine
