// The shopping cart: the throttle button's brake, reversing and turning on the spot at any frame rate,
// the wheel visuals, and the skid trails at full throttle only; and the engine glow held by W.
#include "game/vehicles/ShoppingCartDrive.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/input/Input.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicles/EngineController.h"
#include "tests/TestSupport.h"

namespace {

using engine::GameObject;
using engine::Input;

// Wheels front left and right, rear left and right; trails at the front corners and one at the back.
std::string CartScene(const std::string& cartFields, bool ground) {
    // The cart's fields are pasted straight after the component's type line, so a caller indents
    // them by eight spaces to line up with `type`, and leaves off the last line break because the
    // next literal begins with one. The ground box is 1 high and centred at y -0.5, which puts its
    // top at y 0, below the cart's wheels at y 0.3.
    return std::string(R"(scene: Test
objects:
)") +
           (ground ? "  - {name: Ground, position: [0, -0.5, 0], components: [{type: BoxCollider, size: [50, "
                     "1, 50]}]}\n"
                   : "") +
           R"(  - name: Wheel
    id: wheel
    active: false
    components: [{type: MeshRenderer, shape: Cylinder, size: [0.2, 0.1, 0.2]}]
  - name: Cart
    id: cart
    position: [0, 0.6, 0]
    components:
      - {type: RigidBody, mass: 30}
      - {type: BoxCollider, size: [0.8, 0.6, 1.2]}
      - type: ShoppingCartDrive
)" + cartFields +
           R"(
    children:
      - {name: FL, position: [-0.35, -0.3, 0.5], components: [{type: WheelCollider, radius: 0.1}]}
      - {name: FR, position: [0.35, -0.3, 0.5], components: [{type: WheelCollider, radius: 0.1}]}
      - {name: RL, position: [-0.35, -0.3, -0.5], components: [{type: WheelCollider, radius: 0.1}]}
      - {name: RR, position: [0.35, -0.3, -0.5], components: [{type: WheelCollider, radius: 0.1}]}
      - {name: TrailFL, position: [-0.35, -0.35, 0.5], components: [{type: TrailRenderer}]}
      - {name: TrailFR, position: [0.35, -0.35, 0.5], components: [{type: TrailRenderer}]}
      - {name: TrailBack, position: [0, -0.35, -0.5], components: [{type: TrailRenderer}]}
)";
}

// Builds the cart scene in a world of its own per test and drives it through the global input.
// Tests that need the cart set up before its first frame load the scene themselves instead of
// calling Load.
struct ShoppingCartDriveTest : ::testing::Test {
    void Load(const std::string& fields = "", bool ground = true) {
        world.LoadSceneText(CartScene(fields, ground));
        cart = GameObject::Find("Cart")->GetComponent<ShoppingCartDrive>();
        // One frame lets the components start, so that a test sees the starting state (brake on,
        // trails off, visuals made) before it gives any input.
        world.Frames(1);
    }
    static engine::WheelCollider* Wheel(const char* name) {
        return GameObject::Find(std::string("Cart/") + name)->GetComponent<engine::WheelCollider>();
    }
    static bool Emitting(const char* name) {
        return GameObject::Find(std::string("Cart/") + name)->GetComponent<engine::TrailRenderer>()->emitting;
    }
    // Sets the stick and the button once and then steps the world, relying on the input to hold
    // its values over all the frames. The frame length is 1 / fps seconds, so 60 frames at the
    // default rate are one second of driving.
    void Drive(float vertical, float horizontal, bool button, int frames = 1, double fps = 60) {
        Input::Get().SetAxis("Vertical", vertical);
        Input::Get().SetAxis("Horizontal", horizontal);
        Input::Get().SetButton("Vertical", button);
        for (int i = 0; i < frames; ++i) world.World().Frame(1 / fps);
    }
    float Yaw() const { return cart->transform()->EulerAngles().y; }

    test::TestWorld world;
    // Belongs to the loaded scene, not to the fixture; it is null until a scene is loaded.
    ShoppingCartDrive* cart = nullptr;
};

