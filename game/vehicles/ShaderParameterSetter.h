// Feeds a world position to a set of surfaces every frame (a shimmer that follows the birthday child's
// wand across the presents): when it starts, the target's materials are switched to the named shading,
// and each frame their vector property is set to this object's position plus an offset.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Material;
class Registry;
}  // namespace engine

class ShaderParameterSetter : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    std::string ShaderName = "WorldSpaceMaterialize";
    std::string ParameterName = "_WorldPos";
    engine::Vector3 ParameterOffset;
    engine::Ref<engine::GameObject> TargetObjects;
    bool ChangeChilds = false;  ///< every renderer in the target's children, not only the target's own

    void Start() override;
    void Update() override;

  private:
    std::vector<engine::Ref<engine::Material>> materials_;
};
