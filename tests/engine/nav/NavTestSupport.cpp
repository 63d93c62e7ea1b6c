/*
 * Builds the YAML text for the navigation tests piece by piece: each helper returns one object
 * entry, already indented for the list that NavScene opens, so entries can be joined by plain
 * concatenation.
 */
#include "tests/engine/nav/NavTestSupport.h"

#include <fmt/format.h>

namespace test {

std::string PreparedNavContent(const TempContent& content) {
    content.Write("build.yaml", "scenes: []\nlayers:\n  10: Ground\n  11: Furniture\n");
    return content.Dir();
}

std::string NavBox(const std::string& name, engine::Vector3 c, engine::Vector3 s, const std::string& layer) {
    // Doubled braces come out as single ones. Having no RigidBody is what keeps the box static.
    return fmt::format(R"(  - name: {}
    layer: {}
    position: [{}, {}, {}]
    components: [{{type: BoxCollider, size: [{}, {}, {}]}}]
)",
                       name, layer, c.x, c.y, c.z, s.x, s.y, s.z);
}

// It is 1 thick and centred at -0.5, which puts its top at 0.
std::string NavFloor() { return NavBox("Floor", {0, -0.5f, 0}, {20, 1, 20}); }

std::string NavMeshObject(const std::string& fields) {
    // The component comes last, so `fields` can simply be appended to it. They must end in a line
    // break, or the next object would run into their last line.
    return R"(  - name: Navigation
    components:
      - type: NavMesh
        cellSize: 0.2
        cellHeight: 0.1
        tileSize: 32
        agentRadius: 0.3
        walkableLayers: [Ground]
)" + fields;
}

std::string NavAgentObject(const std::string& name, engine::Vector3 p, const std::string& fields) {
    return fmt::format(R"(  - name: {}
    position: [{}, {}, {}]
    components:
      - type: NavAgent
)",
                       name, p.x, p.y, p.z) +
           fields;
}

std::string NavScene(const std::string& objects) { return "scene: Nav\nobjects:\n" + objects; }

}  // namespace test
