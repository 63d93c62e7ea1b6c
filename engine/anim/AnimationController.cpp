/*
 * Plays the state machine of a controller asset on one object: Advance moves state time, fires
 * events, takes transitions, poses the bones and applies root motion. The state being played and
 * the one being faded to are held as indices into the bound asset, and the parameter values and
 * behaviour copies run parallel to that asset's lists, so EnsureBound must run before they are
 * used. Play and the cross-fades only leave a request, which the next Advance carries out. Events
 * and behaviours call out to other code that may switch the controller off, so the update checks
 * that it is still running after such calls.
 */
#include "engine/anim/AnimationController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationControllerAsset.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/RootMotionReceiver.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"

namespace engine {
namespace {

/// A looping state that passes its start more often than this in one update fires the events of the last
/// passes only.
constexpr int64_t kMaxPassesPerUpdate = 64;

/// Calls f(pass) for each pass of the state that the playing span touches, in order.
template <class F>
void ForEachPass(double from, double to, bool loop, F&& f) {
    // Time that runs backwards touches no pass, so it fires no events and reaches no per-pass exit
    // time.
    if (to < from) return;
    if (!loop) {
        f(0);
        return;
    }
    const auto last = static_cast<int64_t>(std::floor(to));
    // A span from 0.9 to 2.1 gives passes 0, 1 and 2; one from 0 to 100.5 is cut to passes 36 to
    // 100.
    const int64_t first = std::max(static_cast<int64_t>(std::floor(from)), last - kMaxPassesPerUpdate);
    for (int64_t pass = first; pass <= last; ++pass) f(pass);
}

// 1D: linear between the two motions around the value, held at the ends. 2D: inverse squared distance,
// exact on a motion's own position.
void BlendWeights(const AnimationState& state, float x, float y, std::vector<float>& weights) {
    // There must be at least one motion, since the ends are read unchecked; both users of the
    // weights deal with states without motions first.
    const std::vector<BlendMotion>& motions = state.motions;
    weights.assign(motions.size(), 0.0f);
    if (state.blendParameterY.empty()) {
        // The 1D case relies on thresholds in ascending order.
        if (x <= motions.front().threshold)
            weights.front() = 1;
        else if (x >= motions.back().threshold)
            weights.back() = 1;
        else
            for (size_t i = 0; i + 1 < motions.size(); ++i) {
                const float a = motions[i].threshold;
                const float b = motions[i + 1].threshold;
                if (x < a || x > b) continue;
                // With thresholds 0 and 2, a value of 0.5 gives t = 0.25 and weights 0.75 and
                // 0.25. Two equal thresholds give t = 0 instead of a division by zero.
                const float t = b > a ? (x - a) / (b - a) : 0;
                weights[i] = 1 - t;
                weights[i + 1] = t;
                break;
            }
        return;
    }
    float total = 0;
    for (size_t i = 0; i < motions.size(); ++i) {
        const float dx = x - motions[i].position.x;
        const float dy = y - motions[i].position.y;
        const float d2 = dx * dx + dy * dy;
        // On a motion's own position the inverse distance would be infinite. The weights already
        // filled in for earlier motions are cleared, so that this one stands alone.
        if (d2 < 1e-12f) {
            std::fill(weights.begin(), weights.end(), 0.0f);
            weights[i] = 1;
            return;
        }
        // Motions at distances 1 and 2 get 1 and 0.25, which the division by their total of 1.25
        // turns into 0.8 and 0.2.
        weights[i] = 1 / d2;
        total += weights[i];
    }
    for (float& w : weights) w /= total;
}

/// Where in its clip a state is: the time within the pass for a loop, held at the ends otherwise.
double PassTime(const AnimationState& state, double normalized) {
    // A loop at 2.25 is at 0.25, and one played backwards to -0.25 is at 0.75. A loop at exactly 1
    // is back at its start.
    return state.loop ? normalized - std::floor(normalized) : std::clamp(normalized, 0.0, 1.0);
}

}  // namespace

// Both are defined where StateBehaviour is a complete type, which destroying the unique_ptrs to
// the behaviour copies requires.
AnimationController::AnimationController() = default;
AnimationController::~AnimationController() = default;

void AnimationController::Register(Registry& r) {
    r.Component<AnimationController>("AnimationController")
        .Field("controller", &AnimationController::controller)
        .Field("applyRootMotion", &AnimationController::applyRootMotion)
        .Field("speed", &AnimationController::speed)
        .Field("bones", &AnimationController::bones)
        .Property<std::string>(
            "currentState", [](const AnimationController& c) { return std::string(c.CurrentState().name); },
            nullptr, kRuntime)
        .Property<float>(
            "normalizedTime", [](const AnimationController& c) { return c.CurrentState().normalizedTime; },
            nullptr, kRuntime)
        .Property<std::string>(
            "nextState", [](const AnimationController& c) { return std::string(c.NextState().name); },
            nullptr, kRuntime)
        .Op("Play", &AnimationController::Play)
        .Op("SetTrigger", &AnimationController::SetTrigger)
        .Op("ResetTrigger", &AnimationController::ResetTrigger);
}

// --- Binding -------------------------------------------------------------------------------------------

// The asset may be swapped at run time (a cut-scene hands a model another controller): the old states are
// left, and the new asset starts from its default state with its parameters' defaults. While state
// behaviours run (those leaving the old states included) the swap waits, so they always see the asset
// whose copies they are.
bool AnimationController::EnsureBound() {
    AnimationControllerAsset* asset = controller.Get();
    // The answer tells whether any asset is bound, which during a delayed swap is still the old
    // one.
    if (asset == bound_ || behavioursRunning_ > 0) return bound_ != nullptr;
    // The old states are left while the old asset and its behaviour copies are still in place, as
    // their indices mean nothing in the new one.
    if (entered_) {
        Exit(current_);
        Exit(next_);
    }
    bound_ = asset;
    parameters_.clear();
    behaviours_.clear();
    if (asset) {
        // One value per parameter in the asset's order, so that an index found in the asset also
        // serves here. The last member is the damping velocity.
        for (const AnimationParameter& p : asset->parameters)
            parameters_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool, 0});
        for (const AnimationState& s : asset->states) {
            std::vector<std::unique_ptr<StateBehaviour>> copies;
            for (const auto& behaviour : s.behaviours)
                if (auto copy = behaviour->Clone()) copies.push_back(std::move(copy));
            // Pushed even when empty, because the list is indexed by state.
            behaviours_.push_back(std::move(copies));
        }
    }
    Restart();
    return bound_ != nullptr;
}

