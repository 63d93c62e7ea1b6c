/*
 * Validates a controller asset after loading and turns the names in it into indices. Loaded drives
 * the work in a fixed order: clips first, because they set state lengths, then the structural
 * checks, then sorting and name resolution. Structural faults are gathered into one error text and
 * reject the asset, while names that don't resolve are logged and marked with -1 or as not usable.
 * The indices point into the asset's own vectors, so reordering or shrinking those vectors
 * afterwards makes them stale until Loaded runs again.
 */
#include "engine/anim/AnimationControllerAsset.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Text.h"

namespace engine {
namespace {

// Decides whether a condition's test makes sense for the parameter's type. Int accepts whatever
// isn't a flag test, so a mode added to the enum is allowed for Int at once but refused for the
// other types until listed here.
bool ModeFits(AnimationParameterType type, AnimationConditionMode mode) {
    using M = AnimationConditionMode;
    switch (type) {
        case AnimationParameterType::Trigger:
            return mode == M::If;
        case AnimationParameterType::Bool:
            return mode == M::If || mode == M::IfNot;
        case AnimationParameterType::Int:
            return mode != M::If && mode != M::IfNot;
        case AnimationParameterType::Float:
            return mode == M::Greater || mode == M::Less;
    }
    return false;
}

// Used for warning text only. The view points into the registry's string or at a literal, so it
// doesn't depend on a local; a mode without a registered name gives "?".
std::string_view ModeName(AnimationConditionMode mode) {
    const TypeInfo* type = Registry::Global().Find<AnimationConditionMode>();
    const std::string* name = type ? type->EnumName(static_cast<int64_t>(mode)) : nullptr;
    return name ? std::string_view(*name) : std::string_view("?");
}

// Collects the structural faults of the asset, each naming where it is.
class Faults {
  public:
    // Messages are joined rather than stopping at the first, so one failed load shows the author
    // several mistakes together.
    void Add(std::string message) { AppendJoined(text_, "; ", message); }
    bool Any() const { return !text_.empty(); }
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

// The set holds views into `names`, which must stay unchanged during the loop. Each repeat after
// the first adds a fault, so three equal names report two.
void CheckNames(const std::vector<std::string>& names, std::string_view what, Faults& faults) {
    std::set<std::string_view> seen;
    for (const std::string& name : names) {
        if (name.empty())
            faults.Add(fmt::format("a {} has no name", what));
        else if (!seen.insert(name).second)
            faults.Add(fmt::format("two {}s are named \"{}\"", what, name));
    }
}

void CheckState(const AnimationState& state, Faults& faults) {
    // Written as a negated comparison so that NaN fails too; infinity passes the first test and
    // needs the second.
    if (!(state.length > 0) || !std::isfinite(state.length))
        faults.Add(fmt::format("state \"{}\": length must be above 0, not {}", state.name, state.length));
    for (const AnimationEvent& e : state.events) {
        if (e.time < 0 || e.time > 1)
            faults.Add(
                fmt::format("state \"{}\": event \"{}\" at {} is outside 0..1", state.name, e.call, e.time));
        if (e.call.empty()) faults.Add(fmt::format("state \"{}\": an event has no call", state.name));
    }
    // Both must be present or both absent: motions without a parameter, or a parameter without
    // motions, is a fault.
    if (state.motions.empty() != state.blendParameter.empty())
        faults.Add(
            fmt::format("state \"{}\": blended motions need both motions and blendParameter", state.name));
}

}  // namespace

void AnimationControllerAsset::Register(Registry& r) {
    r.Asset<AnimationControllerAsset>("AnimationControllerAsset")
        .Field("parameters", &AnimationControllerAsset::parameters)
        .Field("states", &AnimationControllerAsset::states)
        .Field("defaultState", &AnimationControllerAsset::defaultState)
        .Field("anyStateTransitions", &AnimationControllerAsset::anyStateTransitions)
        .Field("bones", &AnimationControllerAsset::bones);
}

int AnimationControllerAsset::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimationControllerAsset::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Falls back to the asset's name when it has no path to show.
void AnimationControllerAsset::Warn(std::string_view message) const {
    Log::Warningf("animation controller {}: {}", AssetPath().empty() ? Name() : AssetPath(), message);
}

bool AnimationControllerAsset::Loaded(std::string& error) {
    // Must precede CheckState, which then tests the length taken from the clip rather than the
    // authored one. It also rebuilds the clip lists even when the load is rejected below.
    ResolveClips();
    Faults faults;
    if (states.empty()) faults.Add("a controller needs at least one state");
    std::vector<std::string> names;
    for (const AnimationParameter& p : parameters) names.push_back(p.name);
    CheckNames(names, "parameter", faults);
    names.clear();
    for (const AnimationState& s : states) names.push_back(s.name);
    CheckNames(names, "state", faults);
    for (const AnimationState& s : states) CheckState(s, faults);
    // An empty name gives 0 even without states; that case has already been reported as a fault.
    defaultIndex_ = defaultState.empty() ? 0 : FindState(defaultState);
    if (defaultIndex_ < 0) faults.Add(fmt::format("the default state \"{}\" does not exist", defaultState));
    if (faults.Any()) {
        error = faults.Text();
        return false;
    }
    for (AnimationState& s : states) {
        // Stable, so events at the same time keep their authored order.
        std::stable_sort(s.events.begin(), s.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        // Each motion already carries its clipIndex, which moves with it, so sorting after
        // ResolveClips is harmless.
        std::stable_sort(s.motions.begin(), s.motions.end(), [](const BlendMotion& a, const BlendMotion& b) {
            return a.threshold < b.threshold;
        });
        s.speedParameterIndex = ResolveFloatParameter(s.speedParameter, s.name, "speed");
        s.blendIndex = ResolveFloatParameter(s.blendParameter, s.name, "blend");
        s.blendIndexY = ResolveFloatParameter(s.blendParameterY, s.name, "blend");
        for (AnimationTransition& t : s.transitions) ResolveTransition(t, s.name);
    }
    for (AnimationTransition& t : anyStateTransitions) ResolveTransition(t, "any state");
    return true;
}

int AnimationControllerAsset::ResolveFloatParameter(const std::string& name, std::string_view state,
                                                    std::string_view use) {
    if (name.empty()) return -1;
    const int index = FindParameter(name);
    if (index < 0) {
        Warn(fmt::format("state \"{}\": the {} parameter \"{}\" does not exist; it reads as 0", state, use,
                         name));
    } else if (parameters[index].type != AnimationParameterType::Float) {
        // A wrong type gets the same -1 as a missing name, so an index of 0 or more always refers
        // to a Float parameter.
        Warn(fmt::format("state \"{}\": the {} parameter \"{}\" is of type {}, not Float; it reads as 0",
                         state, use, name, AnimationParameterTypeName(parameters[index].type)));
        return -1;
    }
    return index;
}

// Tracks of different clips that name the same bone (or path) move one pose target.
int AnimationControllerAsset::UseClip(const AnimationClip* clip) {
    if (!clip) return -1;
    // Clips are matched by pointer, so states sharing a clip share one entry and its tracks are
    // mapped once.
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].clip == clip) return static_cast<int>(i);
    ClipUse use{clip, {}};
    for (const ClipTrack& track : clip->tracks) {
        auto same = [&](const PoseTarget& t) {
            // A path decides alone when set, whatever the bone says; with both paths empty, the
            // bones must match.
            return t.path == track.path && (!t.path.empty() || t.bone == track.bone);
        };
        auto it = std::find_if(poseTargets_.begin(), poseTargets_.end(), same);
        // Inserting at the end keeps the indices stored for earlier tracks valid, and the returned
        // iterator replaces the one that growth may have invalidated.
        if (it == poseTargets_.end()) it = poseTargets_.insert(it, PoseTarget{track.bone, track.path});
        // Flags only ever turn on: if one clip keys a bone's rotation and another its position,
        // the shared target has both.
        it->rotation = it->rotation || !track.rotation.Empty();
        it->position = it->position || !track.position.Empty();
        it->scale = it->scale || !track.scale.Empty();
        use.targetOfTrack.push_back(static_cast<int>(it - poseTargets_.begin()));
    }
    clips_.push_back(std::move(use));
    return static_cast<int>(clips_.size()) - 1;
}

void AnimationControllerAsset::ResolveClips() {
    // Cleared first so that loading again doesn't add to old entries; indices handed out earlier
    // are void from here.
    poseTargets_.clear();
    clips_.clear();
    for (AnimationState& s : states) {
        s.clipIndex = -1;
        for (BlendMotion& m : s.motions) m.clipIndex = UseClip(m.clip.Get());
        const AnimationClip* clip = s.clip.Get();
        if (!clip) continue;
        // clipIndex stays -1 and the state keeps its authored length, since its motions supply the
        // pose.
        if (!s.motions.empty()) {
            Warn(fmt::format("state \"{}\": its blended motions give the pose; the clip {} is not used",
                             s.name, clip->AssetPath()));
            continue;
        }
        // A length of exactly 1 is replaced without a warning. With an authored length of 2 and a
        // clip of 1.5 s, it warns and the state becomes 1.5 s long.
        if (s.length != 1 && s.length != clip->length)
            Warn(fmt::format("state \"{}\": plays the clip {} over its length of {} s, not {} s", s.name,
                             clip->AssetPath(), clip->length, s.length));
        s.length = clip->length;
        s.clipIndex = UseClip(clip);
    }
}

void AnimationControllerAsset::ResolveTransition(AnimationTransition& t, std::string_view from) {
    t.target = FindState(t.to);
    // Set afresh on each load. A transition without conditions is usable as soon as its target
    // exists.
    t.usable = t.target >= 0;
    if (!t.usable)
        Warn(fmt::format("{}: a transition goes to the unknown state \"{}\"; it is ignored", from, t.to));
    for (AnimationCondition& c : t.conditions) {
        c.parameterIndex = FindParameter(c.parameter);
        if (c.parameterIndex < 0) {
            Warn(fmt::format("{}: the transition to \"{}\" tests the unknown parameter \"{}\"; it is ignored",
                             from, t.to, c.parameter));
        } else if (!ModeFits(parameters[c.parameterIndex].type, c.mode)) {
            Warn(fmt::format("{}: the transition to \"{}\" tests the {} \"{}\" with {}; it is ignored", from,
                             t.to, AnimationParameterTypeName(parameters[c.parameterIndex].type), c.parameter,
                             ModeName(c.mode)));
            c.parameterIndex = -1;
        }
        // One unresolved condition disables the whole transition; dropping just that condition
        // would let it fire too easily. The loop carries on so that later bad conditions are
        // reported too.
        t.usable = t.usable && c.parameterIndex >= 0;
    }
}

}  // namespace engine