// As drive mode's vehicle: let go, it ignores the stick and is braked where it stands (also before it
// ever started); handed the stick again, it drives.
TEST_F(ShoppingCartDriveTest, LetGoByDriveModeItHoldsStillAndTakenAgainItDrives) {
    world.LoadSceneText(CartScene("", true));
    cart = GameObject::Find("Cart")->GetComponent<ShoppingCartDrive>();
    // Control is taken away before any frame has run, which is why Load, with its first frame, is
    // not used here.
    cart->SetPlayerControl(false);
    // The cart begins above the ground, so it gets thirty frames to drop and come to rest;
    // measured earlier, the fall itself would count as movement.
    world.Frames(30);
    const engine::Vector3 parked = cart->transform()->Position();
    Drive(1, 0.5f, true, 60);
    EXPECT_LT(engine::Distance(cart->transform()->Position(), parked), 0.01f);
    for (const char* wheel : {"FL", "FR", "RL", "RR"}) {
        EXPECT_EQ(Wheel(wheel)->brakeTorque, 5000) << wheel;
        EXPECT_EQ(Wheel(wheel)->motorTorque, 0) << wheel;
    }
    cart->SetPlayerControl(true);
    Drive(1, 0, true, 60);
    EXPECT_GT(engine::Distance(cart->transform()->Position(), parked), 0.5f);
}

TEST_F(ShoppingCartDriveTest, LettingGoOfTheThrottleBrakesEveryWheelAndPressingItAgainDrives) {
    Load();
    EXPECT_TRUE(cart->_brake) << "it starts braked";
    // Half stick to the right is expected to give 15 degrees on the front wheels, while full
    // throttle gives 300 on a rear wheel and a tenth of that, 30, in front.
    Drive(1, 0.5f, true);
    EXPECT_FALSE(cart->_brake);
    EXPECT_FLOAT_EQ(Wheel("RL")->motorTorque, 300);
    EXPECT_FLOAT_EQ(Wheel("FR")->motorTorque, 30) << "the front wheels get a tenth";
    EXPECT_FLOAT_EQ(Wheel("FL")->steerAngle, 15);
    EXPECT_FLOAT_EQ(Wheel("RR")->steerAngle, 0);
    for (const char* w : {"FL", "FR", "RL", "RR"}) EXPECT_FLOAT_EQ(Wheel(w)->brakeTorque, 0) << w;
    // Both the stick and the button are let go, since either one alone keeps the brake off.
    Drive(0, 0, false);
    EXPECT_TRUE(cart->_brake);
    EXPECT_FLOAT_EQ(Wheel("RL")->motorTorque, 0);
    for (const char* w : {"FL", "FR", "RL", "RR"}) EXPECT_FLOAT_EQ(Wheel(w)->brakeTorque, 5000) << w;
    Drive(1, 0, true);
    EXPECT_FALSE(cart->_brake);
}

// A touch stick has no throttle button: the stick itself releases the brake and lets it go again.
TEST_F(ShoppingCartDriveTest, AStickWithoutTheButtonDrivesToo) {
    Load();
    Drive(0.8f, 0, false);
    EXPECT_FALSE(cart->_brake);
    // The torque follows the stick: 0.8 of the full 300 is 240.
    EXPECT_FLOAT_EQ(Wheel("RR")->motorTorque, 240);
    Drive(0, 0, false);
    EXPECT_TRUE(cart->_brake);
}

