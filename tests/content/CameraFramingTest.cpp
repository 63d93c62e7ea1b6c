// The third-person camera looks over the player's right shoulder: seen from it, the whole figure stays
// left of the middle of the view, so the player never hides what lies ahead; indoors and out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneManager.h"
#include "tests/TestSupport.h"

namespace {

using engine::Vector3;

struct Framing {
    const char* scene;
    int level;   // "Activity": in the house, a level without an opening cut-scene
    int frames;  // until the camera has settled behind the player (the house loads its rooms first)
};

const Framing kScenes[] = {{"TestYard", 0, 30}, {"House", 4, 240}};

// The right-most screen x of the corners of every shape the player is drawn with.
float RightEdge(const engine::Camera& camera, const engine::GameObject& player) {
    float right = -1e9f;
    for (const engine::MeshRenderer* r : player.GetComponentsInChildren<engine::MeshRenderer>())
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 half = r->size * 0.5f;
            const Vector3 local = r->center + Vector3{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                                      corner & 4 ? half.z : -half.z};
            right = std::max(right, camera.WorldToScreenPoint(r->transform()->TransformPoint(local)).x);
        }
    return right;
}

TEST(CameraFraming, ThePlayerStaysLeftOfTheMiddleOfTheView) {
    for (const Framing& f : kScenes) {
        SCOPED_TRACE(f.scene);
        test::TestWorld world;
        engine::Prefs::SetInt("Activity", f.level);
        for (const std::string& p : world.World().Service<engine::SceneManager>().LoadNow(f.scene)) ADD_FAILURE() << p;
        world.Frames(f.frames);
        const engine::GameObject* player = engine::GameObject::Find("Player");
        const engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(camera, nullptr);
        EXPECT_LT(RightEdge(*camera, *player), engine::Screen::Width() * 0.48f);
    }
}

}  // namespace
