// The effect scripts: scrolling water, the light flash, the shader parameter feed, the orbit camera with
// its limits, and the blaster decoration's shots.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/effects/Blaster.h"
#include "engine/effects/BlasterProjectile.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/input/Input.h"
#include "game/vehicles/ManualLightBehavior.h"
#include "game/vehicles/MouseOrbitController.h"
#include "tests/TestSupport.h"

namespace {

using engine::GameObject;
using engine::Input;
using engine::Vector3;

struct EffectScriptsTest : ::testing::Test {
    test::TestWorld world;
};

// Both objects name the same material asset, so the second shows whether the scroll leaked into
// it.
TEST_F(EffectScriptsTest, WaterScrollsAtItsSpeedOnItsOwnMaterial) {
    world.LoadSceneText(R"(scene: Test
objects:
  - {name: Pool, components: [{type: MeshRenderer, shape: Plane, material: {asset: materials/ball_red}}, {type: UvScroll, scrollSpeed_v: 0.25}]}
  - {name: Other, components: [{type: MeshRenderer, shape: Plane, material: {asset: materials/ball_red}}]}
)");
    world.World().RunSeconds(2);
    const engine::Vector2 offset =
        GameObject::Find("Pool")->GetComponent<engine::MeshRenderer>()->material->mainTextureOffset;
    // The offset runs backwards: minus speed times seconds. For v that is -0.25 x 2 = -0.5; for u
    // the scene sets no speed, and -1 after 2 s comes from a default of 0.5.
    EXPECT_NEAR(offset.x, -1, 0.02f);
    EXPECT_NEAR(offset.y, -0.5f, 0.01f);
    EXPECT_EQ(GameObject::Find("Other")->GetComponent<engine::MeshRenderer>()->material->mainTextureOffset,
              engine::Vector2::Zero());
}

TEST_F(EffectScriptsTest, TheLightFlashesAlongItsCurveOnceWhenPlayed) {
    world.LoadSceneText(R"(scene: Test
objects:
  - name: Lamp
    components:
      - {type: Light, lightType: Point, intensity: 0}
      - type: ManualLightBehavior
        LightCurve: [[0, 0, 0, 0], [0.5, 8, 0, 0], [1, 0, 0, 0]]
        GraphScaleX: 0.5
        GraphScaleY: 2
)");
    GameObject* lamp = GameObject::Find("Lamp");
    auto* light = lamp->GetComponent<engine::Light>();
    // Switched off first, so that the check after Play shows that Play switches it on.
    light->SetEnabled(false);
    world.Frames(2);
    lamp->GetComponent<ManualLightBehavior>()->Play();
    EXPECT_TRUE(light->IsEnabled());
    // GraphScaleX squeezes the curve's one second into half a second, so 0.25 s is the key at 0.5
    // with the value 8. GraphScaleY divides that by 2, giving 4.
    world.World().RunSeconds(0.25);
    EXPECT_NEAR(light->intensity, 4, 0.3f) << "the curve's peak, halved";
    world.World().RunSeconds(0.5);
    const float settled = light->intensity;
    world.World().RunSeconds(0.5);
    EXPECT_EQ(light->intensity, settled) << "it stopped after its run";
    EXPECT_NEAR(settled, 0, 0.3f);
}

TEST_F(EffectScriptsTest, TargetsTakeTheNamedShadingAndFollowThePositionEveryFrame) {
    world.LoadSceneText(R"(scene: Test
objects:
  - name: Presents
    id: presents
    components: [{type: MeshRenderer, shape: Box, material: {asset: materials/ball_red}}]
    children: [{name: Bow, components: [{type: MeshRenderer, shape: Box, material: {asset: materials/ball_red}}]}]
  - name: Wand
    position: [1, 2, 3]
    components: [{type: ShaderParameterSetter, TargetObjects: {ref: presents}, ChangeChilds: true, ParameterOffset: [0, 1, 0]}]
)");
    // The first frame uses the old place at (1, 2, 3); moving the wand afterwards shows that the
    // position is fed again and not just once at the start.
    world.Frames(1);
    GameObject::Find("Wand")->transform()->SetPosition({4, 0, 0});
    world.Frames(1);
    // ChangeChilds takes the bow along. The wand at (4, 0, 0) plus the offset (0, 1, 0) gives (4,
    // 1, 0).
    for (const char* name : {"Presents", "Presents/Bow"}) {
        const engine::Material* m =
            GameObject::Find(name)->GetComponent<engine::MeshRenderer>()->material.Get();
        EXPECT_EQ(m->shader, "WorldSpaceMaterialize") << name;
        const engine::Vector4 v = m->GetVector("_WorldPos");
        EXPECT_EQ((Vector3{v.x, v.y, v.z}), (Vector3{4, 1, 0})) << name;
    }
}

TEST_F(EffectScriptsTest, TheOrbitCameraTurnsWhileTheButtonIsHeldWithinItsPitchAndDistance) {
    world.LoadSceneText(R"(scene: Test
objects:
  - {name: Cake, id: cake, position: [0, 1, 0]}
  - {name: Eye, rotation: [30, 0, 0], components: [{type: MouseOrbitController, Target: {ref: cake}}]}
)");
    world.Frames(1);
    auto* orbit = GameObject::Find("Eye")->GetComponent<MouseOrbitController>();
    engine::Transform* eye = orbit->transform();
    Input::Get().SetAxis("Mouse ScrollWheel", 1);
    world.Frames(1);
    EXPECT_EQ(orbit->Distance, 5) << "nothing moves without the button";
    Input::Get().SetMouseButton(0, true);
    // The axis stays at 1, so the wheel goes on counting over the three frames and takes the
    // distance from 5 down to its lower limit.
    world.Frames(3);
    EXPECT_FLOAT_EQ(orbit->Distance, 0.5f) << "the wheel cannot take it through its target";
    EXPECT_NEAR(engine::Distance(eye->Position(), {0, 1, 0}), 0.5f, 1e-4);
    // One frame of extreme input reaches the far limit of 15 and the pitch limit of 80 degrees
    // together.
    Input::Get().SetAxis("Mouse ScrollWheel", -10);
    Input::Get().SetAxis("Mouse Y", -100);
    world.Frames(1);
    EXPECT_FLOAT_EQ(orbit->Distance, 15);
    EXPECT_NEAR(eye->EulerAngles().x, 80, 1e-3) << "pitch held at its limit";
    EXPECT_GT(eye->Position().y, 1) << "looking down at the cake, never flipped over it";
    Input::Get().SetMouseButton(0, false);
}

// Times in this test: the first shot comes at 1 s, and at speed 10 it needs 0.55 s to the wall's
// face at z 5.5, the wall being centred on 6 and one unit deep. It is removed 0.2 s after the hit,
// at about 1.75 s. The next shot would come at 3 s.
TEST_F(EffectScriptsTest, TheBlasterShootsWhileOnAndItsShotsStopAtTheFirstSurface) {
    world.LoadSceneText(R"(scene: Test
objects:
  - {name: Wall, position: [0, 0, 6], components: [{type: BoxCollider, size: [10, 10, 1]}]}
  - {name: Mark, id: mark, active: false}
  - {name: Shot, id: shot, active: false, components: [{type: BlasterProjectile, speed: 10, lifetime: 3, lifetimeAfterHit: 0.2, impact: {ref: mark}}]}
  - name: Popper
    id: popper
    components:
      - {type: ParticleEffect, playOnAwake: false}
      - {type: Blaster, projectile: {ref: shot}, repeatInterval: 2, muzzleFlash: {ref: popper, component: ParticleEffect}}
)");
    // Counts active objects, so the switched-off template named Shot is left out.
    auto shots = [] {
        int n = 0;
        for (GameObject* o : GameObject::AllObjects(false))
            n += o->GetComponent<engine::BlasterProjectile>() != nullptr;
        return n;
    };
    world.World().RunSeconds(0.9);
    EXPECT_EQ(shots(), 0) << "the first shot comes after a second";
    world.World().RunSeconds(0.2);
    EXPECT_EQ(shots(), 1);
    EXPECT_TRUE(GameObject::Find("Popper")->GetComponent<engine::ParticleEffect>()->IsPlaying());
    // Now at 1.65 s: the shot has hit and is not yet removed.
    world.World().RunSeconds(0.55);
    int marks = 0;
    for (GameObject* o : GameObject::AllObjects(false)) {
        if (auto* p = o->GetComponent<engine::BlasterProjectile>()) {
            EXPECT_TRUE(p->Hit());
            EXPECT_NEAR(o->transform()->Position().z, 5.5f, 1e-3) << "stopped on the wall's face";
        }
        // Either name is taken for the spawned impact; the template is inactive and not in this
        // list.
        if (o->Name() == "Mark(Clone)" || o->Name() == "Mark") ++marks;
    }
    EXPECT_EQ(marks, 1) << "one impact left";
    // Now at 1.95 s, past the removal at about 1.75 s.
    world.World().RunSeconds(0.3);
    EXPECT_EQ(shots(), 0) << "removed soon after its hit";
    // Switching the blaster off also has to stop its muzzle flash.
    GameObject::Find("Popper")->GetComponent<engine::Blaster>()->SetEnabled(false);
    EXPECT_FALSE(GameObject::Find("Popper")->GetComponent<engine::ParticleEffect>()->IsPlaying());
    world.World().RunSeconds(3);
    EXPECT_EQ(shots(), 0) << "no shots while off";
}

}  // namespace
