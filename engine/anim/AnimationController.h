// Plays a character's animation state machine from a controller asset: parameters that game code sets,
// states with cross-fades, transitions, animation events and state behaviours, the clips that pose the
// bones, the root motion that moves the character, and the humanoid bones that IK and props attach to.
// Updated once per frame in the animation phase (after routines and delayed calls, before late updates,
// so IK works on the animated pose).
//
// A controller poses the bones below its object. Inside a character whose own controller poses bones
// (a visible model under the object that the motor drives), the inner one leaves them to the outer one
// until it is taken out (a cut-scene detaching the model).
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationParameter.h"
#include "engine/anim/AnimationStateInfo.h"
#include "engine/anim/HumanBone.h"
#include "engine/anim/PoseMixer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class AnimationControllerAsset;
class Registry;
class StateBehaviour;
class Transform;
struct AnimationCondition;
struct AnimationEvent;
struct AnimationState;
struct AnimationTransition;
struct PoseTarget;

class AnimationController : public Behaviour {
  public:
    static void Register(Registry& registry);
    AnimationController();
    ~AnimationController() override;

    // Scene data.
    Ref<AnimationControllerAsset> controller;
    /// Without a root-motion receiver on the object, move and turn the object by the root motion.
    bool applyRootMotion = false;
    float speed = 1;  ///< playback speed of every state; root motion scales with it
    /// Bone-to-child mapping of this character; bones not listed use the asset's mapping, then the bone's
    /// name.
    std::vector<HumanBoneBinding> bones;

    // Parameters. An unknown name or a parameter of another type warns once and changes nothing.
    float GetFloat(const std::string& name);
    int GetInteger(const std::string& name);
    bool GetBool(const std::string& name);
    void SetFloat(const std::string& name, float value);
    /// Moves the value toward `value` like a critically damped spring with smoothing time dampTime, by one
    /// step of deltaTime; each parameter keeps its own spring velocity.
    void SetFloat(const std::string& name, float value, float dampTime, float deltaTime);
    void SetInteger(const std::string& name, int value);
    void SetBool(const std::string& name, bool value);
    /// Stays set until a transition that tests it is taken, or ResetTrigger.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HasParameter(const std::string& name);

    // States. Requests take effect at the next update; the last request of a frame wins. An unknown state
    // warns once and is ignored.
    /// Jumps to the state at its start, ending any cross-fade.
    void Play(const std::string& state);
    /// Cross-fades over a fraction of the current state's length. A request for the state already being
    /// faded to is ignored; during a fade, the state being faded to becomes the one faded from.
    void CrossFade(const std::string& state, float normalizedDuration);
    void CrossFadeInFixedTime(const std::string& state, float seconds);
    bool HasState(const std::string& state);
    /// The state playing (during a cross-fade, the one faded from).
    AnimationStateInfo CurrentState() const;
    /// The state being faded to; an empty name when no cross-fade runs.
    AnimationStateInfo NextState() const;
    bool IsInTransition() const;

    // Root motion of the last update, computed whether or not it is applied.
    /// World-space displacement.
    Vector3 DeltaPosition() const { return deltaPosition_; }
    /// Turn about the object's up axis, applied as rotation * DeltaRotation().
    Quaternion DeltaRotation() const { return deltaRotation_; }
    /// DeltaPosition over the update's time; zero when no time passed.
    Vector3 Velocity() const;
    /// Whether the playing states move or turn the object.
    bool HasRootMotion() const;

    /// The child transform carrying the bone, or nullptr (with a warning once) when there is none.
    Transform* GetBoneTransform(HumanBone bone);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AnimationSystem;

    /// One update of deltaTime seconds: requests, time, events, fades, transitions, behaviours, then
    /// root motion. The animation phase calls it with the frame delta.
    void Advance(float deltaTime);

    /// One playing instance of a state. Time is normalised and counts passes; `from` and `includeFrom`
    /// describe the span of the last advance, which events and exit times are tested against.
    struct Playing {
        int state = -1;
        double time = 0;
        double from = 0;
        bool fresh = true;  ///< not advanced yet: its first span includes its start
        bool includeFrom = true;
    };
    struct PendingRequest {
        int state = -1;
        float duration = 0;
        bool normalized = false;
    };
    struct ParameterValue {
        float number = 0;
        int integer = 0;
        bool flag = false;
        float dampVelocity = 0;
    };
    struct RootStep {
        Vector3 move;    ///< metres in the object's frame
        float turn = 0;  ///< degrees about its up axis
    };

    bool EnsureBound();
    void Restart();
    ParameterValue* Parameter(const std::string& name, AnimationParameterType type);
    int StateIndex(const std::string& state);
    void Request(const std::string& state, float duration, bool normalized);
    void ApplyRequest();
    void StartState(int state, float offset, float seconds);
    RootStep AdvanceState(Playing& playing, float step);
    RootStep StateMotion(const AnimationState& state, const Playing& playing, float seconds) const;
    /// The weights of a blended state's motions at the parameters' values now.
    const std::vector<float>& MotionWeights(const AnimationState& state) const;
    void Pose();
    void AddPose(const Playing& playing, float weight);
    void BindPose();
    bool PosedFromOutside() const;
    Transform* FindBone(HumanBone bone);
    Transform* FindTarget(const PoseTarget& target);
    void FireEvents(const AnimationState& state, const Playing& playing);
    void Fire(const AnimationEvent& event, const AnimationState& state);
    void EvaluateTransitions();
    bool Passes(const AnimationTransition& transition) const;
    bool ConditionHolds(const AnimationCondition& condition) const;
    void Take(const AnimationTransition& transition);
    void FinishFade();
    void ApplyRootMotion(const RootStep& step, float deltaTime);
    float StateSpeed(const AnimationState& state) const;
    float FadeWeight() const;
    AnimationStateInfo Info(const Playing& playing) const;
    template <class F>
    void ForBehaviours(const Playing& playing, const char* callback, F&& f);
    void Enter(const Playing& playing);
    void Exit(const Playing& playing);
    bool StillRunning() const;
    void WarnOnce(const std::string& message);

    AnimationControllerAsset* bound_ = nullptr;  ///< assets live for the whole run
    std::vector<ParameterValue> parameters_;
    std::vector<std::vector<std::unique_ptr<StateBehaviour>>>
        behaviours_;  ///< per state, this object's copies
    Playing current_;
    Playing next_;  ///< state -1 when no cross-fade runs
    std::optional<PendingRequest> request_;
    double fadeElapsed_ = 0;
    double fadeDuration_ = 0;
    bool entered_ = false;       ///< between OnEnable and OnDisable: the playing states have been entered
    int behavioursRunning_ = 0;  ///< depth of state-behaviour callbacks under way
    Vector3 deltaPosition_;
    Quaternion deltaRotation_;
    float lastDelta_ = 0;
    std::set<std::string> warned_;
    PoseMixer pose_;
    const AnimationControllerAsset* posed_ = nullptr;  ///< the asset whose bones the pose has found
    uint64_t poseVersion_ = 0;                         ///< the hierarchy version they were found in
    mutable std::vector<float> weights_;
};

}  // namespace engine
