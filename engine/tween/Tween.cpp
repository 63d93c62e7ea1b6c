/*
 * Drives one tween component from its settings to its target. The kind is split into the property
 * it touches and the way it moves; Prepare checks the target once and stores the start and end
 * values, the playback keeps the time, and Apply turns the playback's position into a written
 * value. Restart, Complete, PlayForward and PlayBackwards all pass through Prepare first, so a
 * tween that cannot run never starts its clock and Advance finds it idle. The static calls pick
 * tweens by id and forward to these same methods.
 */
#include "engine/tween/Tween.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

// A kind is a pair of these two: Channel says which property is read and written, Motion how its
// value is computed. PunchScale, for instance, is Scale with Punch.
enum class Channel { Position, Rotation, Scale, Anchored, Alpha, Colour, Text };
enum class Motion { Blend, Punch, Shake };

// Punches and shakes share the channel of the plain tween, so Current and Write need no cases of
// their own for them.
Channel ChannelOf(TweenKind kind) {
    switch (kind) {
        case TweenKind::Move:
        case TweenKind::PunchPosition:
        case TweenKind::ShakePosition:
            return Channel::Position;
        case TweenKind::Rotate:
        case TweenKind::PunchRotation:
        case TweenKind::ShakeRotation:
            return Channel::Rotation;
        case TweenKind::Scale:
        case TweenKind::PunchScale:
        case TweenKind::ShakeScale:
            return Channel::Scale;
        case TweenKind::AnchorMove:
            return Channel::Anchored;
        case TweenKind::Fade:
            return Channel::Alpha;
        case TweenKind::Color:
            return Channel::Colour;
        case TweenKind::Text:
            return Channel::Text;
    }
    return Channel::Position;
}

Motion MotionOf(TweenKind kind) {
    if (kind == TweenKind::PunchPosition || kind == TweenKind::PunchRotation || kind == TweenKind::PunchScale)
        return Motion::Punch;
    if (kind == TweenKind::ShakePosition || kind == TweenKind::ShakeRotation || kind == TweenKind::ShakeScale)
        return Motion::Shake;
    return Motion::Blend;
}

// The components a channel's values have, and how a scene file writes them.
std::pair<int, const char*> Shape(Channel channel) {
    switch (channel) {
        case Channel::Anchored:
            return {2, "[x, y]"};
        case Channel::Alpha:
            return {1, "a number"};
        case Channel::Colour:
            return {3, "[r, g, b] or [r, g, b, a] or \"#RRGGBB\""};
        // Typing takes its input from `text`, not from `from` and `to`, so it has no components
        // and Prepare skips the shape check for it.
        case Channel::Text:
            return {0, ""};
        default:
            return {3, "[x, y, z]"};
    }
}

bool Fits(const TweenValue& value, Channel channel) {
    const int wanted = Shape(channel).first;
    // Alpha is optional in a colour, so three or four components pass; the other channels need
    // their exact count.
    return value.count == wanted || (channel == Channel::Colour && value.count == 4);
}

// A swing that dies away over the tween: `vibrato` half-waves, the backward ones scaled by elasticity.
float PunchAmount(float t, int vibrato, float elasticity) {
    // With vibrato 10 and elasticity 0.5, t = 0.05 is the first peak, 1 * 0.95 = 0.95, and t =
    // 0.15 the first backward one, -1 * 0.5 * 0.85 = -0.425. The factor (1 - t) brings the swing
    // to zero at the end.
    float swing = std::sin(kPi * static_cast<float>(vibrato) * t);
    if (swing < 0) swing *= elasticity;
    return swing * (1 - t);
}

// Looks the name up in the registry, so warnings use the spelling given in Register; "?" when the
// enumeration or the value is not registered.
std::string KindName(TweenKind kind) {
    const TypeInfo* type = Registry::Global().Find<TweenKind>();
    const std::string* name = type ? type->EnumName(static_cast<int64_t>(kind)) : nullptr;
    return name ? *name : "?";
}

// Matches the tweens that sit on the object, not those elsewhere that have it as their target.
template <class F>
void ForEachOn(GameObject& object, std::string_view id, F&& f) {
    for (Tween* tween : object.GetComponents<Tween>())
        if (tween->id == id) f(*tween);
}

