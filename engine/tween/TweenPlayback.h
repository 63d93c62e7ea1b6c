// The clock of one tween: a delay, then loops of a duration played forwards or backwards. It knows where
// the tween stands (which loop, how far through it) and reports when it reaches its end or its start;
// what the tween changes is the tween's business.
#pragma once

namespace engine {

class Registry;

enum class LoopType {
    Restart,     ///< each loop runs from the start value again
    Yoyo,        ///< every second loop runs back
    Incremental  ///< each loop carries on from where the last one ended
};

struct TweenTiming {
    float duration = 1;  ///< seconds per loop; 0 or less jumps to the end
    float delay = 0;     ///< seconds before the first loop, after a restart
    int loops = 1;       ///< negative: endless
    LoopType loopType = LoopType::Restart;
};

class TweenPlayback {
  public:
    /// Idle: stopped; Waiting: its delay is still running; Running: it moved.
    enum class Outcome { Idle, Waiting, Running, ReachedEnd, ReachedStart };

    /// Back to the start of the first loop, playing forwards once the delay has passed.
    void Restart(const TweenTiming& timing);
    /// To the end of the last loop (of the current loop when endless), stopped.
    void Complete(const TweenTiming& timing);
    /// Plays on forwards (no delay) unless at the end.
    void PlayForward();
    /// Plays back towards the start of the first loop unless already there.
    void PlayBackwards();
    void Stop() { playing_ = false; }

    Outcome Advance(double seconds, const TweenTiming& timing);

    bool Playing() const { return playing_; }
    /// Reached or completed the end, and not moved back since.
    bool AtEnd() const { return ended_; }
    int Loop() const { return loop_; }
    /// How far through the current loop, 0..1, run back on the odd loops of a yoyo.
    float Fraction(const TweenTiming& timing) const;

  private:
    int loop_ = 0;
    double inLoop_ = 0;  ///< seconds into the current loop
    double delayLeft_ = 0;
    bool playing_ = false;
    bool backwards_ = false;
    bool ended_ = false;
};

void RegisterLoopType(Registry& registry);

}  // namespace engine
