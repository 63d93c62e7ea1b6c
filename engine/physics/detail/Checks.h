// Validation of the numbers callers hand to the world. Each check returns an empty string when the value
// is fine and otherwise the reason, written for a level designer.
#pragma once

#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/Pose.h"

namespace engine::physics::detail {

bool IsFinite(Vector3 v);
/// Finite and not (near) zero, so that it can be normalised.
bool IsUsableRotation(Quaternion q);

std::string CheckMass(float mass);
std::string CheckDamping(const char* name, float damping);
std::string CheckLayer(int layer);
std::string CheckPose(const Pose& pose);
std::string CheckBodyDef(const BodyDef& def);

}  // namespace engine::physics::detail