// Back to the default state at its start; the parameters keep their values.
void AnimationController::Restart() {
    // An index of -1 stands for no state; the queries then return an empty info and Advance does
    // nothing.
    current_ = Playing{bound_ && !bound_->states.empty() ? bound_->DefaultStateIndex() : -1};
    next_ = Playing{};
    // A pending request holds a state index of the asset it was made for, so it must not outlive a
    // swap.
    request_.reset();
    fadeElapsed_ = fadeDuration_ = 0;
    deltaPosition_ = Vector3::Zero();
    deltaRotation_ = Quaternion::Identity();
    // Nothing is left here: callers that had states running have already called Exit on them.
    if (entered_) Enter(current_);
}

// The bones are found at once, so that their rest pose is the one they have before any clip moved them.
void AnimationController::OnEnable() {
    // The binding restarts too, but without entering a state, since entered_ is still false.
    // Setting the flag before the second Restart makes the default state's OnStateEnter run once.
    if (EnsureBound() && !bound_->PoseTargets().empty()) BindPose();
    entered_ = true;
    Restart();
    AnimationSystem::Get().Add(this);
}

void AnimationController::OnDisable() {
    AnimationSystem::Get().Remove(this);
    // Keeps OnStateExit from running again when the states have already been left.
    if (!entered_) return;
    Exit(current_);
    Exit(next_);
    // Cleared last, so the controller still counts as entered while the exit callbacks run.
    entered_ = false;
}

void AnimationController::WarnOnce(const std::string& message) {
    // The text itself is the key: the same problem with another name or state is logged
    // separately, while one that recurs each frame is logged once.
    if (!warned_.insert(message).second) return;
    const std::string where = gameObject() ? gameObject()->Path() : Name();
    const AnimationControllerAsset* asset = controller.Get();
    Log::Warningf("AnimationController on {} ({}): {}", where,
                  asset ? asset->AssetPath() : "no controller asset", message);
}

// --- Parameters ----------------------------------------------------------------------------------------

AnimationController::ParameterValue* AnimationController::Parameter(const std::string& name,
                                                                    AnimationParameterType type) {
    if (!EnsureBound()) {
        WarnOnce(fmt::format("no controller asset to hold the parameter \"{}\"", name));
        return nullptr;
    }
    const int index = bound_->FindParameter(name);
    if (index < 0) {
        WarnOnce(fmt::format("no parameter \"{}\"", name));
        return nullptr;
    }
    const AnimationParameterType actual = bound_->parameters[index].type;
    if (actual != type) {
        WarnOnce(fmt::format("the parameter \"{}\" is of type {}, not {}", name,
                             AnimationParameterTypeName(actual), AnimationParameterTypeName(type)));
        return nullptr;
    }
    return &parameters_[index];
}

