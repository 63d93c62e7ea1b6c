#include "engine/ui/UiInputActions.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/ui/ColliderPointer.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/TestButtons.h"
#include "engine/ui/TraceAction.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Scripted pointers use finger 0, like the touch step; steps run one at a time.
constexpr int kScriptFinger = 0;
// Frames of movement between the press and the release of a scripted drag.
constexpr int kDragFrames = 8;

void SetPointer(Vector2 at, Vector2 delta, TouchPhase phase) {
    Input::Get().SetTouches({Touch{kScriptFinger, at, delta, phase}});
}

// The active UI object a step names, or nullptr with `error` set.
GameObject* FindUiObject(const Value* path, const char* what, std::string& error) {
    if (!path || !path->IsScalarLike()) {
        error = fmt::format("{} needs an object path", what);
        return nullptr;
    }
    GameObject* object = GameObject::Find(path->Text());
    if (!object)
        error = fmt::format("no active object \"{}\"", path->Text());
    else if (!object->GetComponentInParent<UILayer>())
        error = fmt::format("\"{}\" is not inside a UILayer", path->Text());
    return error.empty() ? object : nullptr;
}

// The screen position of a UI object's centre, after laying out the UI.
Vector2 CentreOf(const GameObject& object) {
    UiSystem::Get().LayOut();
    return UIRect::WorldCenterOf(*object.transform()).ToVector2();
}

// A click or drag that lands on something else still happens, as a player's would; the warning says why
// the object may not react.
void WarnIfCovered(const char* step, const GameObject& object, Vector2 at) {
    GameObject* hit = UiSystem::Get().Raycast(at);
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->Parent())
        if (t->gameObject() == &object) return;
    Log::Warningf("{}: the pointer at ({:.0f}, {:.0f}) meets {} rather than \"{}\"", step, at.x, at.y,
                  hit ? "\"" + hit->Path() + "\"" : std::string("no raycast target"), object.Path());
}

InputScript::Driver Click(const InputStep& step, std::string& error) {
    GameObject* object = FindUiObject(&step.args, "click", error);
    if (!object) return nullptr;
    const Vector2 at = CentreOf(*object);
    WarnIfCovered("click", *object, at);
    SetPointer(at, {}, TouchPhase::Began);
    return [at] {
        SetPointer(at, {}, TouchPhase::Ended);
        return true;
    };
}

InputScript::Driver Drag(const InputStep& step, std::string& error) {
    const bool map = step.args.IsMap();
    GameObject* object = FindUiObject(map ? step.args.Find("object") : nullptr, "drag object:", error);
    GameObject* target =
        object ? FindUiObject(map ? step.args.Find("to") : nullptr, "drag to:", error) : nullptr;
    if (!target) return nullptr;
    const Vector2 from = CentreOf(*object);
    const Vector2 to = CentreOf(*target);
    WarnIfCovered("drag", *object, from);
    SetPointer(from, {}, TouchPhase::Began);
    // The first move only just passes the drag threshold, so that the drag begins next to where the
    // pointer went down, as a finger's does (what keeps its grab offset lands where it is let go); the
    // other moves go evenly to the target.
    const float distance = (to - from).Magnitude();
    const Vector2 start =
        distance > 0
            ? from + (to - from) * (std::min(PointerDispatcher::kDragThreshold + 1, distance) / distance)
            : from;
    auto frame = std::make_shared<int>(0);
    auto last = std::make_shared<Vector2>(from);
    return [start, to, frame, last] {
        const int k = ++*frame;
        if (k > kDragFrames) {
            SetPointer(to, {}, TouchPhase::Ended);
            return true;
        }
        const Vector2 at =
            start + (to - start) * (static_cast<float>(k - 1) / static_cast<float>(kDragFrames - 1));
        SetPointer(at, at - *last, TouchPhase::Moved);
        *last = at;
        return false;
    };
}

// The pointer goes down at the object's screen point through the main camera and up the next frame;
// what it meets there gets the press, as a player's finger would.
InputScript::Driver Tap(const InputStep& step, std::string& error) {
    if (!step.args.IsScalarLike()) {
        error = "tap needs an object path";
        return nullptr;
    }
    GameObject* object = GameObject::Find(step.args.Text());
    Camera* camera = Camera::Main();
    if (!object)
        error = fmt::format("no active object \"{}\"", step.args.Text());
    else if (!camera)
        error = fmt::format("tap \"{}\": no main camera", step.args.Text());
    if (!error.empty()) return nullptr;
    const Vector3 screen = camera->WorldToScreenPoint(object->transform()->Position());
    if (screen.z <= 0) {
        error = fmt::format("tap \"{}\": the object is behind the main camera", step.args.Text());
        return nullptr;
    }
    ColliderPointer::Get();
    const Vector2 at = screen.ToVector2();
    SetPointer(at, {}, TouchPhase::Began);
    return [at] {
        SetPointer(at, {}, TouchPhase::Ended);
        return true;
    };
}

InputScript::Driver PressTestButton(const InputStep& step, std::string& error) {
    if (!step.args.IsScalarLike())
        error = "testButton needs a label";
    else if (!TestButtons::Get().Click(step.args.Text()))
        error = fmt::format("no test button \"{}\" was shown in the last frame", step.args.Text());
    return nullptr;
}

}  // namespace

void RegisterUiInputActions(World& world) {
    world.Service<TestButtons>();
    InputScript& script = world.Service<InputScript>();
    script.AddAction("click", &Click);
    script.AddAction("drag", &Drag);
    script.AddAction("testButton", &PressTestButton);
    script.AddAction("tap", &Tap);
    script.AddAction("trace", &TraceStep);
}

}  // namespace engine
