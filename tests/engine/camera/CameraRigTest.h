// A world with a main camera carrying a camera controller (cutting between cameras until a test sets a
// blend), and virtual cameras placed along x, for the camera controller and virtual camera tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "tests/TestSupport.h"

namespace test {

class CameraRig {
  public:
    explicit CameraRig(uint64_t seed = 0) : tw({}, seed), world(tw.World()) {
        world.CreateScene("Test", "", 0);
        engine::GameObject* main = engine::GameObject::Create("Main");
        main->SetTag("MainCamera");
        camera = main->AddComponent<engine::Camera>();
        controller = main->AddComponent<engine::CameraController>();
        controller->defaultBlend.style = engine::CameraBlendStyle::Cut;
    }

    engine::VirtualCamera* MakeVirtual(const std::string& name, float x, int priority, float fov = 60) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform()->SetPosition({x, 0, 0});
        auto* vcam = object->AddComponent<engine::VirtualCamera>();
        vcam->priority = priority;
        vcam->fieldOfView = fov;
        return vcam;
    }
    float MainX() const { return camera->transform()->Position().x; }
    void Frames(int count) { world.RunFrames(count); }

    TestWorld tw;
    engine::World& world;
    engine::Camera* camera;
    engine::CameraController* controller;
};

class CameraRigTest : public ::testing::Test, public CameraRig {};

}  // namespace test