// Walks a copy of the enabled list held as Refs: f may run onComplete lists that enable, disable
// or destroy tweens, which would upset a walk over the live list.
template <class F>
void ForEachAll(std::string_view id, F&& f) {
    for (const Ref<Tween>& tween : TweenSystem::Get().Enabled())
        if (tween && tween->id == id) f(*tween);
}

}  // namespace

GameObject* Tween::Target() const {
    // Generation 0 marks a reference that was never set. One that was set but no longer resolves
    // yields null instead of falling back to this object, so the tween does not start moving its
    // own object.
    if (target.Handle().generation == 0) return gameObject();
    return target.Get();
}

// The first call decides for good: later calls return the stored answer, so the warning appears
// once and start_ and end_ stay fixed, even if `from`, `to` or the target change afterwards.
bool Tween::Prepare() {
    if (prepared_) return usable_;
    prepared_ = true;
    GameObject* object = Target();
    if (!object) return false;
    const Channel channel = ChannelOf(kind);
    std::string problem;
    if (channel == Channel::Anchored && !object->GetComponent<UIRect>()) problem = "needs a UIRect";
    if (channel == Channel::Alpha && !object->GetComponent<UIGroup>() && !object->GetComponent<Graphic>())
        problem = "needs a UIGroup or a Graphic (Image, TextField)";
    if (channel == Channel::Colour && !object->GetComponent<Graphic>())
        problem = "needs a Graphic (Image, TextField)";
    if (channel == Channel::Text && !object->GetComponent<TextField>()) problem = "needs a TextField";
    // A missing component is reported ahead of a badly shaped value, and `from` is checked only
    // when it is given.
    if (channel != Channel::Text && problem.empty()) {
        if (!Fits(to, channel))
            problem = fmt::format("to must be {}", Shape(channel).second);
        else if (from.IsSet() && !Fits(from, channel))
            problem = fmt::format("from must be {}", Shape(channel).second);
    }
    if (!problem.empty()) {
        Log::Warningf("{}: Tween \"{}\" ({}) on \"{}\" {}; it does nothing", gameObject()->Path(), id,
                      KindName(kind), object->Path(), problem);
        return false;
    }
    if (channel == Channel::Text) {
        // The full text is copied because Apply overwrites the field with a prefix; reading it
        // back later would give only the part typed so far.
        fullText_ = text.empty() ? object->GetComponent<TextField>()->text : text;
    } else {
        // The start must be known before the end, which may build on it: from 5 with `to` 3, a
        // relative tween ends at 8, an absolute one at 3.
        start_ = from.IsSet() ? from : Current(*object);
        end_ = relative ? start_ + to : to;
    }
    usable_ = true;
    return true;
}

// Prepare calls this after its component checks, so the UI components fetched here exist.
TweenValue Tween::Current(GameObject& object) const {
    Transform* t = object.transform();
    switch (ChannelOf(kind)) {
        case Channel::Position:
            return TweenValue::Of(t->LocalPosition());
        case Channel::Rotation:
            return TweenValue::Of(t->LocalEulerAngles());
        case Channel::Scale:
            return TweenValue::Of(t->LocalScale());
        case Channel::Anchored:
            return TweenValue::Of(object.GetComponent<UIRect>()->AnchoredPosition());
        case Channel::Alpha: {
            if (const auto* group = object.GetComponent<UIGroup>()) return TweenValue::Of(group->alpha);
            return TweenValue::Of(object.GetComponent<Graphic>()->color.a);
        }
        case Channel::Colour:
            return TweenValue::Of(object.GetComponent<Graphic>()->color);
        case Channel::Text:
            break;
    }
    return {};
}

