/*
 * Runs scene loads as routines that share a handle with their caller: AwaitSceneLoad fills it and
 * waits on it, LoadBehindScreen wraps that wait in a loading screen, and LoadFailed reads the
 * result afterwards. The handle is taken by reference, so the caller's variable must outlive the
 * routine.
 */
#include "game/core/SceneLoading.h"

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"

namespace Lume {

namespace {
constexpr float kActivationLeft = 0.9f;
}

float LoadBarFraction(float progress) {
    // A progress of 0.45 gives half a bar; values above 0.9 are clamped to 1.
    return engine::Clamp01(progress / kActivationLeft);
}

// An empty handle or a load still running counts as not failed.
bool LoadFailed(const SceneLoadHandle& operation) {
    return operation && operation->isDone && !operation->error.empty();
}

engine::Routine AwaitSceneLoad(std::string scene, engine::LoadSceneMode mode, SceneLoadHandle& operation,
                               std::function<void(float)> onProgress) {
    operation = engine::SceneManager::Get().LoadSceneAsync(scene, mode);
    // Must be set before the first wait, or the scene could activate before the bar is full.
    if (onProgress) operation->allowSceneActivation = false;
    while (!operation->isDone) {
        if (onProgress) {
            onProgress(operation->progress);
            // Allowed only after the callback has had this value; the wait below then gives the
            // full bar its frame.
            if (operation->progress >= kActivationLeft) operation->allowSceneActivation = true;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine LoadBehindScreen(std::string scene, engine::Ref<engine::GameObject> loading, double realDelay,
                                 SceneLoadHandle& operation, std::function<void(float)> onProgress) {
    if (loading) loading->SetActive(true);
    if (realDelay > 0) co_await engine::WaitRealSeconds(realDelay);
    co_await AwaitSceneLoad(std::move(scene), engine::LoadSceneMode::Single, operation,
                            std::move(onProgress));
    if (LoadFailed(operation) && loading) loading->SetActive(false);
}

bool IsRunning(engine::RoutineId routine) {
    // The id is tested first, so 0 never reaches the scheduler.
    return routine != 0 && engine::World::Current().Routines().IsRunning(routine);
}

}  // namespace Lume

engine::Value engine::FieldCodec<Lume::SceneLoadHandle>::Write(const Lume::SceneLoadHandle& operation) {
    if (!operation) return Value();
    Value out = Value::Map();
    out.Set("progress", FieldCodec<float>::Write(operation->progress));
    out.Set("isDone", Value::Bool(operation->isDone));
    return out;
}

bool engine::FieldCodec<Lume::SceneLoadHandle>::Read(Lume::SceneLoadHandle& out, const Value& v,
                                                     ReadContext& ctx) {
    // Null is accepted because Write produces it for an empty handle; the map written for a real
    // load is refused.
    if (v.IsNull()) {
        out = nullptr;
        return true;
    }
    ctx.Error(v, "a scene load is started at run time");
    return false;
}
