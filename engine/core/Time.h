// Game time, real time and the frame and physics-step counters of the running world.
#pragma once

#include <cstdint>

namespace engine {

/// The world's clock state. Headless runs advance it by a fixed real delta per frame (1/fps), so runs
/// with the same inputs are identical; windowed runs feed it the measured delta.
struct Clock {
    double gameTime = 0;       ///< seconds of scaled time since the world began
    double realTime = 0;       ///< seconds of real time since the world began
    double fixedTime = 0;      ///< game time of the last physics step
    double fixedAccumulator = 0;
    float deltaTime = 0;       ///< seconds of scaled time of this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  ///< a long frame is cut to this much game time
    uint64_t frameCount = 0;
    uint64_t physicsStepCount = 0;
    int targetFrameRate = -1;  ///< -1: as fast as possible (headless) or the display's rate
    bool inPhysicsStep = false;
    /// Until this frame's physics steps have run: the simulation still stands at frameStartTime.
    bool beforePhysicsSteps = false;
    double frameStartTime = 0;  ///< game time when this frame began
};

class Time {
public:
    /// Seconds of scaled time of this frame; inside physics-step callbacks, the physics step.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    /// Game seconds since the world began (in physics-step callbacks: the time of that step).
    static double GameTime();
    /// The game time the log stamps its lines with: the time the simulation has reached. Before this
    /// frame's physics steps (input, UI events) the frame's start, inside a step that step's time, after
    /// them the frame's time; so the log's times never go backwards.
    static double EventTime();
    static double RealTimeSinceStartup();
    static float FixedDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static uint64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool InPhysicsStep();
};

}  // namespace engine