void Tween::Write(GameObject& object, const TweenValue& value) {
    Transform* t = object.transform();
    switch (ChannelOf(kind)) {
        case Channel::Position:
            t->SetLocalPosition(value.AsVector3());
            break;
        case Channel::Rotation:
            t->SetLocalEulerAngles(value.AsVector3());
            break;
        case Channel::Scale:
            t->SetLocalScale(value.AsVector3());
            break;
        case Channel::Anchored:
            object.GetComponent<UIRect>()->SetAnchoredPosition(value.AsVector2());
            break;
        // The group comes before the graphic, as in Current; another order could read one alpha
        // and write a different one.
        case Channel::Alpha: {
            if (auto* group = object.GetComponent<UIGroup>())
                group->alpha = value.AsFloat();
            else
                object.GetComponent<Graphic>()->color.a = value.AsFloat();
            break;
        }
        case Channel::Colour:
            object.GetComponent<Graphic>()->color = value.AsColor();
            break;
        case Channel::Text:
            break;
    }
}

void Tween::Apply() {
    GameObject* object = Target();
    if (!object || !usable_) return;
    const float eased = Evaluate(ease, playback_.Fraction(Timing()));
    if (ChannelOf(kind) == Channel::Text) {
        const size_t length = VisibleLength(fullText_);
        // Rounds down, so a character appears only when its share of the progress is complete: 10
        // visible characters at 0.55 show 5.
        const auto shown = static_cast<size_t>(std::floor(eased * static_cast<float>(length)));
        if (auto* field = object->GetComponent<TextField>()) field->text = TypedPrefix(fullText_, shown);
        return;
    }
    switch (MotionOf(kind)) {
        case Motion::Blend: {
            // Whole loops already played are added to the progress, so the value runs on past
            // end_: from 0 to 10, halfway through the third loop (Loop() is 2), k is 2.5 and the
            // value 25.
            const float k =
                loopType == LoopType::Incremental ? static_cast<float>(playback_.Loop()) + eased : eased;
            Write(*object, LerpUnclamped(start_, end_, k));
            break;
        }
        case Motion::Punch:
            // Offsets are added to the stored start, not to the target's present value, so they do
            // not pile up from frame to frame.
            Write(*object, start_ + TweenValue::Of(to.AsVector3() * PunchAmount(eased, vibrato, elasticity)));
            break;
        case Motion::Shake: {
            // A fresh random offset is drawn on each call, within a sphere that shrinks as eased
            // grows; from 1 on it is exactly zero, so the target rests on its start value.
            const Vector3 jitter =
                eased < 1 ? Random::Shared().InsideUnitSphere() * (1 - eased) : Vector3::Zero();
            Write(*object, start_ + TweenValue::Of(engine::Scale(to.AsVector3(), jitter)));
            break;
        }
    }
}

// Apply writes the start value at once, even while a delay is still to run, so the target jumps
// back before the wait and not after it.
void Tween::Restart() {
    if (!Prepare()) return;
    playback_.Restart(Timing());
    Apply();
}

void Tween::Complete() {
    if (!Prepare()) return;
    // Must be read before the playback completes, since completing sets the flag; otherwise
    // onComplete would never run from here.
    const bool wasAtEnd = playback_.AtEnd();
    playback_.Complete(Timing());
    Apply();
    if (!wasAtEnd) onComplete.Invoke();
}

// Only sets the direction and the clock going; the target first changes at the next Advance.
// PlayBackwards works the same way.
void Tween::PlayForward() {
    if (Prepare()) playback_.PlayForward();
}

void Tween::PlayBackwards() {
    if (Prepare()) playback_.PlayBackwards();
}

// Writes nothing and does not run onComplete; the position is kept, so PlayForward or
// PlayBackwards can carry on from it.
void Tween::Kill() {
    playback_.Stop();
}

void Tween::Advance() {
    const float seconds = ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    const TweenPlayback::Outcome outcome = playback_.Advance(seconds, Timing());
    // While stopped or delayed the tween leaves its target alone, so other code can move it then.
    if (outcome == TweenPlayback::Outcome::Idle || outcome == TweenPlayback::Outcome::Waiting) return;
    Apply();
    // Runs last, so handlers see the end value in place and may restart this tween. Reaching the
    // start while playing backwards runs no event.
    if (outcome == TweenPlayback::Outcome::ReachedEnd) onComplete.Invoke();
}

void Tween::Start() {
    if (autoPlay) Restart();
}

void Tween::OnEnable() {
    TweenSystem::Get().Add(this);
}

// The playback is left as it stands: a playing tween pauses while disabled and goes on once
// enabled again.
void Tween::OnDisable() {
    TweenSystem::Get().Remove(this);
}

