// Code attached to a state of an animation controller asset: called when the state is entered, on every
// update while it plays, on each root-motion step, and when it is left. Game types derive from it and
// register as data assets with the base "StateBehaviour". Every animated object plays its own copies, so a
// behaviour may keep per-character state in run-time fields.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/FieldCodec.h"

namespace engine {

class AnimationController;
class Registry;
struct AnimationStateInfo;

class StateBehaviour : public Asset {
  public:
    static void Register(Registry& registry);

    virtual void OnStateEnter(AnimationController& /*controller*/, const AnimationStateInfo& /*state*/) {}
    virtual void OnStateUpdate(AnimationController& /*controller*/, const AnimationStateInfo& /*state*/) {}
    /// After the controller's root motion of the update has been applied or handed to its receivers.
    virtual void OnStateMove(AnimationController& /*controller*/, const AnimationStateInfo& /*state*/) {}
    virtual void OnStateExit(AnimationController& /*controller*/, const AnimationStateInfo& /*state*/) {}

    /// A new instance of the same registered type with the same scene-data fields; run-time fields keep
    /// their defaults. nullptr for a type that is not registered.
    std::unique_ptr<StateBehaviour> Clone() const;
};

/// The behaviours of one state, as the asset holds them.
using StateBehaviourList = std::vector<std::shared_ptr<StateBehaviour>>;

/// Written inline in the asset: a list of maps, each naming its registered type and its fields:
///   behaviours: [{type: SetFlagOnEnter, flag: Interacting}]
template <>
struct FieldCodec<StateBehaviourList> {
    static std::string TypeName() { return "list<StateBehaviour>"; }
    static Value Write(const StateBehaviourList& list);
    static bool Read(StateBehaviourList& out, const Value& v, ReadContext& ctx);
};

}  // namespace engine