float AnimationController::GetFloat(const std::string& name) {
    const ParameterValue* p = Parameter(name, AnimationParameterType::Float);
    return p ? p->number : 0;
}

int AnimationController::GetInteger(const std::string& name) {
    const ParameterValue* p = Parameter(name, AnimationParameterType::Int);
    return p ? p->integer : 0;
}

bool AnimationController::GetBool(const std::string& name) {
    const ParameterValue* p = Parameter(name, AnimationParameterType::Bool);
    return p && p->flag;
}

void AnimationController::SetFloat(const std::string& name, float value) {
    if (ParameterValue* p = Parameter(name, AnimationParameterType::Float)) {
        p->number = value;
        // Drops the speed left from damped calls, so that the next one starts from rest.
        p->dampVelocity = 0;
    }
}

void AnimationController::SetFloat(const std::string& name, float value, float dampTime, float deltaTime) {
    ParameterValue* p = Parameter(name, AnimationParameterType::Float);
    if (!p) return;
    if (dampTime <= 0) {
        p->number = value;
        p->dampVelocity = 0;
        return;
    }
    // The velocity is kept with the parameter from call to call. The value moves only when this is
    // called, so a caller repeats it each frame until the target is reached.
    p->number = SmoothDamp(p->number, value, p->dampVelocity, dampTime,
                           std::numeric_limits<float>::infinity(), deltaTime);
}

void AnimationController::SetInteger(const std::string& name, int value) {
    if (ParameterValue* p = Parameter(name, AnimationParameterType::Int)) p->integer = value;
}

void AnimationController::SetBool(const std::string& name, bool value) {
    if (ParameterValue* p = Parameter(name, AnimationParameterType::Bool)) p->flag = value;
}

void AnimationController::SetTrigger(const std::string& name) {
    // A trigger shares the flag with booleans but stays set only until a transition that tests it
    // is taken, or until ResetTrigger.
    if (ParameterValue* p = Parameter(name, AnimationParameterType::Trigger)) p->flag = true;
}

void AnimationController::ResetTrigger(const std::string& name) {
    if (ParameterValue* p = Parameter(name, AnimationParameterType::Trigger)) p->flag = false;
}

bool AnimationController::HasParameter(const std::string& name) {
    // Asks without a warning, unlike the getters and setters.
    return EnsureBound() && bound_->FindParameter(name) >= 0;
}

// --- State queries and requests ------------------------------------------------------------------------

float AnimationController::StateSpeed(const AnimationState& state) const {
    // A negative index means that no parameter scales the speed. A state speed of 1.5 with the
    // parameter at 2 plays at 3; a negative product plays backwards.
    const float factor =
        state.speedParameterIndex >= 0 ? parameters_[state.speedParameterIndex].number : 1.0f;
    return state.speed * factor;
}

AnimationStateInfo AnimationController::Info(const Playing& playing) const {
    if (!bound_ || playing.state < 0) return {};
    const AnimationState& s = bound_->states[playing.state];
    // The time is not wrapped: a loop halfway through its third pass reports 2.5.
    return {s.name, static_cast<float>(playing.time), s.length, StateSpeed(s), s.loop};
}

AnimationStateInfo AnimationController::CurrentState() const {
    return Info(current_);
}
AnimationStateInfo AnimationController::NextState() const {
    return Info(next_);
}
bool AnimationController::IsInTransition() const {
    return next_.state >= 0;
}

bool AnimationController::HasState(const std::string& state) {
    return EnsureBound() && bound_->FindState(state) >= 0;
}

int AnimationController::StateIndex(const std::string& state) {
    if (!EnsureBound()) {
        WarnOnce(fmt::format("no controller asset to play the state \"{}\"", state));
        return -1;
    }
    const int index = bound_->FindState(state);
    if (index < 0) WarnOnce(fmt::format("no state \"{}\"", state));
    return index;
}

void AnimationController::Request(const std::string& state, float duration, bool normalized) {
    const int index = StateIndex(state);
    // A later request replaces one still waiting, while an unknown state name leaves the waiting
    // one in place.
    if (index >= 0) request_ = PendingRequest{index, duration, normalized};
}

void AnimationController::Play(const std::string& state) {
    Request(state, 0, false);
}

