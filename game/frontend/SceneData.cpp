/*
 * Registers the table row's level number and scene name for reflection.
 */
#include "game/frontend/SceneData.h"

#include "engine/core/Reflect.h"

void SceneData::Register(engine::Registry& r) {
    r.Record<SceneData>("SceneData")
        .Field("Index", &SceneData::Index)
        .Field("SceneName", &SceneData::SceneName);
}