void Tween::Restart(GameObject& object, std::string_view id) {
    ForEachOn(object, id, [](Tween& t) { t.Restart(); });
}
void Tween::Complete(GameObject& object, std::string_view id) {
    ForEachOn(object, id, [](Tween& t) { t.Complete(); });
}
void Tween::PlayForward(GameObject& object, std::string_view id) {
    ForEachOn(object, id, [](Tween& t) { t.PlayForward(); });
}
void Tween::PlayBackwards(GameObject& object, std::string_view id) {
    ForEachOn(object, id, [](Tween& t) { t.PlayBackwards(); });
}
void Tween::Kill(GameObject& object, std::string_view id) {
    ForEachOn(object, id, [](Tween& t) { t.Kill(); });
}
void Tween::RestartAll(std::string_view id) {
    ForEachAll(id, [](Tween& t) { t.Restart(); });
}
void Tween::CompleteAll(std::string_view id) {
    ForEachAll(id, [](Tween& t) { t.Complete(); });
}
void Tween::PlayForwardAll(std::string_view id) {
    ForEachAll(id, [](Tween& t) { t.PlayForward(); });
}
void Tween::PlayBackwardsAll(std::string_view id) {
    ForEachAll(id, [](Tween& t) { t.PlayBackwards(); });
}
void Tween::KillAll(std::string_view id) {
    ForEachAll(id, [](Tween& t) { t.Kill(); });
}

// Needs no Tween component: the system keeps such typings in a list of their own, so the calls by
// id do not reach them.
void Tween::TypeText(TextField& field, std::string text, float duration) {
    TweenSystem::Get().TypeText(field, std::move(text), duration);
}

void Tween::Register(Registry& r) {
    r.Enum<TweenKind>("TweenKind")
        .Value("Move", TweenKind::Move)
        .Value("AnchorMove", TweenKind::AnchorMove)
        .Value("Rotate", TweenKind::Rotate)
        .Value("Scale", TweenKind::Scale)
        .Value("PunchPosition", TweenKind::PunchPosition)
        .Value("PunchRotation", TweenKind::PunchRotation)
        .Value("PunchScale", TweenKind::PunchScale)
        .Value("ShakePosition", TweenKind::ShakePosition)
        .Value("ShakeRotation", TweenKind::ShakeRotation)
        .Value("ShakeScale", TweenKind::ShakeScale)
        .Value("Fade", TweenKind::Fade)
        .Value("Color", TweenKind::Color)
        .Value("Text", TweenKind::Text);
    // The ById operations act on the object that holds this tween, even when its `target` is
    // another object.
    r.Component<Tween>("Tween")
        .Field("id", &Tween::id)
        .Field("kind", &Tween::kind)
        .Field("target", &Tween::target)
        .Field("from", &Tween::from)
        .Field("to", &Tween::to)
        .Field("relative", &Tween::relative)
        .Field("duration", &Tween::duration)
        .Field("delay", &Tween::delay)
        .Field("ease", &Tween::ease)
        .Field("loops", &Tween::loops)
        .Field("loopType", &Tween::loopType)
        .Field("autoPlay", &Tween::autoPlay)
        .Field("ignoreTimeScale", &Tween::ignoreTimeScale)
        .Field("vibrato", &Tween::vibrato)
        .Field("elasticity", &Tween::elasticity)
        .Field("text", &Tween::text)
        .Field("onComplete", &Tween::onComplete)
        .Property<bool>(
            "playing", [](const Tween& t) { return t.IsPlaying(); }, nullptr, kRuntime)
        .Op("Restart", &Tween::Restart)
        .Op("Complete", &Tween::Complete)
        .Op("PlayForward", &Tween::PlayForward)
        .Op("PlayBackwards", &Tween::PlayBackwards)
        .Op("Kill", &Tween::Kill)
        .Op("RestartById", &Tween::RestartById)
        .Op("CompleteById", &Tween::CompleteById)
        .Op("PlayForwardById", &Tween::PlayForwardById)
        .Op("PlayBackwardsById", &Tween::PlayBackwardsById)
        .Op("KillById", &Tween::KillById);
}

}  // namespace engine
