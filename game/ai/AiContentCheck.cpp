/*
 * Walks the object tree of every scene and collects messages about data that a character's
 * behaviour asks for and the scene leaves out. For a state-driven character the demands are first
 * derived from its state graph and then compared with its fields; the cat has no such graph and is
 * checked directly. One Checker serves one content file, while the list of errors runs on through
 * all of them.
 */
#include "game/ai/AiContentCheck.h"

#include <fmt/format.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/ContentCheck.h"
#include "game/ai/AICondition.h"
#include "game/ai/AIController.h"
#include "game/ai/AIState.h"
#include "game/ai/CatAI.h"
#include "game/ai/LookForPlayerCondition.h"
#include "game/ai/PatrolAction.h"
#include "game/ai/WayPointGenerator.h"
#include "game/ai/WaypointPatrolTimer.h"

namespace game {
namespace {

// What the states a character can reach ask of it.
struct Needs {
    bool route = false;
    bool eyes = false;
};

// Explores the state graph depth first from CurrentState, with a stack of states still to open.
// Both outcomes of a transition are pushed without asking whether its condition can hold, so the
// needs may cover states that a given run never enters.
Needs NeedsOf(const Lume::AIController& c) {
    Needs needs;
    // RemainInState counts as visited from the start: being chosen means staying put, so its own
    // actions and transitions must add no demands.
    std::set<const Lume::AIState*> seen{c.RemainInState.Get()};
    std::vector<const Lume::AIState*> open{c.CurrentState.Get()};
    while (!open.empty()) {
        const Lume::AIState* state = open.back();
        open.pop_back();
        // The insert fails for a state met before, which is what ends the walk on a cycle such as
        // patrol, chase and back to patrol.
        if (!state || !seen.insert(state).second) continue;
        for (const engine::Ref<Lume::AIAction>& a : state->Actions)
            needs.route |= dynamic_cast<const Lume::PatrolAction*>(a.Get()) != nullptr;
        for (const Lume::AITransition& t : state->Transitions) {
            needs.eyes |= dynamic_cast<const Lume::LookForPlayerCondition*>(t.Condition.Get()) != nullptr;
            open.push_back(t.TrueState.Get());
            open.push_back(t.FalseState.Get());
        }
    }
    return needs;
}

class Checker {
  public:
    Checker(const engine::ComponentOrigin& origin, std::vector<std::string>& errors) : origin_(origin), errors_(errors) {}

    void Controller(const Lume::AIController& c) {
        const Needs needs = NeedsOf(c);
        const std::string who = c.gameObject()->Path();
        if (needs.eyes && !c.Eyes) Report(c, fmt::format("{} looks for the player but has no Eyes", who));
        // Without a patrol in reach an empty route is no problem; the eyes have already been
        // looked at.
        if (!needs.route) return;
        const WayPointGenerator* route = c.Waypoints.Get();
        if (!route || route->waypoints.empty()) {
            Report(c, fmt::format("{} patrols, but its route (Waypoints) has no waypoints", who));
            return;
        }
        // These are reported at the route, which holds the list, and the loop goes on after a
        // problem so that one run names them all.
        for (const engine::Ref<engine::Transform>& w : route->waypoints)
            if (!w)
                Report(*route, "a waypoint of the route is not set");
            else if (!w->GetComponent<WaypointPatrolTimer>())
                Report(*route, fmt::format("waypoint {} has no WaypointPatrolTimer", w->gameObject()->Path()));
    }

    void Cat(const CatAI& cat) {
        const engine::GameObject* container = cat.CatWaypointsContainer.Get();
        if (!container || container->transform()->ChildCount() == 0)
            Report(cat, fmt::format("{}: CatWaypointsContainer has no waypoints (children)", cat.gameObject()->Path()));
    }

  private:
    // A route shared by several characters is reported once.
    void Report(const engine::Component& at, const std::string& message) {
        std::string problem = origin_(&at) + ": " + message;
        // The key is origin plus text, so equal messages at different components are both kept.
        // The insert copies the string, which leaves it free to be moved afterwards.
        if (reported_.insert(problem).second) errors_.push_back(std::move(problem));
    }

    const engine::ComponentOrigin& origin_;
    std::vector<std::string>& errors_;
    std::set<std::string> reported_;
};

void Walk(engine::GameObject& object, Checker& checker) {
    for (const Lume::AIController* c : object.GetComponents<Lume::AIController>()) checker.Controller(*c);
    for (const CatAI* cat : object.GetComponents<CatAI>()) checker.Cat(*cat);
    for (engine::Transform* child : object.transform()->Children()) Walk(*child->gameObject(), checker);
}

}  // namespace

// Templates are checked where scenes place them: on their own their routes and containers are unset.
std::vector<std::string> CheckAiContent(engine::World& world) {
    std::vector<std::string> errors;
    engine::VisitContent(world, [&](const std::string& file, const std::vector<engine::GameObject*>& roots,
                                    const engine::ComponentOrigin& origin) {
        if (file.find("/resources/") != std::string::npos) return;
        // It keeps references to origin and errors, so it must not outlive this call. A new one
        // for each file starts with no problems reported.
        Checker checker(origin, errors);
        for (engine::GameObject* root : roots) Walk(*root, checker);
    });
    return errors;
}

}  // namespace game
