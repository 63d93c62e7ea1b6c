// The 3D view's data without a window: built-in shapes fill their box with outward faces, materials
// combine their properties, renderers join their world's draw list while enabled, trails and particle
// effects move on with game time, broken pictures become the magenta stand-in, and a font file that leads
// out of the assets folder is not read.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/graphics/PrimitiveMesh.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TrailRenderer.h"
#include "tests/TestSupport.h"

namespace {

using engine::PrimitiveShape;
using engine::Vector3;

TEST(PrimitiveMesh, EveryShapeFillsItsBoxWithFacesTurnedOutward) {
    // Three different sides, so a shape that swaps two axes fails the bounds checks.
    const Vector3 size{2, 3, 4};
    for (PrimitiveShape shape : {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Capsule,
                                 PrimitiveShape::Cylinder, PrimitiveShape::Ramp}) {
        SCOPED_TRACE(static_cast<int>(shape));
        const engine::MeshData mesh = engine::BuildPrimitive(shape, size);
        // These two stop the test, because the loop below reads indices three at a time.
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        EXPECT_NEAR(mesh.boundsMax.x - mesh.boundsMin.x, 2, 1e-3);
        EXPECT_NEAR(mesh.boundsMax.y - mesh.boundsMin.y, 3, 1e-3);
        EXPECT_NEAR(mesh.boundsMax.z - mesh.boundsMin.z, 4, 1e-3);
        // A closed solid centred on the origin: each face's winding points away from the centre.
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const Vector3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                          c = mesh.positions[mesh.indices[i + 2]];
            // The cross product points to the side the winding faces, and its length is twice the
            // triangle's area.
            const Vector3 facing = engine::Cross(b - a, c - a);
            // Triangles with almost no area have no usable direction, so they are passed over.
            if (facing.SqrMagnitude() < 1e-10f) continue;
            // On the box's face at x = 1, edges (0, 3, 0) and (0, 0, 4) give (12, 0, 0), and the
            // dot product with the face's centre is 12; reversed winding would give -12. A face
            // whose plane runs through the origin gives about 0, which the small negative limit
            // lets pass despite rounding.
            EXPECT_GE(engine::Dot(facing, (a + b + c) * (1.0f / 3)), -1e-4f) << "triangle " << i / 3;
        }
    }
}

TEST(PrimitiveMesh, NothingForNoShapeOrABadSize) {
    EXPECT_TRUE(engine::BuildPrimitive(PrimitiveShape::None, {1, 1, 1}).indices.empty());
    EXPECT_TRUE(engine::BuildPrimitive(PrimitiveShape::Box, {1, -1, 1}).indices.empty());
    // NAN makes every ordered comparison false, so a check written as size <= 0 would let it
    // through.
    EXPECT_TRUE(engine::BuildPrimitive(PrimitiveShape::Sphere, {1, NAN, 1}).indices.empty());
}

TEST(Material, TintAlphaAndEmissionShapeTheDrawnColour) {
    engine::Material m;
    m.color = {0.5f, 1, 1, 1};
    EXPECT_FALSE(m.HasProperty("_TintColor"));
    EXPECT_EQ(m.GetFloat("_Alpha"), 0) << "a missing float reads 0";
    m.SetColor("_TintColor", {1, 0.5f, 1, 1});
    m.SetFloat("_Alpha", 0.25f);
    m.SetColor("_EmissionColor", {0.1f, 0.2f, 0.3f, 1});
    // Colour and tint multiply per channel: red 0.5 x 1, green 1 x 0.5. Alpha is 1 x 0.25 from the
    // float property. Emission is read separately.
    const engine::Color drawn = m.DrawnColor();
    EXPECT_FLOAT_EQ(drawn.r, 0.5f);
    EXPECT_FLOAT_EQ(drawn.g, 0.5f);
    EXPECT_FLOAT_EQ(drawn.a, 0.25f);
    EXPECT_FLOAT_EQ(m.Emission().b, 0.3f);
}

TEST(Renderer, InstanceMaterialIsItsOwn) {
    test::TestWorld world;
    world.LoadSceneText("scene: Test\nobjects: []\n");
    engine::Material shared;
    auto* a = engine::GameObject::Create("A")->AddComponent<engine::MeshRenderer>();
    auto* b = engine::GameObject::Create("B")->AddComponent<engine::MeshRenderer>();
    a->material = &shared;
    b->material = &shared;
    // The first call puts a copy into a's slot and returns it, so the red goes to the copy while b
    // still points at the shared material.
    a->MaterialInstance()->color = engine::Color::Red();
    EXPECT_EQ(b->material.Get(), &shared);
    // The shared material keeps its full green, which a red written through to it would have
    // replaced.
    EXPECT_EQ(shared.color.g, 1);
    EXPECT_EQ(a->MaterialInstance(), a->material.Get()) << "the instance is made once";
}

