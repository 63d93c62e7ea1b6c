/*
 * Poses a body made of rigid primitive parts, each following one bone. EachPart builds a part's
 * shape and placement and hands both to a callback: PosedMesh gathers them in world space with
 * normals and bounds, BakeMesh in the object's own frame as bare triangles.
 */
#include "engine/graphics/SkinnedMeshRenderer.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/graphics/RuntimeMesh.h"
#include "engine/math/Matrix4x4.h"
#include "engine/physics/Mesh.h"

namespace engine {

void SkinnedMeshRenderer::Register(Registry& r) {
    r.Record<SkinnedPart>("SkinnedPart")
        .Field("bone", &SkinnedPart::bone)
        .Field("shape", &SkinnedPart::shape)
        .Field("size", &SkinnedPart::size)
        .Field("center", &SkinnedPart::center);
    r.Component<SkinnedMeshRenderer, Renderer>("SkinnedMeshRenderer")
        .Field("parts", &SkinnedMeshRenderer::parts);
}

namespace {

// Each part's triangles with the placement that takes them to the bone's pose, then by `toFrame`.
template <class Append>
void EachPart(const std::vector<SkinnedPart>& parts, const Matrix4x4& toFrame, Append&& append) {
    for (const SkinnedPart& part : parts) {
        const Transform* bone = part.bone.Get();
        // A part without a bone has no pose and is left out.
        if (!bone) continue;
        // Applied right to left: the offset in the bone's frame, the bone's pose, then toFrame.
        // Without rotation or scaling, a bone at x = 3 and an object at x = 1 put a part centred
        // on the bone at 3 when posed and at 2 when baked.
        const Matrix4x4 place = toFrame *
                                Matrix4x4::TRS(bone->Position(), bone->Rotation(), bone->LossyScale()) *
                                Matrix4x4::Translate(part.center);
        append(BuildPrimitive(part.shape, part.size), place);
    }
}

}  // namespace

MeshData SkinnedMeshRenderer::PosedMesh() const {
    MeshData posed;
    EachPart(parts, Matrix4x4::Identity(), [&](const MeshData& shape, const Matrix4x4& place) {
        for (size_t i = 0; i < shape.positions.size(); ++i)
            posed.AddVertex(place.MultiplyPoint3x4(shape.positions[i]),
                            place.MultiplyVector(shape.normals[i]).Normalized(), shape.uvs[i]);
        // The part's vertices are already in, so their number is taken off again to find where
        // they start.
        const auto first = static_cast<uint32_t>(posed.positions.size() - shape.positions.size());
        for (size_t i = 0; i + 2 < shape.indices.size(); i += 3)
            posed.AddTriangle(first + shape.indices[i], first + shape.indices[i + 1],
                              first + shape.indices[i + 2]);
    });
    posed.ComputeBounds();
    return posed;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& mesh) const {
    // Emptied first, so baking into the same mesh again replaces the old pose.
    mesh.vertices.clear();
    mesh.triangles.clear();
    const Transform& t = *transform();
    const Matrix4x4 toLocal = Matrix4x4::TRS(t.Position(), t.Rotation(), t.LossyScale()).Inverse();
    EachPart(parts, toLocal,
             [&](const MeshData& shape, const Matrix4x4& place) { AppendTriangles(mesh, shape, place); });
}

}  // namespace engine
