/*
 * Convert does the whole job in one call: it bakes the figure's current pose into a new mesh,
 * builds an object with a renderer and filter to show it, copies the materials over and destroys
 * this component. Without a figure it only warns, and the component stays for another try.
 */
#include "game/vehicles/SkinMeshToMesh.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RuntimeMesh.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/physics/Mesh.h"

void SkinMeshToMesh::Register(engine::Registry& r) {
    r.Component<SkinMeshToMesh>("SkinMeshToMesh")
        .Field("skinmesh", &SkinMeshToMesh::skinmesh)
        .Field("mesh", &SkinMeshToMesh::mesh, engine::kRuntime)
        .Field("meshfilter", &SkinMeshToMesh::meshfilter, engine::kRuntime)
        .Op("Convert", &SkinMeshToMesh::Convert);
}

void SkinMeshToMesh::Convert() {
    engine::SkinnedMeshRenderer* figure = skinmesh.Get();
    if (!figure) {
        engine::Log::Warningf("SkinMeshToMesh on {}: no skinned mesh to convert", gameObject()->Path());
        return;
    }
    auto baked = std::make_unique<engine::Mesh>();
    baked->SetName(figure->gameObject()->Name());
    figure->BakeMesh(*baked);
    engine::Mesh* frozen = engine::AddRuntimeMesh(std::move(baked));
    engine::GameObject* copy = engine::GameObject::Create("SkinMeshToMesh", gameObject()->GetScene());
    // The copy takes the pose of this object, not that of the figure.
    copy->transform()->SetPositionAndRotation(transform()->Position(), transform()->Rotation());
    mesh = copy->AddComponent<engine::MeshRenderer>();
    meshfilter = copy->AddComponent<engine::MeshFilter>();
    meshfilter->mesh = frozen;
    for (int i = 0; i < figure->MaterialCount(); ++i) {
        // Slot 0 needs no overlay entry; each further slot gets one before it is set, so three
        // materials add two entries.
        if (i > 0) mesh->overlayMaterials.emplace_back();
        mesh->SetMaterial(i, figure->GetMaterial(i));
    }
    // This must stay last, as no member may be touched once the component is destroyed.
    Object::DestroyImmediate(this);
}
