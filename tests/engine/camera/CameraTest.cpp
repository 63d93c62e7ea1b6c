// Camera projection: world and screen points round-trip, view rays through the centre and the corners,
// the matrices agree with the point projection, the aspect follows the screen, and the main camera is
// the first enabled camera tagged "MainCamera".
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector4.h"
#include "engine/platform/Screen.h"
#include "tests/TestSupport.h"
#include "tests/engine/math/MathExpect.h"

namespace {

using engine::Camera;
using engine::Near;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Gives each test a fresh world with one empty scene. The tests rely on the default screen of 1280
// x 720 pixels unless they set another, so the centre of the picture is pixel (640, 360).
class CameraTest : public ::testing::Test {
  protected:
    CameraTest() : world(tw.World()) { world.CreateScene("Test", "", 0); }

    // Leaves the new camera enabled and untagged, with its clip planes at their defaults, so a
    // test that wants it found by Camera::Main() must tag it afterwards.
    Camera* MakeCamera(Vector3 position, Quaternion rotation, float fov, const std::string& name = "Eye") {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform()->SetPositionAndRotation(position, rotation);
        auto* camera = object->AddComponent<Camera>();
        camera->fieldOfView = fov;
        return camera;
    }

    // Must be declared before world: members are initialised in declaration order, and world is
    // bound to what tw.World() returns.
    test::TestWorld tw;
    engine::World& world;
};

TEST_F(CameraTest, WorldPointsRoundTripThroughTheScreen) {
    const Camera* camera = MakeCamera({1, 2, 3}, Quaternion::Euler(10, 30, 0), 50);
    // All the points lie in front of the turned camera. The last is only half a unit away from it
    // along each axis, which checks the conversion close to the eye as well.
    const Vector3 points[] = {{1, 2, 8}, {4, 0, 9}, {-3, 5, 12}, {1.5f, 2.5f, 3.5f}};
    for (const Vector3& p : points) {
        SCOPED_TRACE(engine::Show(p));
        const Vector3 screen = camera->WorldToScreenPoint(p);
        EXPECT_TRUE(Near(camera->ScreenToWorldPoint(screen), p, 1e-4f));
    }
}

TEST_F(CameraTest, ScreenPointsRoundTripThroughTheWorld) {
    const Camera* camera = MakeCamera({-4, 1, 0}, Quaternion::Euler(-20, 200, 5), 70);
    // The third component is the depth along the view, not a pixel; without it a pixel would stand
    // for a whole ray and could not be turned back into one point.
    const Vector3 screens[] = {{0, 0, 1}, {640, 360, 10}, {1280, 720, 0.5f}, {100, 650, 40}};
    for (const Vector3& s : screens) {
        SCOPED_TRACE(engine::Show(s));
        // The tolerance is a hundredth of a pixel, looser than for world points because x and y
        // run to 1280 and 720.
        EXPECT_TRUE(Near(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(s)), s, 1e-2f));
    }
}

// With a 90 degree view from the origin, the screen's edges lie at x = +-(16/9) z and y = +-z.
struct Corner {
    Vector2 pixel;
    // Its z is 1, so multiplying it by a depth gives the point seen through the pixel at that
    // depth.
    Vector3 direction;  ///< before normalising
};

// At 90 degrees of vertical view the half height at depth 1 is tan(45) = 1, so the half width
// equals the aspect, 1280 / 720.
const float kWide = 16.0f / 9.0f;
// Pixel (0, 0) is the lower left corner, hence the negative y there. Pixel 960 is halfway from the
// centre to the right edge, (960 - 640) / 640 = 0.5, which gives kWide / 2.
const Corner kCorners[] = {
    {{640, 360}, {0, 0, 1}},    {{0, 0}, {-kWide, -1, 1}},    {{1280, 0}, {kWide, -1, 1}},
    {{0, 720}, {-kWide, 1, 1}}, {{1280, 720}, {kWide, 1, 1}}, {{960, 360}, {kWide / 2, 0, 1}},
};

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndRunThroughThePixel) {
    Camera* camera = MakeCamera({0, 0, 0}, Quaternion::Identity(), 90);
    camera->nearClipPlane = 0.5f;
    for (const Corner& c : kCorners) {
        SCOPED_TRACE(engine::Show(c.pixel));
        const engine::Ray ray = camera->ScreenPointToRay(c.pixel);
        EXPECT_TRUE(Near(ray.direction, c.direction.Normalized(), 1e-5f));
        // The ray starts on the plane z = 0.5, not at a distance of 0.5 from the eye: for pixel
        // (0, 0) that is (-0.889, -0.5, 0.5), about 1.14 away.
        EXPECT_TRUE(Near(ray.origin, c.direction * 0.5f, 1e-5f));
        EXPECT_TRUE(Near(camera->WorldToScreenPoint(c.direction * 3), {c.pixel.x, c.pixel.y, 3}, 1e-3f));
    }
}

