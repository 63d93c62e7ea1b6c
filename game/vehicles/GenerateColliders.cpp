/*
 * Gives the drawn pieces under an object mesh colliders, or strips the colliders from them, in
 * operations that run once because each ends by destroying the component.
 */
#include "game/vehicles/GenerateColliders.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RuntimeMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Mesh.h"
#include "engine/physics/MeshCollider.h"

void GenerateColliders::Register(engine::Registry& r) {
    r.Component<GenerateColliders>("GenerateColliders")
        .Op("GanerateColliders", &GenerateColliders::GanerateColliders)
        .Op("RemoveColliders", &GenerateColliders::RemoveColliders);
}

// Inactive pieces count too: the model is set up whole. A piece with several renderers gets one collider.
void GenerateColliders::GanerateColliders() {
    for (engine::MeshRenderer* renderer : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        engine::GameObject* piece = renderer->gameObject();
        // A collider added for one renderer is found here when the next renderer of the same piece
        // comes up; colliders that were there before are kept.
        if (piece->GetComponent<engine::Collider>()) continue;
        engine::Mesh* surface = engine::SurfaceMeshOf(*renderer);
        if (!surface) continue;
        piece->AddComponent<engine::MeshCollider>()->mesh = surface;
        engine::Log::Info("Add MeshCollider To Object Named " + piece->Name());
    }
    // This has to stay last, since the component may not be used once it is destroyed.
    Object::DestroyImmediate(this);
}

// Takes away colliders of every kind, also those that did not come from GanerateColliders.
void GenerateColliders::RemoveColliders() {
    for (engine::Collider* collider : gameObject()->GetComponentsInChildren<engine::Collider>(true))
        Object::DestroyImmediate(collider);
    Object::DestroyImmediate(this);
}
