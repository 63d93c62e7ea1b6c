/*
 * Answers time queries from the clock of the current world, so callers need no world of their own.
 * Some getters choose their value by where the frame stands, inside or outside a physics step.
 * Reads work without a world, while the two setters go through World::Current().
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {
namespace {

const Clock& ReadClock() {
    // Static, so the returned reference stays valid; without a world, times read 0 and the time
    // scale 1.
    static const Clock none;
    World* world = World::CurrentOrNull();
    return world ? world->GetClock() : none;
}

}  // namespace

float Time::DeltaTime() {
    const Clock& c = ReadClock();
    return c.inPhysicsStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::UnscaledDeltaTime() { return ReadClock().unscaledDeltaTime; }
double Time::GameTime() {
    const Clock& c = ReadClock();
    return c.inPhysicsStep ? c.fixedTime : c.gameTime;
}
double Time::EventTime() {
    const Clock& c = ReadClock();
    if (c.inPhysicsStep) return c.fixedTime;
    // The clock moves gameTime on before input runs. In a frame from 1.00 to 1.05, input gets 1.00
    // and frame updates 1.05.
    return c.beforePhysicsSteps ? c.frameStartTime : c.gameTime;
}
double Time::RealTimeSinceStartup() { return ReadClock().realTime; }
float Time::FixedDeltaTime() { return ReadClock().fixedDeltaTime; }
float Time::TimeScale() { return ReadClock().timeScale; }
// Negative scales become 0, which stops game time and physics steps; deltaTime changes from the
// next frame on.
void Time::SetTimeScale(float scale) { World::Current().GetClock().timeScale = std::max(0.0f, scale); }
uint64_t Time::FrameCount() { return ReadClock().frameCount; }
int Time::TargetFrameRate() { return ReadClock().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { World::Current().GetClock().targetFrameRate = fps; }
bool Time::InPhysicsStep() { return ReadClock().inPhysicsStep; }

}  // namespace engine