// In the air, so that no wheel's grip turns the cart back.
TEST_F(ShoppingCartDriveTest, ReversingDrivesTheRearWheelsBackAndTurnsOnTheSpotAtAnyFrameRate) {
    Load("        rotateSpeed: 1", false);
    Drive(-1, 0, true);
    EXPECT_FLOAT_EQ(Wheel("RL")->motorTorque, -300);
    EXPECT_FLOAT_EQ(Wheel("FL")->motorTorque, -30);
    for (int fps : {60, 30}) {
        SCOPED_TRACE(fps);
        // Back to a yaw of 0, so that the second frame rate is not measured on top of the first
        // one's turn.
        cart->transform()->SetRotation({});
        // 30 frames of 1/60 second or 15 frames of 1/30 second: the same half second either way.
        // At a rotateSpeed of 1 that is 30 sixtieths and so 30 degrees; a turn counted per frame
        // would give only 15 at the lower rate.
        Drive(0, 1, false, fps / 2, fps);  // half a second standing still, steering right
        EXPECT_NEAR(Yaw(), 30, 1e-3) << "one degree per sixtieth of a second";
    }
    cart->transform()->SetRotation({});
    // The same half second as above, so turning on the spot would show up as 30 degrees here.
    Drive(1, 1, true, 30);
    EXPECT_NEAR(Yaw(), 0, 1e-3) << "driving, it steers with its wheels, not on the spot";
    Drive(-1, 1, true, 30);
    EXPECT_NEAR(Yaw(), 30, 1) << "reversing, it turns on the spot";
}

// Follows one cart through straight on, steering right and just below full throttle, so each step
// also checks that the trail of the step before has been switched off.
TEST_F(ShoppingCartDriveTest, TrailsShowOnlyAtExactlyFullThrottleOnTheSideAwayFromTheTurn) {
    Load();
    for (const char* t : {"TrailFL", "TrailFR", "TrailBack"})
        EXPECT_FALSE(Emitting(t)) << "off at start: " << t;
    Drive(1, 0, true);
    EXPECT_TRUE(Emitting("TrailFR")) << "straight on: the right front trail";
    EXPECT_FALSE(Emitting("TrailFL"));
    Drive(1, 0.4f, true);
    EXPECT_TRUE(Emitting("TrailFL")) << "steering right draws the left one";
    EXPECT_FALSE(Emitting("TrailFR"));
    EXPECT_FALSE(Emitting("TrailBack")) << "the rear trail is left alone";
    EXPECT_TRUE(cart->_isEmiting);
    // A throttle of 0.999 is as good as full to a player, yet it must end the trails: the
    // condition is the exact value 1, not a threshold near it.
    Drive(0.999f, 0.4f, true);
    for (const char* t : {"TrailFL", "TrailFR", "TrailBack"})
        EXPECT_FALSE(Emitting(t)) << "below full: " << t;
    EXPECT_FALSE(cart->_isEmiting);
}

TEST_F(ShoppingCartDriveTest, EveryWheelGetsAVisualMirroredOnTheLeftThatFollowsIt) {
    // Points the field at the inactive Wheel object of the scene by its id; the drive makes its
    // copies from that.
    Load("        wheelShape: {ref: wheel}");
    engine::Transform* left = GameObject::Find("Cart/FL")->transform();
    engine::Transform* right = GameObject::Find("Cart/RR")->transform();
    // An assertion rather than an expectation, because the lines below reach for the first child
    // and could not go on without it.
    ASSERT_EQ(left->ChildCount(), 1);
    // A negative x scale is what mirrors the copy on the left side; the right one keeps its
    // positive scale.
    EXPECT_LT(left->GetChild(0)->LocalScale().x, 0);
    EXPECT_GT(right->GetChild(0)->LocalScale().x, 0);
    // The template is inactive, so a copy has to be switched on to be seen.
    EXPECT_TRUE(left->GetChild(0)->gameObject()->ActiveSelf());
    Drive(1, 0, true, 20);
    // After twenty frames of driving, the visual must sit where the collider reports its wheel,
    // not at the fixed place of the collider's object.
    EXPECT_NEAR(engine::Distance(left->GetChild(0)->Position(), Wheel("FL")->WorldPose().position), 0, 1e-4);
    // Takes a null from Find as proof that the template is hidden, which depends on Find passing
    // over inactive objects.
    EXPECT_FALSE(GameObject::Find("Wheel")) << "the template stays hidden";
}

TEST_F(ShoppingCartDriveTest, WithoutAWheelShapeNoVisualsAreMade) {
    Load();
    Drive(1, 0, true, 5);
    EXPECT_EQ(GameObject::Find("Cart/FL")->transform()->ChildCount(), 0);
}

