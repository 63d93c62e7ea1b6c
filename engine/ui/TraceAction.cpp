/*
 * Drives a finger or the mouse along a path for an input script. TraceStep checks the arguments,
 * ReadPath turns any of the sources into one Polyline of screen points, and the pointer goes down
 * at the first point straight away. The returned driver then converts elapsed real time to a
 * distance on each call, moves the pointer there, and returns true once it has lifted it at the
 * end. A mistake in the step gives a null driver and a message in error.
 */
#include "engine/ui/TraceAction.h"

#include <fmt/format.h>

#include <memory>

#include "engine/camera/Camera.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Bezier.h"
#include "engine/ui/TracedCurve.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

constexpr float kDefaultSpeed = 400;  // screen pixels per second: a child's unhurried finger
constexpr int kSamplesPerBezier = 32;
constexpr int kSamplesOfCurve = 256;

// A path of screen points walked by the distance travelled along it.
class Polyline {
  public:
    // Keeps lengths_[i] as the distance from the start to points_[i]: (0, 0), (3, 4), (3, 10) give
    // 0, 5, 11. A point equal to the one before is dropped, so repeats add no empty segment.
    void Add(Vector2 p) {
        if (!points_.empty()) {
            if (p == points_.back()) return;
            lengths_.push_back(lengths_.back() + (p - points_.back()).Magnitude());
        } else {
            lengths_.push_back(0);
        }
        points_.push_back(p);
    }
    bool Empty() const { return points_.empty(); }
    float Length() const { return lengths_.empty() ? 0 : lengths_.back(); }
    // Needs at least one point. Finds the first point at or beyond the distance and interpolates
    // from the one before it: with lengths 0, 5, 11, a distance of 8 lies halfway along the second
    // segment. A distance past the end gives the last point.
    Vector2 At(float distance) const {
        size_t i = 1;
        while (i < points_.size() && lengths_[i] < distance) ++i;
        if (i >= points_.size()) return points_.back();
        const float span = lengths_[i] - lengths_[i - 1];
        const float k = span > 0 ? (distance - lengths_[i - 1]) / span : 1;
        // A distance below 0 makes k negative; it is held at the start of the path.
        return points_[i - 1] + (points_[i] - points_[i - 1]) * std::max(0.0f, k);
    }

  private:
    std::vector<Vector2> points_;
    std::vector<float> lengths_;
};

// Stops at the first item that is not a point and names its line. The callers give up then, so
// points already appended are not used.
bool ReadPoints(const Value& list, std::vector<Vector2>& points, std::string& error, const char* what) {
    ReadContext ctx;
    for (const Value& item : list.Items()) {
        Vector2 p;
        if (!FieldCodec<Vector2>::Read(p, item, ctx)) {
            error = fmt::format("trace {}: each point is [x, y] (line {})", what, item.line);
            return false;
        }
        points.push_back(p);
    }
    return true;
}

// A point of a curve on the screen: a UI object's world position is in screen pixels already; anything
// else is seen through the main camera.
bool ToScreen(const GameObject& object, Vector3 world, Vector2& screen, std::string& error) {
    if (object.GetComponentInParent<UILayer>()) {
        screen = world.ToVector2();
        return true;
    }
    Camera* camera = Camera::Main();
    const Vector3 s = camera ? camera->WorldToScreenPoint(world) : Vector3{};
    // A depth of 0 or less means the point is not in front of the camera, so it has no usable
    // place on the screen.
    if (!camera || s.z <= 0) {
        error = fmt::format("trace \"{}\": {}", object.Path(), camera ? "behind the main camera" : "no main camera");
        return false;
    }
    screen = s.ToVector2();
    return true;
}

bool CurveOfObject(const Value& path, Polyline& line, std::string& error) {
    GameObject* object = GameObject::Find(path.Text());
    const TracedCurve* curve = object ? object->GetComponent<TracedCurve>() : nullptr;
    if (!curve) {
        error = object ? fmt::format("trace spline: \"{}\" has no curve to follow", path.Text())
                       : fmt::format("trace spline: no active object \"{}\"", path.Text());
        return false;
    }
    // Lays the UI out before sampling, so that a curve on a UI object is read where its rectangles
    // now stand.
    UiSystem::Get().LayOut();
    // Both ends are included, which makes 257 samples. Equal steps of t need not be equal
    // distances; the lengths kept by the Polyline even out the speed.
    for (int i = 0; i <= kSamplesOfCurve; ++i) {
        Vector2 at;
        if (!ToScreen(*object, curve->CurvePoint(static_cast<float>(i) / kSamplesOfCurve), at, error))
            return false;
        line.Add(at);
    }
    return true;
}

