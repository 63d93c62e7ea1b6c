/*
 * Keeps its own object through scene loads, so the music is not destroyed with its scene.
 */
#include "game/frontend/BGM.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"

void BGM::Start() {
    engine::World::Current().DontDestroyOnLoad(gameObject());
}

void BGM::Register(engine::Registry& r) {
    r.Component<BGM>("BGM");
}