void AnimationController::CrossFade(const std::string& state, float normalizedDuration) {
    // The duration is a fraction of the length of the state playing when the request is applied,
    // not when it is made.
    Request(state, normalizedDuration, true);
}

void AnimationController::CrossFadeInFixedTime(const std::string& state, float seconds) {
    Request(state, seconds, false);
}

void AnimationController::ApplyRequest() {
    if (!request_) return;
    const PendingRequest r = *request_;
    // Cleared before the state starts, because the enter and exit callbacks may make a new
    // request; that one then waits for the next update.
    request_.reset();
    const float length = current_.state >= 0 ? bound_->states[current_.state].length : 0;
    // A normalised 0.25 on a state of 2 s becomes a fade of 0.5 s.
    StartState(r.state, 0, r.normalized ? r.duration * length : r.duration);
}

// A fade of no length switches at once; a fade that interrupts another fades from the state the other
// was fading to.
void AnimationController::StartState(int state, float offset, float seconds) {
    if (seconds <= 0) {
        Exit(current_);
        Exit(next_);
        // Set before Enter, so that behaviours asking for the current state see the new one.
        current_ = Playing{state, offset};
        next_ = Playing{};
        Enter(current_);
        return;
    }
    if (IsInTransition()) {
        // Already fading there: the running fade and the state's time go on undisturbed.
        if (state == next_.state) return;
        // The state that was fading out drops away at once, and the one that was fading in carries
        // on as current from the time it had reached.
        Exit(current_);
        current_ = next_;
    }
    next_ = Playing{state, offset};
    fadeElapsed_ = 0;
    // Above zero here, which is what lets FadeWeight divide by it.
    fadeDuration_ = seconds;
    Enter(next_);
}

void AnimationController::FinishFade() {
    // The incoming state was entered when the fade began, so only the outgoing one gets a
    // callback.
    Exit(current_);
    current_ = next_;
    next_ = Playing{};
}

float AnimationController::FadeWeight() const {
    if (!IsInTransition()) return 0;
    // The share of the incoming state: 0.1 s into a fade of 0.4 s gives 0.25, leaving 0.75 to the
    // current one.
    return static_cast<float>(std::clamp(fadeElapsed_ / fadeDuration_, 0.0, 1.0));
}

// --- The update ----------------------------------------------------------------------------------------

// Order: the pending request, then time (with each state's events as it advances), the end of a finished
// fade, transitions (none start while a fade runs), state updates, the pose, and last the root motion.
void AnimationController::Advance(float deltaTime) {
    if (!EnsureBound() || current_.state < 0) return;
    ApplyRequest();
    // The controller's speed scales fades along with the states; root motion below still receives
    // the unscaled deltaTime for its velocity.
    const float step = deltaTime * speed;
    // Moved on before the weight is taken, so the motion of this step is mixed by the fade's
    // position at the end of the step.
    if (IsInTransition()) fadeElapsed_ += step;
    const float w = FadeWeight();
    RootStep motion = AdvanceState(current_, step);
    motion.move *= 1 - w;
    motion.turn *= 1 - w;
    if (!StillRunning()) return;
    // Asked again, since an event of the current state may have led to a restart.
    if (IsInTransition()) {
        const RootStep faded = AdvanceState(next_, step);
        motion.move += faded.move * w;
        motion.turn += faded.turn * w;
        if (!StillRunning()) return;
        // Comes after both states have moved, so the incoming state's last faded step is counted
        // before it becomes current.
        if (fadeElapsed_ >= fadeDuration_) FinishFade();
    }
    // Also runs in the update that ended a fade, then on the state that has just become current.
    if (!IsInTransition()) EvaluateTransitions();
    ForBehaviours(current_, "OnStateUpdate",
                  [this](StateBehaviour& b, const AnimationStateInfo& i) { b.OnStateUpdate(*this, i); });
    ForBehaviours(next_, "OnStateUpdate",
                  [this](StateBehaviour& b, const AnimationStateInfo& i) { b.OnStateUpdate(*this, i); });
    if (!StillRunning()) return;
    Pose();
    ApplyRootMotion(motion, deltaTime);
}

// Callbacks may switch this controller off or take its object out of play; the update stops there.
bool AnimationController::StillRunning() const {
    // entered_ covers callbacks that led to OnDisable; the second test covers an object or
    // component that is no longer active.
    return entered_ && IsActiveAndEnabled();
}

