// The guide: when the player asks for directions (a HUD button bound to FindPath), it finds the walkable
// route on the navigation mesh from the player to the current destination marker (PathTarget), draws
// it as a flat ribbon just above the ground and fades it out after a while. A trail sparkle may run
// along the route ahead of the player while the ribbon follows the player. A new request is taken only
// once the fade has finished.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Ribbon.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavPath.h"
#include "game/core/SceneSingleton.h"

namespace engine {
class GameObject;
class LineRenderer;
class Material;
class ParticleEffect;
class Registry;
class Transform;
}  // namespace engine

class PathTarget;

class PathManager : public engine::Behaviour, public SceneSingleton<PathManager> {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::Transform> m_PlayerNode;  ///< the route's start
    engine::Ref<engine::Transform> m_TargetNode;  ///< the route's end for AssignPath()
    float pathOffset = 0;  ///< m added to the height of every corner
    float pathWidth = 0;   ///< m
    float pathTime = 2;    ///< s the ribbon stays fully visible
    float pathAlpha = 0.5f;
    float followSpeed = 5;  ///< m/s of the trail object
    engine::Gradient GradientColor;  ///< the ribbon's colour along its length, while the trail runs
    engine::Ref<engine::Material> pathMaterial;  ///< its "_Alpha" is faded
    engine::LineTextureMode textreMode = engine::LineTextureMode::Stretch;
    bool hasFollowTrail = false;
    engine::Ref<engine::GameObject> followObject;  ///< the trail object; its particle effect is the trail

    // Run-time state.
    std::vector<engine::Vector3> corners;  ///< the route drawn, raised by pathOffset
    engine::NavPath path;                  ///< the last path query
    engine::Ref<engine::LineRenderer> pathLine;
    bool canFindPath = true;
    engine::Ref<engine::ParticleEffect> pathTrail;
    std::vector<engine::Ref<PathTarget>> pathtargets;

    void Start() override;

    /// The guide request: from the player to the first destination marker.
    void FindPath();
    /// Draws the route between the two and starts the fade.
    void AssignPath(engine::Transform* source, engine::Transform* destination);
    /// From m_PlayerNode to m_TargetNode; also starts the trail's effect and blocks requests until the
    /// fade ends.
    void AssignPath();
    void DeletePath();
    void InitPath();

  private:
    engine::Routine Fade();
    engine::Routine Trail();
    /// Queries the route and redraws the ribbon along it.
    void Draw(engine::Transform* source, engine::Transform* destination);

    /// The last route found, as the query gave it: a failed query draws it again, raised only once.
    std::vector<engine::Vector3> route_;
};
