// A tween on a scene object: moves, turns, scales, punches or shakes its target, fades it, tints it or
// types its text over a duration, with a delay, an easing curve and loops. Tweens carry an id, so that
// code and event lists can restart, complete, play forwards or backwards, or kill the tweens with one id
// on one object or on every object ("restart all tweens with id Open").
//
// The start value is the `from` value, or the target's value when the tween first plays; the end value
// is `to` (added to the start when relative). For punches and shakes `to` is the strength, and the
// target returns to its start value at the end. Tweens advance after the late updates, before the camera.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenPlayback.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class GameObject;
class Registry;
class TextField;

enum class TweenKind {
    Move,           ///< local position, [x, y, z]
    AnchorMove,     ///< a UIRect's anchored position, [x, y]
    Rotate,         ///< local rotation as Euler degrees, [x, y, z]
    Scale,          ///< local scale, [x, y, z]
    PunchPosition,  ///< local position swings about its start and settles back
    PunchRotation,
    PunchScale,
    ShakePosition,  ///< local position jitters about its start, calming down to it
    ShakeRotation,
    ShakeScale,
    Fade,   ///< alpha of the target's UIGroup, else of its Graphic, a number
    Color,  ///< colour of the target's Graphic
    Text    ///< types `text` (or the field's text when empty) into the target's TextField
};

class Tween : public Behaviour {
  public:
    static void Register(Registry& registry);

    std::string id;
    TweenKind kind = TweenKind::Move;
    Ref<GameObject> target;  ///< this object when unset
    TweenValue from;
    TweenValue to;
    bool relative = false;
    float duration = 1;  ///< seconds per loop
    float delay = 0;     ///< seconds before it starts, after each restart
    Ease ease = Ease::OutQuad;
    int loops = 1;  ///< negative: endless
    LoopType loopType = LoopType::Restart;
    bool autoPlay = true;  ///< plays from the start when the component starts
    bool ignoreTimeScale = false;
    int vibrato = 10;      ///< punches: swings over the duration
    float elasticity = 1;  ///< punches: 0 swings only forwards, 1 as far back as forwards
    std::string text;      ///< Text: what to type
    EventList onComplete;  ///< after the last loop has played forwards

    void Restart();
    /// Jumps to the end; runs onComplete unless it was already there.
    void Complete();
    void PlayForward();
    void PlayBackwards();
    /// Stops where it is.
    void Kill();
    bool IsPlaying() const { return playback_.Playing(); }

    // The tweens with this id on one object.
    static void Restart(GameObject& object, std::string_view id);
    static void Complete(GameObject& object, std::string_view id);
    static void PlayForward(GameObject& object, std::string_view id);
    static void PlayBackwards(GameObject& object, std::string_view id);
    static void Kill(GameObject& object, std::string_view id);
    // The tweens with this id on every active object (enabled tweens only).
    static void RestartAll(std::string_view id);
    static void CompleteAll(std::string_view id);
    static void PlayForwardAll(std::string_view id);
    static void PlayBackwardsAll(std::string_view id);
    static void KillAll(std::string_view id);

    /// Types `text` into the field over `duration` seconds of game time, one visible character after
    /// another, rich-text tags whole; the field starts empty. A new typing on the same field replaces the
    /// one under way.
    static void TypeText(TextField& field, std::string text, float duration);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    /// One frame's progress; the tween system calls it.
    void Advance();

  private:
    // For event lists: the tweens with an id on this tween's object.
    void RestartById(std::string tweenId) { Restart(*gameObject(), tweenId); }
    void CompleteById(std::string tweenId) { Complete(*gameObject(), tweenId); }
    void PlayForwardById(std::string tweenId) { PlayForward(*gameObject(), tweenId); }
    void PlayBackwardsById(std::string tweenId) { PlayBackwards(*gameObject(), tweenId); }
    void KillById(std::string tweenId) { Kill(*gameObject(), tweenId); }

    TweenTiming Timing() const { return {duration, delay, loops, loopType}; }
    GameObject* Target() const;
    /// Takes the start and end values when the tween first plays; false (after a warning naming the
    /// object and the tween) when the tween cannot run.
    bool Prepare();
    /// Writes the value for where the playback stands.
    void Apply();
    TweenValue Current(GameObject& object) const;
    void Write(GameObject& object, const TweenValue& value);

    TweenPlayback playback_;
    bool prepared_ = false;
    bool usable_ = false;
    TweenValue start_;
    TweenValue end_;
    std::string fullText_;
};

}  // namespace engine