AnimationController::RootStep AnimationController::AdvanceState(Playing& playing, float step) {
    const AnimationState& s = bound_->states[playing.state];
    const double before = playing.time;
    // State time counts lengths, not seconds: a step of 0.1 s at speed 2 in a state of 0.5 s adds
    // 0.4.
    double after = before + static_cast<double>(step) * StateSpeed(s) / s.length;
    // Only the start is held. Past its end the time goes on growing, so exit times above 1 can
    // still be reached.
    if (!s.loop) after = std::max(after, 0.0);
    // The span from the old time to the new one is kept for events, exit times and clip root
    // motion.
    playing.from = before;
    playing.time = after;
    // Only the first advance after a start includes its own starting point; later ones begin where
    // the previous span ended.
    playing.includeFrom = playing.fresh;
    playing.fresh = false;
    // A state that does not loop holds its last pose after its end: no more motion.
    const double inMotion =
        s.loop ? after - before : std::clamp(after, 0.0, 1.0) - std::clamp(before, 0.0, 1.0);
    // From 0.9 to 1.2 in a state of 2 s that does not loop only 0.1 is motion, which makes 0.2 s.
    // Worked out before the events fire, so parameters changed by a receiver do not alter this
    // step's blend.
    const RootStep motion = StateMotion(s, playing, static_cast<float>(inMotion * s.length));
    FireEvents(s, playing);
    return motion;
}

const std::vector<float>& AnimationController::MotionWeights(const AnimationState& s) const {
    const float x = s.blendIndex >= 0 ? parameters_[s.blendIndex].number : 0;
    const float y = s.blendIndexY >= 0 ? parameters_[s.blendIndexY].number : 0;
    // Fills one shared buffer, so the returned reference holds good only until the next call.
    BlendWeights(s, x, y, weights_);
    return weights_;
}

// Clip root motion is the clips' root displacement over the span just played; turning stays the
// state's own.
AnimationController::RootStep AnimationController::StateMotion(const AnimationState& s, const Playing& p,
                                                               float seconds) const {
    const bool fromClip = s.rootMotion == RootMotionSource::Clip;
    auto clipMove = [&](int clip) {
        // Given the span itself and not the seconds, because RootDisplacement does its own
        // wrapping and clamping. A state or motion without a clip does not move.
        return clip >= 0 ? bound_->Clip(clip).clip->RootDisplacement(p.from, p.time, s.loop)
                         : Vector3::Zero();
    };
    if (s.motions.empty())
        return {fromClip ? clipMove(s.clipIndex) : s.velocity * seconds, s.turnRate * seconds};
    const std::vector<float>& weights = MotionWeights(s);
    RootStep motion;
    for (size_t i = 0; i < weights.size(); ++i) {
        const BlendMotion& m = s.motions[i];
        // Motions at 2 and 4 m/s weighted 0.75 and 0.25 cover 0.15 + 0.1 = 0.25 m in 0.1 s.
        motion.move += (fromClip ? clipMove(m.clipIndex) : m.velocity * seconds) * weights[i];
        motion.turn += m.turnRate * weights[i] * seconds;
    }
    return motion;
}

// An event fires once per pass, when the span of the advance reaches its time; the first advance of a
// state includes its start, so events at 0 fire too, and at a loop's wrap both an event at 1 (of the
// pass ending) and one at 0 (of the pass beginning) fire.
void AnimationController::FireEvents(const AnimationState& s, const Playing& playing) {
    if (s.events.empty()) return;
    ForEachPass(playing.from, playing.time, s.loop, [&](int64_t pass) {
        for (const AnimationEvent& e : s.events) {
            // Events are placed on the state's unwrapped time: in a span from 0.9 to 1.2, one at
            // 0.95 is met in pass 0 and one at 0.1 in pass 1, at 1.1.
            const double at = static_cast<double>(pass) + e.time;
            // The start is normally left out, because an event exactly there fired at the end of
            // the span before.
            const bool reached = playing.includeFrom ? at >= playing.from : at > playing.from;
            // Asked for each event, so a receiver that switches the controller off silences the
            // events after it.
            if (reached && at <= playing.time && StillRunning()) Fire(e, s);
        }
    });
}

