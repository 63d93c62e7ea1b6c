#include "engine/timeline/CutsceneSystem.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/timeline/CutsceneDirector.h"

namespace engine {

CutsceneSystem::CutsceneSystem(World& world) {
    world.AddPhase(FrameWork::CutsceneDirectors, [this] { Tick(); });
}

CutsceneSystem& CutsceneSystem::Get() {
    return World::Current().Service<CutsceneSystem>();
}

void CutsceneSystem::Add(CutsceneDirector* director) {
    if (std::find(directors_.begin(), directors_.end(), director) == directors_.end())
        directors_.push_back(director);
}

void CutsceneSystem::Remove(CutsceneDirector* director) {
    directors_.erase(std::remove(directors_.begin(), directors_.end(), director), directors_.end());
}

// A director's tracks and markers may disable or destroy directors (their own included), so the pass
// walks references taken before it began.
void CutsceneSystem::Tick() {
    const std::vector<Ref<CutsceneDirector>> directors(directors_.begin(), directors_.end());
    const float delta = Time::DeltaTime();
    for (const Ref<CutsceneDirector>& director : directors)
        if (CutsceneDirector* d = director.Get(); d && d->IsPlaying()) d->Advance(delta);
}

}  // namespace engine
