/*
 * Turns touches into frames for the UI tests. Touch queues one state and runs one frame, during
 * which a phase registered by the constructor hands that state to the input before the UI reads
 * it; Tap and Drag are sequences of such calls. Recorders write what the UI then delivers into the
 * fixture's event list. Input scripts take another way, through a file in the data folder.
 */
#include "tests/engine/ui/UiTestSupport.h"

#include <algorithm>
#include <fstream>

#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UiSystem.h"

namespace test {

// Logs the object's name without its path, so recorded objects in one scene need distinct names to
// be told apart.
void PointerRecorder::Note(const char* what, const engine::PointerEvent& e) {
    last = e;
    log_->push_back(gameObject()->Name() + ":" + what);
}

// Order 50: after the input state is aged (0), before the UI's pointer pass (100).
UiTest::UiTest() : world(tw.World()) {
    world.Service<engine::UiSystem>();
    world.AddPhase(engine::FramePhase::Input, 50, [this] {
        // A frame with nothing queued leaves the input as it is, so tests can run extra frames
        // freely.
        if (feed_.empty()) return;
        engine::Input::Get().SetTouches({feed_.front()});
        feed_.pop_front();
    });
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. A missing path is
// reported and null is returned.
engine::GameObject* UiTest::Object(const std::string& path) {
    engine::GameObject* object = engine::GameObject::Find(path);
    EXPECT_NE(object, nullptr) << path;
    return object;
}

engine::Vector2 UiTest::Centre(const std::string& path) {
    engine::UiSystem::Get().LayOut();
    return engine::UIRect::WorldCenterOf(*Object(path)->transform()).ToVector2();
}

void UiTest::Touch(engine::Vector2 at, engine::TouchPhase phase) {
    // The delta is measured from the previous touch, even across gestures: a press at 100, 100
    // after a release at 640, 360 carries -540, -260.
    feed_.push_back(engine::Touch{0, at, at - last_, phase});
    last_ = at;
    world.Frame();
}

void UiTest::Tap(engine::Vector2 at) {
    Touch(at, engine::TouchPhase::Began);
    Touch(at, engine::TouchPhase::Ended);
}

void UiTest::Drag(engine::Vector2 from, engine::Vector2 to, int steps) {
    Touch(from, engine::TouchPhase::Began);
    // Starts at 1 because the press already covers the starting point. From x 340 to 940 in five
    // steps the moves land on 460, 580, 700, 820 and 940, so the release comes without further
    // motion.
    for (int i = 1; i <= steps; ++i)
        Touch(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)),
              engine::TouchPhase::Moved);
    Touch(to, engine::TouchPhase::Ended);
}

std::vector<std::string> UiTest::EventsWithoutMoves() const {
    std::vector<std::string> kept;
    std::copy_if(events.begin(), events.end(), std::back_inserter(kept),
                 [](const std::string& e) { return e.find(":DragMove") == std::string::npos; });
    return kept;
}

std::vector<std::string> UiTest::Script(const std::string& yaml) {
    const std::string file = tw.DataDir() + "/script.yaml";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // it is loaded.
    std::ofstream(file) << yaml;
    return world.Service<engine::InputScript>().Load(file);
}

void UiTest::ExpectEachStepRefused(std::initializer_list<RefusedStep> cases) {
    // Problems accumulate over the scripts, so the third case expects three in the list and its
    // own at the back.
    size_t failures = 0;
    for (const RefusedStep& c : cases) {
        SCOPED_TRACE(c.step);
        // The step must load cleanly; the refusal is expected only when it is played.
        ASSERT_TRUE(Script(std::string("- ") + c.step + "\n").empty());
        world.RunFrames(2);
        const auto problems = world.Service<engine::InputScript>().Problems();
        ASSERT_EQ(problems.size(), ++failures);
        EXPECT_NE(problems.back().find(c.problem), std::string::npos) << problems.back();
    }
}

}  // namespace test