// Calls the operation the event names on each enabled component of the object that has it, not
// just on the first.
void AnimationController::Fire(const AnimationEvent& e, const AnimationState& s) {
    const auto& components = gameObject()->Components();
    bool received = false;
    // By index: a receiver may add components.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        const TypeInfo* type = c->Type();
        // Skipped components do not count as receivers, so an event whose only receiver is
        // disabled ends in the warning below.
        if (!type || !c->IsEnabled()) continue;
        const auto [declaring, found] = type->FindOperation(e.call);
        const OperationInfo* op = found;
        if (!op) continue;
        received = true;
        CallArg arg;
        // The operation's own signature decides which of the event's arguments is passed on; a
        // boolean is true for a nonzero integer.
        switch (op->arg) {
            case ArgKind::None:
                break;
            case ArgKind::Bool:
                arg.value = Value::Bool(e.intArg != 0);
                break;
            case ArgKind::Int:
                arg.value = Value::Int(e.intArg);
                break;
            case ArgKind::Float:
                arg.value = Value::Float(e.floatArg);
                break;
            case ArgKind::String:
                arg.value = Value::String(e.stringArg);
                break;
            case ArgKind::Object:
            case ArgKind::Component:
            case ArgKind::Asset:
                arg.object = e.objectArg.Handle();
                break;
        }
        // The operation may be declared by a base type, and invoke needs the pointer as that type
        // sees it.
        void* self = declaring->FromObject(c);
        World::Current().GetLifecycle().Guard(c, e.call.c_str(), [&] { op->invoke(self, arg); });
    }
    if (!received)
        WarnOnce(fmt::format("the event \"{}\" of the state \"{}\" has no receiver", e.call, s.name));
}

// Transitions from any state come first, then the current state's own, each list in order; the first
// that passes is taken.
void AnimationController::EvaluateTransitions() {
    // Without canTransitionToSelf, a condition that stays true would restart the state it leads to
    // again and again.
    for (const AnimationTransition& t : bound_->anyStateTransitions)
        if ((t.target != current_.state || t.canTransitionToSelf) && Passes(t)) return Take(t);
    for (const AnimationTransition& t : bound_->states[current_.state].transitions)
        if (Passes(t)) return Take(t);
}

// An exit time below 1 on a looping state is reached once per pass; otherwise a looping state reaches it
// once, and a state that does not loop stays past it.
bool AnimationController::Passes(const AnimationTransition& t) const {
    if (!t.usable) return false;
    if (t.hasExitTime) {
        const AnimationState& s = bound_->states[current_.state];
        const Playing& p = current_;
        // The same rule as for events: the start of the span belongs to the span before, except on
        // a state's first advance.
        auto inSpan = [&p](double at) {
            return (p.includeFrom ? at >= p.from : at > p.from) && at <= p.time;
        };
        // In a loop with an exit time of 0.75, a span from 1.7 to 1.8 reaches it at 1.75. An exit
        // time of 2.5 is measured from the state's start and is met during the third pass.
        bool reached = false;
        if (!s.loop)
            reached = p.time >= t.exitTime;
        else if (t.exitTime >= 1)
            reached = inSpan(t.exitTime);
        else
            ForEachPass(p.from, p.time, true, [&](int64_t pass) {
                reached = reached || inSpan(static_cast<double>(pass) + t.exitTime);
            });
        if (!reached) return false;
    }
    // Without conditions this holds, so the exit time alone decides; with neither, the transition
    // is taken at the first chance.
    return std::all_of(t.conditions.begin(), t.conditions.end(),
                       [this](const AnimationCondition& c) { return ConditionHolds(c); });
}

bool AnimationController::ConditionHolds(const AnimationCondition& c) const {
    const ParameterValue& p = parameters_[c.parameterIndex];
    const bool isInt = bound_->parameters[c.parameterIndex].type == AnimationParameterType::Int;
    // Greater and Less compare integers as floats, so a threshold of 2.5 separates 2 from 3.
    const float number = isInt ? static_cast<float>(p.integer) : p.number;
    switch (c.mode) {
        case AnimationConditionMode::If:
            return p.flag;
        case AnimationConditionMode::IfNot:
            return !p.flag;
        case AnimationConditionMode::Greater:
            return number > c.threshold;
        case AnimationConditionMode::Less:
            return number < c.threshold;
        case AnimationConditionMode::Equals:
            // The threshold is cut to a whole number first: 2.9 compares as 2.
            return p.integer == static_cast<int>(c.threshold);
        case AnimationConditionMode::NotEqual:
            return p.integer != static_cast<int>(c.threshold);
    }
    return false;
}

void AnimationController::Take(const AnimationTransition& t) {
    // Triggers are used up only by the transition that is taken; a transition that fails leaves
    // them set. They are cleared before the new state is entered, so an OnStateEnter can set them
    // afresh.
    for (const AnimationCondition& c : t.conditions)
        if (bound_->parameters[c.parameterIndex].type == AnimationParameterType::Trigger)
            parameters_[c.parameterIndex].flag = false;
    // A relative duration is measured against the state being left.
    const float length = bound_->states[current_.state].length;
    StartState(t.target, t.offset, t.fixedDuration ? t.duration : t.duration * length);
}