TEST(Renderer, InTheDrawListWhileEnabledOnAnActiveObject) {
    test::TestWorld world;
    world.LoadSceneText("scene: Test\nobjects: []\n");
    engine::GameObject* object = engine::GameObject::Create("Box");
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    // Held by reference, so each count below reads the list as it is at that moment.
    const auto& list = engine::GraphicsSystem::Get().Renderers();
    // Counting instead of finding also catches a renderer that was listed twice.
    EXPECT_EQ(std::count(list.begin(), list.end(), renderer), 1);
    renderer->SetEnabled(false);
    EXPECT_EQ(std::count(list.begin(), list.end(), renderer), 0);
    // Enabled again first, so that the inactive object is the only reason left for the renderer to
    // be missing.
    renderer->SetEnabled(true);
    object->SetActive(false);
    EXPECT_EQ(std::count(list.begin(), list.end(), renderer), 0);
}

TEST(TrailRenderer, DropsPointsAsItMovesAndForgetsOldOnes) {
    test::TestWorld world;
    world.LoadSceneText("scene: Test\nobjects: []\n");
    engine::GameObject* object = engine::GameObject::Create("Runner");
    auto* trail = object->AddComponent<engine::TrailRenderer>();
    // The time is how many seconds a point is kept, and the distance is how far the object moves
    // before a new one is dropped.
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
    for (int i = 0; i < 30; ++i) {
        object->transform()->Translate({0.1f, 0, 0});
        world.Frames(1);
    }
    // 3 metres at 0.1 per frame, a point per 0.5 m, each kept half a second (30 frames).
    EXPECT_GE(trail->Points().size(), 5u);
    // The range leaves room for the rounding of summed 0.1 steps and for points just at the edge
    // of their age.
    EXPECT_LE(trail->Points().size(), 7u);
    // 31 frames are just over the half second, so each point dropped on the way has expired.
    world.Frames(31);
    EXPECT_EQ(trail->Points().size(), 1u) << "only the point where it rests";
}

TEST(ParticleEffect, BurstsFadeAndTheSameSeedGivesTheSameParticles) {
    // Builds a whole new world per call, so two runs share nothing but the seed. The checks inside
    // use EXPECT because ASSERT needs a function that returns void, and this one returns the
    // positions.
    auto positions = [](uint64_t seed) {
        test::TestWorld world({}, seed);
        world.LoadSceneText(R"(
scene: Test
objects:
  - name: Poof
    components:
      - {type: ParticleEffect, looping: false, duration: 0.1, rateOverTime: 0, burstCount: 20, startLifetime: 0.5}
)");
        // 3 frames are 0.05 s, inside both the 0.1 s duration and the 0.5 s lifetime. With a rate
        // of 0 the burst is the only source, so all 20 particles are alive.
        world.Frames(3);
        auto* effect = engine::GameObject::Find("Poof")->GetComponent<engine::ParticleEffect>();
        EXPECT_EQ(effect->ParticleCount(), 20);
        std::vector<float> xs;
        for (const auto& p : effect->Particles()) xs.push_back(p.position.x);
        // 43 frames in all are about 0.72 s, past the lifetime of the burst, and without looping
        // the effect has stopped too.
        world.Frames(40);
        EXPECT_EQ(effect->ParticleCount(), 0);
        EXPECT_FALSE(effect->IsPlaying());
        return xs;
    };
    // The floats are compared exactly, since the same seed has to repeat the same arithmetic.
    // Nothing here says that another seed gives other positions.
    EXPECT_EQ(positions(7), positions(7));
}

// A font that ships with the game is a file below the assets folder, not a link from there to elsewhere.
TEST(Font, AFileLinkedFromOutsideTheAssetsIsNotRead) {
    constexpr const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(kSans)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    test::TempContent content;
    const std::string assets = content.Dir() + "/assets";
    // Writing a placeholder creates the folder, which copy_file and create_symlink would not do
    // themselves.
    content.Write("assets/fonts/.keep", "");
    std::filesystem::copy_file(kSans, assets + "/fonts/own.ttf");
    // Both names lead to the same font data, so the link alone decides which one is refused.
    std::filesystem::create_symlink(kSans, assets + "/fonts/linked.ttf");
    engine::Font font;
    // The link comes first, so refusing it must not keep the next file from being tried.
    font.files = {"fonts/linked.ttf", "fonts/own.ttf"};

    EXPECT_EQ(font.Candidates(assets), std::vector<std::string>{assets + "/fonts/own.ttf"});
    // Candidates drops the link without a word in its result; Check is what reports it.
    const std::vector<std::string> problems = font.Check(assets);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "Font.files: " + assets + "/fonts/linked.ttf leads through a symbolic link to " +
                               kSans + ", outside " + assets);
}

