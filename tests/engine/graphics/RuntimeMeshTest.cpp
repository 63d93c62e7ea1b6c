// Materials by index with their own copies, vector properties, meshes made at run time, and a figure's
// pose baked into one.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RuntimeMesh.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/physics/Mesh.h"
#include "tests/TestSupport.h"

namespace {

using engine::GameObject;
using engine::Material;
using engine::Vector3;

// Each test gets its own content folder and world. Cake and Twin name the same two material
// assets, so a change that leaks from one shows on the other. Doll stands at x = 10 and is turned
// by 90 degrees, so a bake in world space would give clearly different bounds.
struct RuntimeMeshTest : ::testing::Test {
    RuntimeMeshTest() {
        content.Write("build.yaml", "scenes:\n  - Test\n");
        content.Write("assets/materials/a.yaml", "type: Material\ncolor: [1, 0, 0]\n");
        content.Write("assets/materials/b.yaml",
                      "type: Material\nvectors: [{name: _WorldPos, value: [1, 2, 3, 0]}]\n");
        world = std::make_unique<test::TestWorld>(content.Dir());
        world->LoadSceneText(R"(scene: Test
objects:
  - name: Cake
    components:
      - {type: MeshRenderer, shape: Box, size: [2, 1, 2], center: [0, 0.5, 0], material: {asset: materials/a}, overlayMaterials: [{asset: materials/b}]}
  - name: Twin
    components:
      - {type: MeshRenderer, shape: Box, material: {asset: materials/a}, overlayMaterials: [{asset: materials/b}]}
  - name: Doll
    id: doll
    position: [10, 0, 0]
    rotation: [0, 90, 0]
    components:
      - type: SkinnedMeshRenderer
        parts:
          - {bone: {ref: doll/Body}, shape: Box, size: [1, 1, 1]}
          - {bone: {ref: doll/Body/Arm}, shape: Box, size: [0.2, 0.2, 0.2]}
          - {bone: null, shape: Sphere}
    children:
      - name: Body
        position: [0, 1, 0]
        children: [{name: Arm, position: [1, 0, 0]}]
)");
    }
    // The name has to be that of an object in the fixture's scene, since the result of Find is
    // used unchecked.
    static engine::MeshRenderer* Renderer(const char* name) {
        return GameObject::Find(name)->GetComponent<engine::MeshRenderer>();
    }
    test::TempContent content;
    // A pointer, because the files must be written before the world is made and a plain member
    // would be built before the constructor's body. Declared after the content, it is destroyed
    // first, while the folder still exists.
    std::unique_ptr<test::TestWorld> world;
};

TEST_F(RuntimeMeshTest, MaterialsByIndexAndTheirOwnCopies) {
    engine::MeshRenderer* cake = Renderer("Cake");
    // Index 0 is the main material and the overlays follow from 1, so one of each makes 2. An
    // index outside 0 to 1 gives null.
    ASSERT_EQ(cake->MaterialCount(), 2);
    EXPECT_EQ(cake->GetMaterial(2), nullptr);
    EXPECT_EQ(cake->MaterialInstance(-1), nullptr);
    // The copy takes over slot 1 of this renderer and brings the asset's properties along.
    Material* overlay = cake->MaterialInstance(1);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(cake->GetMaterial(1), overlay);
    EXPECT_EQ(cake->MaterialInstance(1), overlay) << "made once";
    EXPECT_TRUE(overlay->HasProperty("_WorldPos"));
    EXPECT_EQ(overlay->GetVector("_WorldPos").y, 2);
    // Both writes go to Cake's copy. Twin still reads the asset: x is 1, and _Other does not exist
    // there.
    overlay->SetVector("_WorldPos", {4, 5, 6, 1});
    overlay->SetVector("_Other", {1, 1, 1, 1});
    EXPECT_EQ(Renderer("Twin")->GetMaterial(1)->GetVector("_WorldPos").x, 1)
        << "the shared asset is untouched";
    EXPECT_EQ(Renderer("Twin")->GetMaterial(1)->GetVector("_Other").x, 0) << "an unknown vector reads zero";
    // Setting stores the given material itself and not a copy, so Cake and Twin now share it.
    cake->SetMaterial(0, Renderer("Twin")->GetMaterial(1));
    EXPECT_EQ(cake->GetMaterial(0), Renderer("Twin")->GetMaterial(1));
    cake->SetMaterial(5, nullptr);  // out of range: ignored
    EXPECT_EQ(cake->MaterialCount(), 2);
}

TEST_F(RuntimeMeshTest, AShapesSurfaceBecomesAMeshOfItsOwnThatAFilterDraws) {
    engine::Mesh* mesh = engine::SurfaceMeshOf(*Renderer("Cake"));
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->triangles.size(), 36u) << "six faces of two triangles";
    // The box spans y from 0 to 1, being 1 high and centred at 0.5. Starting at -1 makes a mesh
    // without vertices fail.
    float top = -1;
    for (Vector3 v : mesh->vertices) top = std::max(top, v.y);
    EXPECT_FLOAT_EQ(top, 1) << "placed at the renderer's centre";
    std::string error;
    EXPECT_TRUE(mesh->Loaded(error)) << error;
    EXPECT_NE(engine::SurfaceMeshOf(*Renderer("Cake")), mesh) << "each call makes its own";
    GameObject* statue = GameObject::Create("Statue");
    auto* drawn = statue->AddComponent<engine::MeshRenderer>();
    // This renderer has neither a shape nor a filter yet, so there is nothing to draw.
    EXPECT_EQ(drawn->DrawnMesh(), nullptr);
    statue->AddComponent<engine::MeshFilter>()->mesh = mesh;
    EXPECT_EQ(drawn->DrawnMesh(), mesh);
    EXPECT_EQ(engine::SurfaceMeshOf(*drawn), mesh) << "a mesh it draws already is used as it is";
}

TEST_F(RuntimeMeshTest, ABakeFreezesThePoseInTheRenderersOwnFrame) {
    auto* doll = GameObject::Find("Doll")->GetComponent<engine::SkinnedMeshRenderer>();
    engine::Mesh baked;
    doll->BakeMesh(baked);
    // Each box has 6 x 2 x 3 = 36 indices.
    EXPECT_EQ(baked.triangles.size(), 72u) << "two boxes; the part without a bone is left out";
    // Starts inside out, so the first vertex sets both corners.
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (Vector3 v : baked.vertices) {
        lo = engine::Min(lo, v);
        hi = engine::Max(hi, v);
    }
    // The arm sits at x = 1 in the doll's frame and its box reaches 0.1 further. The body's box is
    // centred at y = 1 and reaches 0.5 down, which gives the lowest point.
    EXPECT_NEAR(hi.x, 1.1f, 1e-4) << "the arm, in the doll's frame whatever the doll's own turn";
    EXPECT_NEAR(lo.y, 0.5f, 1e-4);
    GameObject::Find("Doll/Body")->transform()->SetLocalPosition({0, 3, 0});
    // The same mesh is used again. Vertices left over from the first bake would keep the bottom at
    // 0.5 instead of 3 - 0.5 = 2.5.
    doll->BakeMesh(baked);
    float bottom = 1e9f;
    for (Vector3 v : baked.vertices) bottom = std::min(bottom, v.y);
    EXPECT_NEAR(bottom, 2.5f, 1e-4) << "a new bake takes the new pose";
    EXPECT_EQ(doll->PosedMesh().indices.size(), 72u);
}

}  // namespace