// A root-motion receiver on the object takes over even while disabled (only enabled ones are called),
// so switching a motor off never hands its character to the controller.
void AnimationController::ApplyRootMotion(const RootStep& step, float deltaTime) {
    Transform* t = transform();
    // The step is in the character's own frame and is turned by the rotation it has before this
    // step's turn. The deltas are stored before receivers run, so that OnAnimatorMove can read
    // them.
    deltaPosition_ = t->Rotation() * step.move;
    deltaRotation_ = Quaternion::AngleAxis(step.turn, Vector3::Up());
    lastDelta_ = deltaTime;
    bool handled = false;
    const auto& components = gameObject()->Components();
    // By index, since a receiver may add components while the loop runs.
    for (size_t i = 0; i < components.size(); ++i) {
        auto* receiver = dynamic_cast<RootMotionReceiver*>(components[i].get());
        if (!receiver) continue;
        handled = true;
        auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
        if (behaviour && behaviour->IsEnabled())
            World::Current().GetLifecycle().Guard(behaviour, "OnAnimatorMove",
                                                  [&] { receiver->OnAnimatorMove(); });
    }
    if (!handled && applyRootMotion) {
        t->SetPositionAndRotation(t->Position() + deltaPosition_, t->Rotation() * deltaRotation_);
    }
    // A receiver may have switched the controller off.
    if (!StillRunning()) return;
    ForBehaviours(current_, "OnStateMove",
                  [this](StateBehaviour& b, const AnimationStateInfo& i) { b.OnStateMove(*this, i); });
    ForBehaviours(next_, "OnStateMove",
                  [this](StateBehaviour& b, const AnimationStateInfo& i) { b.OnStateMove(*this, i); });
}

Vector3 AnimationController::Velocity() const {
    // Zero when the last update took no time, and after a restart until the next update.
    return lastDelta_ > 0 ? deltaPosition_ / lastDelta_ : Vector3::Zero();
}

bool AnimationController::HasRootMotion() const {
    auto moves = [this](const Playing& p) {
        if (!bound_ || p.state < 0) return false;
        const AnimationState& s = bound_->states[p.state];
        auto motionMoves = [&](Vector3 velocity, float turnRate, int clip) {
            // Turning counts whatever the source, since it is never taken from the clip.
            if (turnRate != 0) return true;
            if (s.rootMotion == RootMotionSource::Velocity) return velocity != Vector3::Zero();
            // A root channel with keys is enough, even if they all hold the same position.
            return clip >= 0 && !bound_->Clip(clip).clip->rootPosition.Empty();
        };
        if (motionMoves(s.velocity, s.turnRate, s.clipIndex)) return true;
        // Blend motions count whatever their present weight, so the answer does not change as the
        // blend parameters move.
        return std::any_of(s.motions.begin(), s.motions.end(), [&](const BlendMotion& m) {
            return motionMoves(m.velocity, m.turnRate, m.clipIndex);
        });
    };
    return moves(current_) || moves(next_);
}

// --- State behaviours ----------------------------------------------------------------------------------

template <class F>
void AnimationController::ForBehaviours(const Playing& playing, const char* callback, F&& f) {
    if (playing.state < 0 || static_cast<size_t>(playing.state) >= behaviours_.size()) return;
    // Taken once, so a state's behaviours are all told the same time, even if one of them changes
    // a parameter.
    const AnimationStateInfo info = Info(playing);
    // A count and not a flag, because callbacks can nest: one that disables the controller brings
    // on the exit callbacks. While it is above zero EnsureBound leaves behaviours_ alone, which
    // keeps the loop below valid.
    ++behavioursRunning_;
    for (const auto& behaviour : behaviours_[playing.state])
        World::Current().GetLifecycle().Guard(this, callback, [&] { f(*behaviour, info); });
    --behavioursRunning_;
}

void AnimationController::Enter(const Playing& playing) {
    ForBehaviours(playing, "OnStateEnter",
                  [this](StateBehaviour& b, const AnimationStateInfo& i) { b.OnStateEnter(*this, i); });
}

void AnimationController::Exit(const Playing& playing) {
    ForBehaviours(playing, "OnStateExit",
                  [this](StateBehaviour& b, const AnimationStateInfo& i) { b.OnStateExit(*this, i); });
}

// --- Bones ---------------------------------------------------------------------------------------------

