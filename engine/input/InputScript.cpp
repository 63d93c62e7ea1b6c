/*
 * Plays a list of input steps against the running world. LoadValue checks the whole list and turns
 * it into InputSteps; Tick, run once a frame as a world phase, waits for the conditions of the
 * step at next_ and then calls the action registered under its name. An action either acts at once
 * or returns a driver, which Tick polls on later frames before it looks at any further step. Log
 * lines are captured from construction on, so that steps can wait for text, and what failed or
 * never ran is reported by Problems.
 */
#include "engine/input/InputScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Text.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Scalar.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/SceneDescription.h"
#include "engine/scene/Yaml.h"

namespace engine {
namespace {

// Reports a missing or unusable name through `error` and still returns a string, so callers must
// test `error` before they use the result.
std::string NameArg(const InputStep& step, std::string& error) {
    const Value* name = step.args.IsMap() ? step.args.Find("name") : nullptr;
    if (!name || !name->IsScalarLike()) error = fmt::format("{} needs {{name: ...}}", step.action);
    return name ? name->Text() : std::string();
}

}  // namespace

InputScript::InputScript(World& world) : world_(world), log_(std::make_shared<CaptureLogSink>()) {
    Log::AddSink(log_);
    world.AddPhase(FrameWork::InputScript, [this] { Tick(); });

    AddAction("axis", [](const InputStep& step, std::string& error) -> Driver {
        const std::string name = NameArg(step, error);
        const Value* value = step.args.IsMap() ? step.args.Find("value") : nullptr;
        double v = 0;
        ReadContext ctx;
        if (!value || !ReadFloat(v, *value, ctx)) error = "axis needs {name: ..., value: number}";
        if (error.empty()) Input::Get().SetAxis(name, static_cast<float>(v));
        return nullptr;
    });
    // Pressed for one frame, or with held: true / false held down until a later step lets it go.
    AddAction("button", [](const InputStep& step, std::string& error) -> Driver {
        const std::string name = NameArg(step, error);
        const Value* held = step.args.IsMap() ? step.args.Find("held") : nullptr;
        bool hold = false;
        ReadContext ctx;
        if (held && !ReadBool(hold, *held, ctx)) error = "button held: must be true or false";
        if (!error.empty()) return nullptr;
        // Leaving held out differs from held: false. Without it the button is pressed and let go
        // by itself a frame later; held: false only releases, ending an earlier held: true.
        if (held)
            Input::Get().SetButton(name, hold);
        else
            Input::Get().PressButton(name);
        return nullptr;
    });
    AddAction("key", [](const InputStep& step, std::string& error) -> Driver {
        const std::string name = NameArg(step, error);
        if (error.empty()) Input::Get().PressKey(name);
        return nullptr;
    });
    // The shared random source starts over from a seed, as a run with --seed does, so that a script of
    // a random pick (a level that picks one of several games) plays the same every time.
    AddAction("seed", [](const InputStep& step, std::string& error) -> Driver {
        int64_t seed = 0;
        ReadContext ctx;
        // The seed is read as a signed number, hence the upper limit of INT64_MAX, and the lower
        // limit of 0 keeps the cast to unsigned from changing it.
        if (!ReadInt(seed, step.args, ctx, 0, INT64_MAX)) error = "seed needs a whole number from 0";
        if (error.empty()) Random::Shared().Seed(static_cast<uint64_t>(seed));
        return nullptr;
    });
    // A preference key set as --pref sets it, so that a walkthrough can start from a given progress (the
    // level it plays) without playing every level before it.
    AddAction("pref", [](const InputStep& step, std::string& error) -> Driver {
        const std::string key =
            step.args.IsMap() && step.args.Find("key") ? step.args.Find("key")->Text() : "";
        const Value* value = step.args.IsMap() ? step.args.Find("value") : nullptr;
        int64_t v = 0;
        ReadContext ctx;
        // The limits are those of a 32-bit integer, so the cast to int below loses nothing.
        if (key.empty() || !value || !ReadInt(v, *value, ctx, INT32_MIN, INT32_MAX))
            error = "pref needs {key: name, value: whole number}";
        if (error.empty()) Prefs::SetInt(key, static_cast<int>(v));
        return nullptr;
    });
    // One finger from a point to another over some seconds: began, moved each frame, ended.
    AddAction("touch", [this](const InputStep& step, std::string& error) -> Driver {
        Vector2 from, to;
        double seconds = 0;
        ReadContext ctx;
        const Value* f = step.args.IsMap() ? step.args.Find("from") : nullptr;
        const Value* t = step.args.IsMap() ? step.args.Find("to") : nullptr;
        const Value* s = step.args.IsMap() ? step.args.Find("seconds") : nullptr;
        if (!f || !FieldCodec<Vector2>::Read(from, *f, ctx)) error = "touch needs from: [x, y]";
        if (t && !FieldCodec<Vector2>::Read(to, *t, ctx)) error = "touch to: must be [x, y]";
        // Without `to` the finger stays where it went down, which makes a tap or, with seconds, a
        // long press.
        if (!t) to = from;
        if (s && !ReadFloat(seconds, *s, ctx)) error = "touch seconds: must be a number";
        if (!error.empty()) return nullptr;
        // The gesture is timed on realTime, while the waits in Tick count gameTime.
        const double start = world_.GetClock().realTime;
        // Shared, because a std::function may be copied and the copies must go on from the same
        // last position.
        auto previous = std::make_shared<Vector2>(from);
        // The driver is first polled on the next frame, so Began has this frame to itself.
        Input::Get().SetTouches({Touch{0, from, {}, TouchPhase::Began}});
        return [this, from, to, seconds, start, previous]() {
            const double elapsed = world_.GetClock().realTime - start;
            // From (100, 200) to (300, 200) in 2 seconds, 0.5 seconds in, k is 0.25 and the finger
            // is at (150, 200). With no seconds k is 1 at the first poll, so the touch ends the
            // frame after it began.
            const float k = seconds > 0 ? static_cast<float>(std::min(1.0, elapsed / seconds)) : 1.0f;
            const Vector2 at = from + (to - from) * k;
            const bool done = k >= 1.0f;
            Input::Get().SetTouches(
                {Touch{0, at, at - *previous, done ? TouchPhase::Ended : TouchPhase::Moved}});
            *previous = at;
            return done;
        };
    });
    // Steers an object (a car) for a point on the ground: each frame the Horizontal axis turns it toward
    // the point in proportion to how far off its heading is, full lock from kFullLockDegrees; done, with
    // the axis back at 0, within `within` metres of the point. The throttle is a separate axis step.
    AddAction("steer", [](const InputStep& step, std::string& error) -> Driver {
        constexpr float kFullLockDegrees = 25;
        const Value* object = step.args.IsMap() ? step.args.Find("object") : nullptr;
        const Value* to = step.args.IsMap() ? step.args.Find("to") : nullptr;
        const Value* within = step.args.IsMap() ? step.args.Find("within") : nullptr;
        Vector2 point;
        double radius = 2;
        ReadContext ctx;
        if (!object || !object->IsScalarLike()) error = "steer needs {object: Path, to: [x, z]}";
        else if (!to || !FieldCodec<Vector2>::Read(point, *to, ctx)) error = "steer to: must be [x, z]";
        else if (within && (!ReadFloat(radius, *within, ctx) || radius <= 0)) error = "steer within: must be a positive number";
        // The text is read only while `error` is empty, which proves that `object` is not null.
        GameObject* found = error.empty() ? GameObject::Find(object->Text()) : nullptr;
        if (error.empty() && !found) error = fmt::format("no active object \"{}\"", object->Text());
        if (!error.empty()) return nullptr;
        // Held as a Ref because the object may be destroyed while the step runs over many frames;
        // the step then counts as done.
        Ref<GameObject> target(found);
        return [target, point, radius]() {
            GameObject* go = target.Get();
            if (!go) return true;
            const Vector3 at = go->transform()->Position();
            const Vector3 forward = go->transform()->Forward();
            // The point's y is the world's z, and height plays no part in the heading or the
            // distance.
            const float dx = point.x - at.x, dz = point.y - at.z;
            if (dx * dx + dz * dz <= radius * radius) {
                Input::Get().SetAxis("Horizontal", 0);
                return true;
            }
            // Headings are measured from +z toward +x, so a positive difference means the point
            // lies clockwise seen from above and the axis goes positive.
            float off = (std::atan2(dx, dz) - std::atan2(forward.x, forward.z)) * kRad2Deg;
            // Brings the difference into -180 to 180, so the turn goes the short way round. Facing
            // 170 degrees with the point at -170, off is -340 and becomes 20, which gives an axis
            // of 0.8.
            off = std::remainder(off, 360.0f);
            Input::Get().SetAxis("Horizontal", std::clamp(off / kFullLockDegrees, -1.0f, 1.0f));
            return false;
        };
    });
}

InputScript::~InputScript() {
    // Log was given this sink in the constructor; removing it ends the capture along with the
    // script.
    Log::RemoveSink(log_);
}

// A name added again replaces the earlier action.
void InputScript::AddAction(std::string name, Action action) {
    actions_[std::move(name)] = std::move(action);
}

std::vector<std::string> InputScript::Load(const std::string& path) {
    YamlResult yaml = ParseYamlFile(path);
    if (!yaml.value)
        return {FormatProblem(
            path, {yaml.errorLine, yaml.errorLine ? "malformed YAML: " + yaml.error : yaml.error})};
    return LoadValue(*yaml.value, path);
}

// All or nothing: steps are gathered in a local list and replace the current ones only when no
// problem was found. Reading goes on after a problem, so one call reports them all.
std::vector<std::string> InputScript::LoadValue(const Value& root, const std::string& file) {
    file_ = file;
    ReadContext ctx;
    std::vector<InputStep> steps;
    if (!root.IsList() && !root.IsNull()) ctx.Error(root, "an input script is a list of steps");
    for (const Value& item : root.Items()) {
        InputStep step;
        step.line = item.line;
        // Remembered so that a step already reported, say for an unknown key, is not also reported
        // as doing nothing.
        const size_t problemsBefore = ctx.problems.size();
        if (!item.IsMap()) {
            ctx.Error(item, "a step is a map such as {at: 1.5, axis: {name: Vertical, value: 1}}");
            continue;
        }
        for (const auto& [key, value] : item.Entries()) {
            if (key == "at") {
                ReadFloat(step.at, value, ctx);
            } else if (key == "after") {
                ReadFloat(step.after, value, ctx);
            } else if (key == "when") {
                const Value* log = value.IsMap() ? value.Find("log") : nullptr;
                if (!log || !log->IsScalarLike())
                    ctx.Error(value, "when needs {log: \"text\"}");
                else
                    step.whenLog = log->Text();
            } else if (actions_.count(key)) {
                if (!step.action.empty()) ctx.Error(value, "a step does one thing");
                step.action = key;
                step.args = value;
            } else {
                std::string known;
                for (const auto& [name, a] : actions_) AppendJoined(known, ", ", name);
                ctx.Error(value, fmt::format("unknown step \"{}\" (known: at, after, when, {})", key, known));
            }
        }
        if (step.action.empty() && ctx.problems.size() == problemsBefore)
            ctx.Error(item, "the step does nothing");
        steps.push_back(std::move(step));
    }
    std::vector<std::string> errors;
    for (const ReadProblem& p : ctx.problems) errors.push_back(FormatProblem(file, p));
    if (errors.empty()) {
        steps_ = std::move(steps);
        next_ = 0;
        // Both clocks start at loading, so `after` on the first step counts from here. Loaded at
        // game time 10, a step with at: 2 is due at 12.
        startTime_ = lastStepTime_ = world_.GetClock().gameTime;
        // Lines logged before loading do not satisfy a `when`.
        logMark_ = log_->lines.size();
    }
    return errors;
}

// The step's number comes from its address, so `step` must be an element of steps_ itself, not a
// copy.
std::string InputScript::Describe(const InputStep& step) const {
    std::string waits;
    if (step.at >= 0) waits += fmt::format(" at {}s", step.at);
    if (step.after >= 0) waits += fmt::format(" {}s after the step before", step.after);
    if (!step.whenLog.empty()) waits += fmt::format(" when the log shows \"{}\"", step.whenLog);
    return fmt::format("input step {} ({}:{}, {}{})", &step - steps_.data() + 1, file_, step.line,
                       step.action, waits);
}

void InputScript::Tick() {
    // A step that has just finished keeps this frame for its last input (a touch's end), so the next
    // step starts on the next frame and cannot overwrite it.
    if (driver_) {
        if (driver_()) driver_ = nullptr;
        return;
    }
    // Steps that finish at once and are due together all run in one frame, in order; a step still
    // waiting holds back those behind it.
    while (next_ < steps_.size()) {
        const InputStep& step = steps_[next_];
        const double now = world_.GetClock().gameTime;
        // All the waits a step names must be met. The small margin lets a clock summed from frame
        // times, which may fall a hair short of 1.5, still count as 1.5.
        if (step.at >= 0 && now - startTime_ + 1e-9 < step.at) return;
        if (step.after >= 0 && now - lastStepTime_ + 1e-9 < step.after) return;
        if (!step.whenLog.empty()) {
            bool seen = false;
            for (size_t i = logMark_; i < log_->lines.size() && !seen; ++i)
                seen = log_->lines[i].text.find(step.whenLog) != std::string::npos;
            if (!seen) return;
        }
        ++next_;
        // This is when the step starts, not when its driver ends. If a touch starts at 4 and ends
        // at 6, a following after: 1 is already met and runs on the next frame.
        lastStepTime_ = now;
        // The next step waits for lines from now on: those this step's own effect writes count, even
        // when they come in the frame it acts (a tap on the world is taken at once).
        logMark_ = log_->lines.size();
        std::string error;
        // The lookup finds an action because LoadValue accepts only registered names.
        Driver driver = actions_[step.action](step, error);
        if (!error.empty()) {
            failures_.push_back(fmt::format("{} failed: {}", Describe(step), error));
            Log::Error(failures_.back());
            // A failed step is recorded and passed over, not tried again, and the script goes on
            // in the same frame.
            continue;
        }
        if (driver) {
            driver_ = std::move(driver);
            return;
        }
    }
}

// Meant for the end of a run: called earlier, it also lists steps that are merely still to come.
std::vector<std::string> InputScript::Problems() const {
    std::vector<std::string> problems = failures_;
    // Tick moved next_ on before it started the driver, so the running step is the one before.
    if (driver_) problems.push_back(fmt::format("{} did not finish", Describe(steps_[next_ - 1])));
    for (size_t i = next_; i < steps_.size(); ++i)
        problems.push_back(fmt::format("{} never happened", Describe(steps_[i])));
    return problems;
}

}  // namespace engine
