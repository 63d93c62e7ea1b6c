// An animation controller as a data asset (content/assets/anim/...): the parameters game code sets, the
// states a character plays with their root motion and events, the transitions between them, and the
// default bone mapping of the characters that use it. Shared by every object that plays it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationParameter.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/AnimationTransition.h"
#include "engine/anim/HumanBone.h"
#include "engine/core/Asset.h"

namespace engine {

class AnimationClip;
class Registry;

/// A bone that the asset's clips move, and which of its channels any of them keys.
struct PoseTarget {
    HumanBone bone = HumanBone::Hips;
    std::string path;  ///< set: the child at this path instead of the humanoid bone
    bool rotation = false;
    bool position = false;
    bool scale = false;
};

/// A clip the asset's states play, with the pose target of each of its tracks.
struct ClipUse {
    const AnimationClip* clip = nullptr;
    std::vector<int> targetOfTrack;
};

class AnimationControllerAsset : public Asset {
  public:
    static void Register(Registry& registry);

    std::vector<AnimationParameter> parameters;
    std::vector<AnimationState> states;
    std::string defaultState;  ///< the first state when empty
    /// Checked before the current state's own transitions, whatever the current state is.
    std::vector<AnimationTransition> anyStateTransitions;
    std::vector<HumanBoneBinding> bones;

    /// Rejects structural faults (no states, duplicate or empty names, a length that is not positive, an
    /// event outside 0..1, an unknown default state); gives states that play a clip its length; warns about
    /// names that do not resolve (transition destinations, parameters of conditions, speeds and blends),
    /// which are then ignored. Assets made in code must call it before use.
    bool Loaded(std::string& error) override;

    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    int DefaultStateIndex() const { return defaultIndex_; }
    /// Every bone the clips move; empty when no state plays a clip (the bones are then left alone).
    const std::vector<PoseTarget>& PoseTargets() const { return poseTargets_; }
    const ClipUse& Clip(int index) const { return clips_[static_cast<size_t>(index)]; }

  private:
    void ResolveTransition(AnimationTransition& transition, std::string_view from);
    int ResolveFloatParameter(const std::string& name, std::string_view state, std::string_view use);
    void Warn(std::string_view message) const;
    int UseClip(const AnimationClip* clip);
    void ResolveClips();

    int defaultIndex_ = 0;
    std::vector<PoseTarget> poseTargets_;
    std::vector<ClipUse> clips_;
};

}  // namespace engine
