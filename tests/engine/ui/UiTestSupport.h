// Shared scaffolding of the UI tests: a world with a scene loaded from YAML, pointers fed in the input
// phase of the frames to come (as a window would), and a component that records the pointer events it
// receives.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerHandlers.h"
#include "tests/TestSupport.h"

namespace test {

/// Appends "Object:Event" for every pointer event to a shared log.
class PointerRecorder : public engine::Behaviour,
                        public engine::PressHandler,
                        public engine::ReleaseHandler,
                        public engine::ClickHandler,
                        public engine::DragHandler,
                        public engine::DropHandler {
  public:
    explicit PointerRecorder(std::vector<std::string>* log) : log_(log) {}
    void OnPress(const engine::PointerEvent& e) override { Note("Press", e); }
    void OnRelease(const engine::PointerEvent& e) override { Note("Release", e); }
    void OnClicked(const engine::PointerEvent& e) override { Note("Click", e); }
    void OnDragStart(const engine::PointerEvent& e) override { Note("DragStart", e); }
    void OnDragMove(const engine::PointerEvent& e) override { Note("DragMove", e); }
    void OnDragStop(const engine::PointerEvent& e) override { Note("DragStop", e); }
    void OnDropReceived(const engine::PointerEvent& e) override { Note("Drop", e); }

    engine::PointerEvent last;

  private:
    void Note(const char* what, const engine::PointerEvent& e);
    std::vector<std::string>* log_;
};

class UiTest : public ::testing::Test {
  protected:
    UiTest();
    void Load(const std::string& yaml) { tw.LoadSceneText(yaml); }
    static engine::GameObject* Object(const std::string& path);
    PointerRecorder* Record(const std::string& path) {
        return Object(path)->AddComponent<PointerRecorder>(&events);
    }
    /// The screen position of an object's rectangle centre, laid out for the current screen.
    engine::Vector2 Centre(const std::string& path);

    /// Feeds one touch state in the next frame's input phase and runs that frame.
    void Touch(engine::Vector2 at, engine::TouchPhase phase);
    void Tap(engine::Vector2 at);
    /// Press at `from`, `steps` moves to `to`, release there.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 5);
    /// Events recorded without the moves, which depend on the step count.
    std::vector<std::string> EventsWithoutMoves() const;

    /// Writes an input script into the data folder and loads it; the problems loading found.
    std::vector<std::string> Script(const std::string& yaml);
    struct RefusedStep {
        const char* step;
        const char* problem;
    };
    /// Plays each step as a script of its own: each adds one problem, which contains the case's text.
    void ExpectEachStepRefused(std::initializer_list<RefusedStep> cases);

    TestWorld tw;
    engine::World& world;
    std::vector<std::string> events;

  private:
    std::deque<engine::Touch> feed_;
    engine::Vector2 last_;
};

}  // namespace test