// error must be empty on entry, since the result is judged by whether it still is.
bool ReadPath(const Value& args, Polyline& line, std::string& error) {
    const Value* points = args.Find("points");
    const Value* spline = args.Find("spline");
    // True when both are given as well as when neither is.
    if ((points != nullptr) == (spline != nullptr)) {
        error = "trace needs either points: [[x, y], ...] or spline: (control points or an object path)";
        return false;
    }
    std::vector<Vector2> p;
    if (points) {
        if (!points->IsList() || !ReadPoints(*points, p, error, "points")) {
            // A value that is not a list leaves error empty and gets this general message; a bad
            // point keeps the more exact one from ReadPoints.
            if (error.empty()) error = "trace points: must be a list of [x, y]";
            return false;
        }
        for (Vector2 q : p) line.Add(q);
    } else if (spline->IsScalarLike()) {
        if (!CurveOfObject(*spline, line, error)) return false;
    } else {
        if (!spline->IsList() || !ReadPoints(*spline, p, error, "spline")) {
            if (error.empty()) error = "trace spline: must be control points or an object path";
            return false;
        }
        // Neighbouring curves share an end point: 4 points make one curve, 7 make two, and 6 are
        // refused because 5 is not a multiple of 3. The test for fewer than 4 is needed too, as a
        // single point would pass the second one.
        if (p.size() < 4 || (p.size() - 1) % 3 != 0) {
            error = fmt::format("trace spline: {} control points; a spline has 3 per curve and one more", p.size());
            return false;
        }
        // Steps by 3, so that the last point of one curve is the first of the next.
        for (size_t i = 0; i + 3 < p.size(); i += 3)
            for (int k = 0; k <= kSamplesPerBezier; ++k)
                line.Add(CubicBezier(p[i], p[i + 1], p[i + 2], p[i + 3], static_cast<float>(k) / kSamplesPerBezier));
    }
    if (line.Empty()) error = "trace: the path has no point";
    return error.empty();
}

// The finger (finger 0, like the other scripted pointers) or the mouse's left button.
void Point(bool mouse, Vector2 at, Vector2 delta, TouchPhase phase) {
    Input& input = Input::Get();
    if (!mouse) {
        input.SetTouches({Touch{0, at, delta, phase}});
        return;
    }
    // The position is set before the button, so that the press lands on the path and not where the
    // mouse was. Between the first and last phase the button is left as it is, held down.
    input.SetMouse(at);
    if (phase == TouchPhase::Began) input.SetMouseButton(0, true);
    if (phase == TouchPhase::Ended) input.SetMouseButton(0, false);
}

}  // namespace

InputScript::Driver TraceStep(const InputStep& step, std::string& error) {
    if (!step.args.IsMap()) {
        error = "trace needs {points: ...} or {spline: ...}, and may give speed: and with: touch|pointer";
        return nullptr;
    }
    for (const auto& [key, value] : step.args.Entries())
        if (key != "points" && key != "spline" && key != "speed" && key != "with") {
            error = fmt::format("trace: unknown \"{}\" (known: points, spline, speed, with)", key);
            return nullptr;
        }
    double speed = kDefaultSpeed;
    ReadContext ctx;
    // At a speed of 0 the distance would never grow, and a path of any length would never end.
    if (const Value* s = step.args.Find("speed"); s && (!ReadFloat(speed, *s, ctx) || speed <= 0)) {
        error = "trace speed: must be a number of pixels per second above 0";
        return nullptr;
    }
    const Value* with = step.args.Find("with");
    const std::string by = with ? with->Text() : "touch";
    if (by != "touch" && by != "pointer") {
        error = "trace with: must be touch or pointer";
        return nullptr;
    }
    // Owned jointly with the returned driver, which uses the path after this function has
    // returned.
    auto line = std::make_shared<Polyline>();
    if (!ReadPath(step.args, *line, error)) return nullptr;

    const bool mouse = by == "pointer";
    const Clock& clock = World::Current().GetClock();
    const double start = clock.realTime;
    // Shared so that the driver can update it between calls, although a lambda's own captured
    // copies are constant.
    auto last = std::make_shared<Vector2>(line->At(0));
    // The press happens here, before the driver's first call, and the clock is already running
    // from start.
    Point(mouse, *last, {}, TouchPhase::Began);
    // The clock is captured by reference to read the current time on each call, so it must live as
    // long as the driver.
    return [line, last, mouse, start, speed, &clock] {
        // Distance is computed from the start and not added up per frame, so uneven frames do not
        // change the speed: at 400, half a second gives 200 pixels.
        const auto travelled = static_cast<float>((clock.realTime - start) * speed);
        // When time overshoots, At still returns the last point, so the pointer lifts exactly
        // there. A path of one point has length 0 and ends on the first call, as a tap.
        const bool done = travelled >= line->Length();
        const Vector2 at = line->At(travelled);
        Point(mouse, at, at - *last, done ? TouchPhase::Ended : TouchPhase::Moved);
        *last = at;
        return done;
    };
}

}  // namespace engine