TEST(Texture, UnreadablePictureIsTheMagentaStandInWithAWarning) {
    test::TempContent content;
    content.Write("assets/textures/broken.png", "not a picture");
    test::TestWorld world(content.Dir());
    auto texture = engine::Texture::FromFile(content.Dir() + "/assets/textures/broken.png");
    EXPECT_TRUE(texture->IsStandIn());
    // Four bytes per pixel, red, green, blue and alpha, so the first three bytes below are the
    // first pixel's colour. This has to hold before they are read.
    ASSERT_EQ(texture->Pixels().size(), static_cast<size_t>(texture->Width() * texture->Height() * 4));
    EXPECT_EQ(texture->Pixels()[0], 255);
    EXPECT_EQ(texture->Pixels()[1], 0);
    EXPECT_EQ(texture->Pixels()[2], 255);
    EXPECT_TRUE(world.Log().Contains("broken.png"));
}

// Pictures are read whole from regular files only, and a header that claims more than the largest
// picture is refused before anything is decoded (a few bytes must not ask for gigabytes).
TEST(Texture, PicturesAreBoundedAndReadOnlyFromRegularFiles) {
    test::TempContent content;
    const std::string dir = content.Dir() + "/assets/textures/";
    // The second row has alpha values of 4, 8 and 12, so colours multiplied by alpha on loading
    // would fail the exact comparison below.
    const uint8_t rgba[3 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                     1,   2, 3, 4,   5, 6,   7, 8,   9, 10, 11, 12};
    // The picture writer does not create folders, so this placeholder makes the one it writes
    // into.
    content.Write("assets/textures/.keep", "");
    // The last argument is the length of a row in bytes: 3 pixels of 4 bytes.
    ASSERT_TRUE(stbi_write_png((dir + "small.png").c_str(), 3, 2, 4, rgba, 3 * 4));
    // A PNG signature, a header of 5000 by 5000 pixels and an empty data chunk, with their checksums.
    std::string huge = "\x89PNG\r\n\x1a\n";
    // The length is passed because the data holds zero bytes, where a plain C string would end. 25
    // is 4 for the chunk's length, 4 for its type, 13 of header data and 4 of checksum.
    huge += std::string("\0\0\0\x0dIHDR\0\0\x13\x88\0\0\x13\x88\x08\x06\0\0\0\x5d\x98\x87\xcb", 25);
    // 12 bytes, as the chunk has a length, a type and a checksum but no data.
    huge += std::string("\0\0\0\0IDAT\x35\xaf\x06\x1e", 12);
    content.Write("assets/textures/huge.png", huge);
    // The content decides, not the name: this is plain text under a name that contains .png.
    content.Write("assets/textures/huge.png.txt", "a description of huge.png");
    test::TestWorld world(content.Dir());

    auto small = engine::Texture::FromFile(dir + "small.png");
    ASSERT_FALSE(small->IsStandIn());
    EXPECT_EQ(small->Width(), 3);
    EXPECT_EQ(small->Height(), 2);
    EXPECT_EQ(small->Pixels(), std::vector<uint8_t>(std::begin(rgba), std::end(rgba)));
    // JPEG is lossy and has no alpha, so only the size is compared: 3 x 2 pixels still widened to
    // 4 bytes each.
    auto jpeg = engine::Texture::FromFile(FW_SOURCE_DIR "/fuzz/seeds/png/gradient-3x2.jpg");
    ASSERT_FALSE(jpeg->IsStandIn());
    EXPECT_EQ(jpeg->Pixels().size(), 3u * 2 * 4);
    EXPECT_FALSE(jpeg->IsStandIn()) << "decoded";

    struct Case {
        std::string file;
        std::string reason;
    };
    // Each case is refused for a different reason. /dev/zero has no end, so reading it whole would
    // not finish; it has to be turned away by its file type.
    const Case cases[] = {
        {dir + "huge.png", "5000 by 5000 pixels is not from 1 to 4096 on each side"},
        {"/dev/zero", "it is not a regular file"},
        {dir + "huge.png.txt", "not a PNG or JPEG picture"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(engine::Texture::FromFile(c.file)->IsStandIn()) << c.file;
        // The log gathers the lines of all the cases, so the reasons must differ for each check to
        // mean something.
        EXPECT_TRUE(world.Log().Contains(c.reason)) << c.file;
    }
}

}  // namespace
