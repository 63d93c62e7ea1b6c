// A jump link of the navigation mesh: a connection from a start point to an end point that agents may
// take although the ground between them does not join (onto the sofa, over a gap). Its points are in the
// object's own frame; with `bidirectional` cleared it is taken from start to end only. Links are baked
// with the mesh when it is built.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavGeometry.h"

namespace engine {

class Registry;

class NavLink : public Behaviour {
  public:
    static void Register(Registry& registry);

    Vector3 start;                  ///< the object's frame
    Vector3 end{0, 0, 1};           ///< the object's frame
    float radius = 0.5f;            ///< metres around each end where the link meets the mesh
    bool bidirectional = true;

    /// The link in world space, as the mesh build takes it.
    NavLinkDef Definition() const;
};

}  // namespace engine
