// Scaffolding for the navigation tests: a content folder with a Ground and a Furniture layer, and scene
// text made of a navigation mesh object and boxes (floors, walls, platforms) with a coarse voxel size so
// that meshes build in milliseconds.
#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "tests/TestSupport.h"

namespace test {

/// build.yaml with the layers Ground (10) and Furniture (11).
std::string PreparedNavContent(const TempContent& content);

/// A static box collider object.
std::string NavBox(const std::string& name, engine::Vector3 centre, engine::Vector3 size,
                   const std::string& layer = "Ground");
/// A 20 m square floor with its top at y = 0.
std::string NavFloor();
/// The NavMesh object; `fields` are extra lines of its component, each indented by 8 spaces.
std::string NavMeshObject(const std::string& fields = "");
/// An object with a NavAgent at `position`; `fields` as above.
std::string NavAgentObject(const std::string& name, engine::Vector3 position, const std::string& fields = "");
std::string NavScene(const std::string& objects);

}  // namespace test
