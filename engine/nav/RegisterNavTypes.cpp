/*
 * Registers the navigation types by handing the registry to each one's own static Register,
 * NavPath before the others.
 */
#include "engine/nav/RegisterNavTypes.h"

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavLink.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavPath.h"

namespace engine {

void RegisterNavTypes(Registry& registry) {
    NavPath::Register(registry);
    NavMesh::Register(registry);
    NavLink::Register(registry);
    NavAgent::Register(registry);
}

}  // namespace engine
