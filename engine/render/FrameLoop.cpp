#include "engine/render/FrameLoop.h"

#include <chrono>
#include <thread>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Display.h"

namespace engine {
namespace {

constexpr int kDefaultFrameRate = 60;

}  // namespace

// The next frame is due one period after the last was due, so short waits do not add up; after a long
// stall the schedule starts again from now instead of rushing to catch up.
void RunWindowedFrames(World& world, const Display& display) {
    using clock = std::chrono::steady_clock;
    clock::time_point last = clock::now();
    clock::time_point due = last;
    while (!display.QuitRequested()) {
        const clock::time_point now = clock::now();
        world.Frame(std::chrono::duration<double>(now - last).count());
        last = now;
        const int fps = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : kDefaultFrameRate;
        due += std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
        if (due < clock::now()) due = clock::now();
        std::this_thread::sleep_until(due);
    }
}

}  // namespace engine
