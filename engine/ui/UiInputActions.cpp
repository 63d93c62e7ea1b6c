#include "engine/ui/UiInputActions.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/camera/Camera.h"
#include "engine/core/FieldCodec.h"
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

// Where a step's pointer goes for an object: a UI object's centre, or a scene object's screen point
// through the main camera. nullopt with `error` set when there is no such active object or no view of it.
std::optional<Vector2> PointerAt(const GameObject& object, const char* step, std::string& error) {
    if (object.GetComponentInParent<UILayer>()) return CentreOf(object);
    Camera* camera = Camera::Main();
    if (!camera) {
        error = fmt::format("{} \"{}\": no main camera", step, object.Path());
        return std::nullopt;
    }
    const Vector3 screen = camera->WorldToScreenPoint(object.transform()->Position());
    if (screen.z <= 0) {
        error = fmt::format("{} \"{}\": the object is behind the main camera", step, object.Path());
        return std::nullopt;
    }
    return screen.ToVector2();
}

GameObject* FindObject(const Value* path, const char* what, std::string& error) {
    if (!path || !path->IsScalarLike()) {
        error = fmt::format("{} needs an object path", what);
        return nullptr;
    }
    GameObject* object = GameObject::Find(path->Text());
    if (!object) error = fmt::format("no active object \"{}\"", path->Text());
    return object;
}

// A drag's end: an object (UI or scene) by path, or a screen point [x, y].
std::optional<Vector2> DragTarget(const Value* to, std::string& error) {
    if (to && to->IsList()) {
        Vector2 point;
        ReadContext ctx;
        if (FieldCodec<Vector2>::Read(point, *to, ctx)) return point;
        error = "drag to: must be an object path or a screen point [x, y]";
        return std::nullopt;
    }
    GameObject* target = FindObject(to, "drag to:", error);
    return target ? PointerAt(*target, "drag to:", error) : std::nullopt;
}

// A scene object is pressed where the main camera sees it and pulled with its collider's pointer events;
// a UI object through the UI's, whose drag begins past a threshold.
InputScript::Driver Drag(const InputStep& step, std::string& error) {
    const bool map = step.args.IsMap();
    GameObject* object = FindObject(map ? step.args.Find("object") : nullptr, "drag object:", error);
    if (!object) return nullptr;
    const std::optional<Vector2> fromPoint = PointerAt(*object, "drag", error);
    if (!fromPoint) return nullptr;
    const std::optional<Vector2> toPoint = DragTarget(map ? step.args.Find("to") : nullptr, error);
    if (!toPoint) return nullptr;
    const Vector2 from = *fromPoint, to = *toPoint;
    if (object->GetComponentInParent<UILayer>())
        WarnIfCovered("drag", *object, from);
    else
        ColliderPointer::Get();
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
    GameObject* object = FindObject(&step.args, "tap", error);
    const std::optional<Vector2> at = object ? PointerAt(*object, "tap", error) : std::nullopt;
    if (!at) return nullptr;
    ColliderPointer::Get();
    SetPointer(*at, {}, TouchPhase::Began);
    return [at = *at] {
        SetPointer(at, {}, TouchPhase::Ended);
        return true;
    };
}

// The pointer down on the object (as a click or a tap would press it), held still for some seconds of
// real time, then up: how a finger holds an on-screen button such as the spray.
InputScript::Driver Hold(const InputStep& step, std::string& error) {
    const bool map = step.args.IsMap();
    GameObject* object = FindObject(map ? step.args.Find("object") : nullptr, "hold object:", error);
    double seconds = 0;
    ReadContext ctx;
    const Value* s = map ? step.args.Find("seconds") : nullptr;
    if (object && (!s || !ReadFloat(seconds, *s, ctx) || seconds < 0))
        error = "hold needs {object: path, seconds: number from 0}";
    const std::optional<Vector2> at = error.empty() ? PointerAt(*object, "hold", error) : std::nullopt;
    if (!at) return nullptr;
    if (!object->GetComponentInParent<UILayer>()) ColliderPointer::Get();
    SetPointer(*at, {}, TouchPhase::Began);
    const double until = World::Current().GetClock().realTime + seconds;
    return [at = *at, until] {
        if (World::Current().GetClock().realTime + 1e-9 < until) return false;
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
    script.AddAction("hold", &Hold);
    script.AddAction("testButton", &PressTestButton);
    script.AddAction("tap", &Tap);
    script.AddAction("trace", &TraceStep);
}

}  // namespace engine