namespace {

// Searches depth first: a child, then everything below it, then the next child. The first match
// wins, and the root itself is not considered.
Transform* FindBelow(Transform* root, std::string_view name) {
    for (Transform* child : root->Children()) {
        if (child->gameObject()->Name() == name) return child;
        if (Transform* found = FindBelow(child, name)) return found;
    }
    return nullptr;
}

const HumanBoneBinding* FindBinding(const std::vector<HumanBoneBinding>& bindings, HumanBone bone) {
    for (const HumanBoneBinding& b : bindings)
        if (b.bone == bone) return &b;
    return nullptr;
}

}  // namespace

Transform* AnimationController::GetBoneTransform(HumanBone bone) {
    // The result is not needed: without an asset the component's own bindings and the bone's
    // standard name still serve.
    EnsureBound();
    return FindBone(bone);
}

Transform* AnimationController::FindBone(HumanBone bone) {
    // Bindings on the component override the asset's, so one controller asset can drive
    // differently named rigs.
    const HumanBoneBinding* binding = FindBinding(bones, bone);
    if (!binding && bound_) binding = FindBinding(bound_->bones, bone);
    const std::string_view name = binding ? std::string_view(binding->path) : HumanBoneName(bone);
    Transform* found = name.empty() ? nullptr : transform()->Find(name);
    // A plain name may lie at any depth, but one with a slash is a path and has to match from this
    // object down.
    if (!found && name.find('/') == std::string_view::npos) found = FindBelow(transform(), name);
    if (!found) WarnOnce(fmt::format("no transform \"{}\" for the bone {}", name, HumanBoneName(bone)));
    return found;
}

Transform* AnimationController::FindTarget(const PoseTarget& target) {
    if (target.path.empty()) return FindBone(target.bone);
    // Paths get no deeper search, so a track's path must start directly below this object.
    Transform* found = transform()->Find(target.path);
    if (!found) WarnOnce(fmt::format("no transform \"{}\" for its clips to move", target.path));
    return found;
}

// --- Pose ----------------------------------------------------------------------------------------------

// Bones are found again whenever an object anywhere changed its parent (a model handed to a cut-scene
// and back, a rig swapped in), so a pose never moves bones that have left the character.
void AnimationController::BindPose() {
    // Pose compares both of these to decide whether the bones must be found again.
    posed_ = bound_;
    poseVersion_ = Transform::HierarchyVersion();
    pose_.Bind(*bound_, [this](const PoseTarget& t) { return FindTarget(t); });
}

bool AnimationController::PosedFromOutside() const {
    for (Transform* t = transform()->Parent(); t; t = t->Parent()) {
        // An ancestor's controller takes over only while it is active and its bound asset has
        // something to pose; otherwise this one poses its own bones.
        const auto* outer = t->gameObject()->GetComponent<AnimationController>();
        if (outer && outer->IsActiveAndEnabled() && outer->bound_ && !outer->bound_->PoseTargets().empty())
            return true;
    }
    return false;
}

void AnimationController::Pose() {
    if (bound_->PoseTargets().empty() || PosedFromOutside()) return;
    if (posed_ != bound_ || poseVersion_ != Transform::HierarchyVersion()) BindPose();
    pose_.Begin();
    const float w = FadeWeight();
    // The two weights add up to 1. They are read afresh, as a transition taken earlier in this
    // update starts at 0 and leaves the pose to the current state.
    AddPose(current_, 1 - w);
    if (IsInTransition()) AddPose(next_, w);
    pose_.Apply();
}

// Blended motions are sampled at the state's normalised time, each clip over its own length.
void AnimationController::AddPose(const Playing& playing, float weight) {
    if (weight <= 0) return;
    const AnimationState& s = bound_->states[playing.state];
    const double at = PassTime(s, playing.time);
    auto add = [&](int clip, float w) {
        // A motion without a clip puts in the rest pose for its share, so the weights still add up
        // to the whole.
        if (clip < 0) return pose_.AddRest(w);
        const ClipUse& use = bound_->Clip(clip);
        // At 0.5 a clip of 2 s is sampled at 1 s and one of 1.2 s at 0.6 s, which keeps cycles of
        // different lengths in step.
        pose_.Add(use, static_cast<float>(at) * use.clip->length, w);
    };
    if (s.motions.empty()) return add(s.clipIndex, weight);
    const std::vector<float>& weights = MotionWeights(s);
    for (size_t i = 0; i < weights.size(); ++i) add(s.motions[i].clipIndex, weight * weights[i]);
}

}  // namespace engine
