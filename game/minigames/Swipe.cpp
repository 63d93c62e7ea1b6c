/*
 * Classifies single-finger touches as taps or swipes and raises the matching event list, while
 * tracking what lies under the pointer. Start works out the pixel threshold and finds the camera;
 * each Update then checks the keys, casts the pointer's ray and follows the touch. Gesture
 * collects the two end points in fp and lp over several frames, and Ended compares them once the
 * finger lifts. The ray and the gesture share no state, so swipes work without a camera.
 */
#include "game/minigames/Swipe.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraController.h"
#include "engine/camera/Ray.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "game/player/CameraManager.h"

namespace {
constexpr int kSwipePercentOfHeight = 15;

engine::Vector3 OnScreen(engine::Vector2 p) {
    return {p.x, p.y, 0};
}
}  // namespace

void Swipe::Start() {
    // The multiplication comes first because 15 / 100 in whole numbers would be 0. A height of
    // 1080 gives 162 pixels. It is worked out once, so a later change of screen size does not
    // alter it.
    dragDistance = static_cast<float>(engine::Screen::Height() * kSwipePercentOfHeight / 100);
    Lume::CameraManager* cameras = Lume::CameraManager::Instance();
    if (cameras && cameras->CameraBrain) camera = cameras->CameraBrain->GetComponent<engine::Camera>();
    // A swipe that hits no layers (a flat screen of cards) needs no camera.
    if (!camera && Mask != engine::LayerMask::Nothing())
        engine::Log::Warningf("{}: Swipe found no camera on the camera rig; the point under the pointer is not kept",
                              gameObject()->Path());
}

void Swipe::Update() {
    TestKeys();
    PointerRay();
    Gesture();
}

// The keys fire the lists directly, without looking at the four direction switches that Ended
// respects.
void Swipe::TestKeys() {
    if (engine::Input::GetKeyDown("Space")) UpSwipe_Event.Invoke();
    if (engine::Input::GetKeyDown("Keypad Enter")) Down_Swipe_Event.Invoke();
    if (engine::Input::GetKeyDown("Left")) Left_Swipe_Event.Invoke();
    if (engine::Input::GetKeyDown("Right")) Right_Swipe_Event.Invoke();
}

// Without a camera or a hit both values keep what the last hit gave them, so they may describe an
// earlier pointer position.
void Swipe::PointerRay() {
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::MousePosition());
    const auto hit = engine::Physics::Raycast(ray.origin, ray.direction, engine::Physics::kInfinity, Mask);
    if (!hit) return;
    DirectionFromCamera = hit->point;
    // The vector is scaled to length 1, so it tells the direction from this object but not the
    // distance.
    TouchPosition = (hit->point - transform()->Position()).Normalized();
}

// Two fingers or more are not a gesture; a finger left over when the others lift ends against the last
// touch-down.
void Swipe::Gesture() {
    if (engine::Input::TouchCount() != 1) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    // Began sets only fp; lp may still hold the previous gesture's point until a move or the lift
    // overwrites it. A cancelled touch does not reach Ended, so it counts as neither tap nor
    // swipe.
    switch (touch.phase) {
        case engine::TouchPhase::Began: fp = OnScreen(touch.position); break;
        case engine::TouchPhase::Moved: lp = OnScreen(touch.position); break;
        case engine::TouchPhase::Ended:
            lp = OnScreen(touch.position);
            Ended();
            break;
        case engine::TouchPhase::Stationary:
        case engine::TouchPhase::Canceled: break;
    }
}

// With a threshold of 162, a touch from (300, 500) to (500, 560) has dx 200 and dy 60 and is a
// swipe right. A movement of exactly the threshold is still a tap, and when dx equals dy the
// vertical direction wins. Larger y counts as up.
void Swipe::Ended() {
    const float dx = std::abs(lp.x - fp.x), dy = std::abs(lp.y - fp.y);
    if (dx <= dragDistance && dy <= dragDistance) {
        engine::Log::Info("Tap");
        return;
    }
    // Every swipe is logged, whether its direction is switched on or not.
    if (dx > dy) {
        // A difference of zero cannot get here, because dx is above the threshold, so the other
        // branch is truly a movement to the left.
        if (lp.x > fp.x) {
            engine::Log::Info("Right Swipe");
            if (Right_Swipe) Right_Swipe_Event.Invoke();
        } else {
            engine::Log::Info("Left Swipe");
            if (Left_Swipe) Left_Swipe_Event.Invoke();
        }
    } else if (lp.y > fp.y) {
        engine::Log::Info("Up Swipe");
        if (Up_Swipe) UpSwipe_Event.Invoke();
    } else {
        engine::Log::Info("Down Swipe");
        if (Down_Swipe) Down_Swipe_Event.Invoke();
    }
}

// The four switches start as false, so a component left at its defaults logs its swipes but fires
// no event list for them.
void Swipe::Register(engine::Registry& r) {
    r.Component<Swipe>("Swipe")
        .Field("Mask", &Swipe::Mask)
        .Field("fp", &Swipe::fp, engine::kRuntime)
        .Field("lp", &Swipe::lp, engine::kRuntime)
        .Field("dragDistance", &Swipe::dragDistance, engine::kRuntime)
        .Field("camera", &Swipe::camera, engine::kRuntime)
        .Field("TouchPosition", &Swipe::TouchPosition, engine::kRuntime)
        .Field("DirectionFromCamera", &Swipe::DirectionFromCamera, engine::kRuntime)
        .Field("Up_Swipe", &Swipe::Up_Swipe)
        .Field("Down_Swipe", &Swipe::Down_Swipe)
        .Field("Left_Swipe", &Swipe::Left_Swipe)
        .Field("Right_Swipe", &Swipe::Right_Swipe)
        .Field("UpSwipe_Event", &Swipe::UpSwipe_Event)
        .Field("Down_Swipe_Event", &Swipe::Down_Swipe_Event)
        .Field("Left_Swipe_Event", &Swipe::Left_Swipe_Event)
        .Field("Right_Swipe_Event", &Swipe::Right_Swipe_Event);
}
