// The base of every collider: a shape on a scene object that collides or, as a trigger, reports
// overlaps. The concrete shapes are BoxCollider, SphereCollider and CapsuleCollider.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

class Registry;

class Collider : public Behaviour {
public:
    static void Register(Registry& registry);

    bool isTrigger = false;
    Vector3 center;  ///< local offset of the shape, m
};

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::One();  ///< full extents, m
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  ///< m
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;  ///< m
    float height = 2;     ///< total height including the caps, m
    int direction = 1;    ///< axis of the capsule: 0 = X, 1 = Y, 2 = Z
};

}  // namespace engine
