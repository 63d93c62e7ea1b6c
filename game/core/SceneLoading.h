// How the game's screens change scenes: the load handle they keep (shown in run dumps, never written in
// scene files), the wait for an asynchronous load, and the loading-screen routine that the HUD and the
// menus share.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/SceneManager.h"

namespace engine {
class GameObject;
}

namespace Lume {

using SceneLoadHandle = std::shared_ptr<engine::AsyncOperation>;

/// A load's progress as a bar shows it: the engine reports 0.9 when only activation is left, so that is
/// the full bar.
float LoadBarFraction(float progress);

/// True when the load has ended without loading anything (the scene manager has logged why).
bool LoadFailed(const SceneLoadHandle& operation);

/// Starts loading `scene` asynchronously, keeps the handle in `operation` and waits frame by frame until
/// the load is done. With `onProgress`, it gets the load's progress every frame from the one the load
/// starts in, and the new scene is held back until a frame has shown the 0.9 that means "only
/// activation is left", so that a bar always reaches its end.
engine::Routine AwaitSceneLoad(std::string scene, engine::LoadSceneMode mode, SceneLoadHandle& operation,
                               std::function<void(float)> onProgress = {});

/// The loading screen of the HUD and the menus: shows `loading`, waits `realDelay` seconds of real time,
/// then loads `scene` in place of the loaded scenes. A load that fails hides `loading` again, so that
/// the player is left on a usable screen.
engine::Routine LoadBehindScreen(std::string scene, engine::Ref<engine::GameObject> loading, double realDelay,
                                 SceneLoadHandle& operation, std::function<void(float)> onProgress = {});

/// Whether the routine with this id (0 for none) is still under way.
bool IsRunning(engine::RoutineId routine);

}  // namespace Lume

/// A load handle reads as its progress and done flag; scene files cannot set one.
template <>
struct engine::FieldCodec<Lume::SceneLoadHandle> {
    static std::string TypeName() { return "SceneLoad"; }
    static Value Write(const Lume::SceneLoadHandle& operation);
    static bool Read(Lume::SceneLoadHandle& out, const Value& v, ReadContext& ctx);
};