// Writes a small content folder with two materials and opens a world on it. The files must exist
// before the world is made, hence the pointer filled at the end of the constructor; content is
// declared before world, so the world is destroyed first.
struct EngineControllerTest : ::testing::Test {
    EngineControllerTest() {
        content.Write("build.yaml", "scenes:\n  - Test\n");
        content.Write("assets/materials/flame.yaml",
                      "type: Material\ncolors: [{name: _TintColor, value: [1, 0.5, 0.2, 0]}]\n");
        // Unlike the flame, this material also has a _ColorEdge, which is the difference the tests
        // rely on for the glow in every channel.
        content.Write("assets/materials/edge.yaml",
                      "type: Material\ncolors: [{name: _TintColor, value: [1, 1, 1, 0]}, {name: _ColorEdge, "
                      "value: [1, 1, 1, 1]}]\n");
        world = std::make_unique<test::TestWorld>(content.Dir());
    }
    // Takes the maxima as the text of a YAML list, matched by position to the effects A and B; a
    // list shorter than two is allowed, to test the warning.
    void Load(const std::string& alphas) {
        world->LoadSceneText(R"(scene: Test
objects:
  - {name: A, id: a, components: [{type: ParticleEffect, material: {asset: materials/flame}}]}
  - {name: B, id: b, components: [{type: ParticleEffect, material: {asset: materials/edge}}]}
  - name: Engine
    components:
      - type: Assets.Scripts.Engine.EngineController
        EngineParticleSystems: [{ref: a, component: ParticleEffect}, {ref: b, component: ParticleEffect}]
        MaxParticleSystemsAlpha: )" +
                             alphas + "\n");
        world->Frames(1);
    }
    static engine::Color Tint(const char* name) {
        return GameObject::Find(name)->GetComponent<engine::ParticleEffect>()->material->GetColor(
            "_TintColor");
    }
    test::TempContent content;
    std::unique_ptr<test::TestWorld> world;
};

TEST_F(EngineControllerTest, HoldingWForASecondBringsEachFlameUpToItsOwnBrightest) {
    Load("[1, 0.4]");
    Input::Get().SetKey("W", true);
    // The glow is expected to climb by about 1 a second and to fall as fast: one second held
    // brings A to 1, and half a second released takes it back to 0.5.
    world->World().RunSeconds(1.0);
    auto* engine = GameObject::Find("Engine")->GetComponent<Assets::Scripts::Engine::EngineController>();
    EXPECT_NEAR(engine->_speed, 1, 0.02f);
    const engine::Color a = Tint("A");
    EXPECT_NEAR(a.a, 1, 0.02f);
    EXPECT_FLOAT_EQ(a.g, 0.5f) << "a plain flame keeps its colour";
    // B began as white with alpha 0, so its red, green and blue have come down from 1 to 0.4 while
    // its alpha rose to 0.4.
    EXPECT_EQ(Tint("B"), (engine::Color{0.4f, 0.4f, 0.4f, 0.4f})) << "an edge-lit one glows in every channel";
    Input::Get().SetKey("W", false);
    world->World().RunSeconds(0.5);
    EXPECT_NEAR(Tint("A").a, 0.5f, 0.03f);
    EXPECT_EQ(world->Log().Count("EngineController"), 0u);
}

TEST_F(EngineControllerTest, TooFewMaximaAreWarnedAboutAndTheRestGlowFully) {
    Load("[0.3]");
    EXPECT_EQ(world->Log().Count("1 maximum alphas for 2 effects"), 1u);
    Input::Get().SetKey("W", true);
    // The extra fifth of a second carries the glow past the point where it is only nearly full, so
    // both values can be compared closely. B has no maximum in the list and ends at 1.
    world->World().RunSeconds(1.2);
    EXPECT_FLOAT_EQ(Tint("A").a, 0.3f);
    EXPECT_FLOAT_EQ(Tint("B").a, 1);
}

}  // namespace
