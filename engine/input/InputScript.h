// Scripted input for headless runs: steps that fire at a game time, some time after the previous step,
// and/or once a log line appears, each driving keys, touch-rig axes and buttons, touches, the random
// source's seed, preference keys, steering an object (a car) for a point, or (through actions other
// modules add) UI clicks and drags. Steps run in order, each after the previous one has finished.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"

namespace engine {

struct InputStep {
    int line = 0;
    double at = -1;       ///< game seconds since the script started; -1 when not timed
    double after = -1;    ///< game seconds since the previous step ran; -1 when not timed
    std::string whenLog;  ///< waits for a log line containing this text; empty when none
    std::string action;   ///< "axis", "button", "key", "touch", "seed", "pref", "steer", or an added action
    Value args;
};

class InputScript : public WorldService {
public:
    /// Drives one step; returns a function polled once per frame until it reports true, or nullptr when the
    /// step is done at once. Sets `error` when the step cannot run.
    using Driver = std::function<bool()>;
    using Action = std::function<Driver(const InputStep& step, std::string& error)>;

    explicit InputScript(World& world);
    ~InputScript() override;
    static InputScript& Get() { return World::Current().Service<InputScript>(); }

    /// Adds a step kind (modules call this when they are set up).
    void AddAction(std::string name, Action action);
    /// Reads a script; returns its problems as "file:line: message", empty when it is usable.
    std::vector<std::string> Load(const std::string& path);
    std::vector<std::string> LoadValue(const Value& root, const std::string& file);

    bool Finished() const { return next_ >= steps_.size() && !driver_; }
    /// Steps that could not run or never happened, as messages naming them.
    std::vector<std::string> Problems() const;

private:
    void Tick();
    std::string Describe(const InputStep& step) const;

    World& world_;
    std::string file_;
    std::vector<InputStep> steps_;
    std::map<std::string, Action> actions_;
    size_t next_ = 0;
    Driver driver_;
    double startTime_ = 0;
    double lastStepTime_ = 0;  ///< game time at which the previous step ran (or the script started)
    size_t logMark_ = 0;
    std::shared_ptr<CaptureLogSink> log_;
    std::vector<std::string> failures_;
};

}  // namespace engine