TEST_F(CameraTest, RaysTurnWithTheCamera) {
    const Camera* camera = MakeCamera({5, 1, 0}, Quaternion::Euler(0, 90, 0), 60);
    const engine::Ray ray = camera->ScreenPointToRay({640, 360});
    EXPECT_TRUE(Near(ray.direction, {1, 0, 0}, 1e-5f));
    // The near plane is not set here, so the 0.3 added to the camera's x of 5 is the default near
    // distance, now measured along +x.
    EXPECT_TRUE(Near(ray.origin, {5.3f, 1, 0}, 1e-5f));
}

TEST_F(CameraTest, MatricesProjectLikeWorldToScreenPoint) {
    const Camera* camera = MakeCamera({1, 2, 3}, Quaternion::Euler(15, -40, 0), 55);
    const Vector3 p{-2, 3, 9};
    // Vectors are columns, so the view matrix applies first and the projection second.
    const engine::Vector4 clip =
        camera->ProjectionMatrix() * (camera->ViewMatrix() * engine::Vector4{p.x, p.y, p.z, 1});
    const Vector3 screen = camera->WorldToScreenPoint(p);
    // After the division by w, x and y run from -1 to 1 across the picture; adding 1 and
    // multiplying by half the screen size gives pixels. The undivided w is the view depth, which
    // is why it matches screen.z.
    EXPECT_NEAR((clip.x / clip.w + 1) * 640, screen.x, 1e-2f);
    EXPECT_NEAR((clip.y / clip.w + 1) * 360, screen.y, 1e-2f);
    EXPECT_NEAR(clip.w, screen.z, 1e-4f);
}

TEST_F(CameraTest, AspectFollowsTheScreen) {
    const Camera* camera = MakeCamera({0, 0, 0}, Quaternion::Identity(), 90);
    engine::Screen::SetResolution(800, 800);
    EXPECT_FLOAT_EQ(Camera::Aspect(), 1);
    // On a square screen the 90 degree view reaches x = 2 and y = -2 at depth 2, so this point
    // falls exactly on the lower right corner.
    EXPECT_TRUE(Near(camera->WorldToScreenPoint({2, -2, 2}), {800, 0, 2}, 1e-3f));
}

TEST_F(CameraTest, RefusedResolutionWarnsAndKeepsTheSize) {
    // One bad dimension is enough to refuse the pair, even though 600 would be a usable height.
    engine::Screen::SetResolution(0, 600);
    EXPECT_EQ(engine::Screen::Width(), engine::Screen::kDefaultWidth);
    EXPECT_TRUE(tw.Log().Contains("Screen: refused the resolution 0 x 600"));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    MakeCamera({}, {}, 60, "Untagged");
    // Created and tagged before the real main camera, so a lookup that ignored the enabled state
    // would return this one.
    Camera* off = MakeCamera({}, {}, 60, "Off");
    off->gameObject()->SetTag("MainCamera");
    off->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* main = MakeCamera({}, {}, 60, "Main");
    main->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), main);
    // Deactivating the object counts like disabling the component: the camera's own flag is
    // untouched, yet it is no longer found.
    main->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, LensOutOfRangeWarnsNamingTheObjectAndField) {
    // Zero is the excluded lower bound of both fields. The checks happen while the scene loads,
    // and each bad field gets its own warning.
    tw.LoadSceneText(R"(
scene: Lens
objects:
  - name: Eye
    components:
      - {type: Camera, fieldOfView: 0, nearClipPlane: 0}
)");
    EXPECT_TRUE(tw.Log().Contains("Eye: Camera.fieldOfView 0 is outside 0..180 degrees"));
    EXPECT_TRUE(tw.Log().Contains("Eye: Camera.nearClipPlane 0 must be above 0"));
}

}  // namespace
