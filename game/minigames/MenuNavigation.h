// How the learning section's screens move between scenes: the back key, and loads by name that keep
// the player where they are when a scene is not in the build (a game that is not made yet).
#pragma once

#include <string>

namespace engine {
class Component;
}

namespace Lume {

/// The back key (Escape, the phone's back button, a gamepad's B: the "Cancel" button) went down this
/// frame. Every screen acts on this one
/// edge, so a press that leaves a game is over before the menu it opens looks at the key.
bool BackKeyDown();

/// Loads `scene` in place of the loaded scenes at the end of the frame; true when the build has it,
/// else false after a warning naming `owner`.
bool LoadLearningScene(const std::string& scene, const engine::Component& owner);

}  // namespace Lume
