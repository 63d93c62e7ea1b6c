/*
 * Plays the loading sprites' tweens from one coroutine that draws without replacement. The pool
 * `_originalList` holds indexes into AnimationSprites; each pass draws one, restarts that sprite's
 * tween, waits a step and takes the index out of the pool.
 */
#include "game/frontend/LoadingTest.h"

#include <numeric>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/tween/Tween.h"

namespace {
constexpr double kStepSeconds = 0.1;  // game time
}

engine::Routine LoadingTest::PlayInRandomOrder() {
    _originalList.resize(AnimationSprites.size());
    std::iota(_originalList.begin(), _originalList.end(), 0);
    for (size_t n = AnimationSprites.size(); n > 0; --n) {
        const auto pick =
            static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(_originalList.size())));
        if (const auto& sprite = AnimationSprites[static_cast<size_t>(_originalList[pick])])
            engine::Tween::Restart(*sprite->gameObject(), "Loading");
        co_await engine::WaitSeconds(kStepSeconds);
        // Swapping with the last entry and popping removes the index without shifting the others;
        // their order is free because the draw is random. From {0,1,2,3}, pick 1 leaves {0,3,2}.
        std::swap(_originalList[pick], _originalList.back());
        _originalList.pop_back();
    }
}

void LoadingTest::Register(engine::Registry& r) {
    r.Component<LoadingTest>("LoadingTest")
        .Field("_originalList", &LoadingTest::_originalList, engine::kRuntime)
        .Field("_numbersToGenerate", &LoadingTest::_numbersToGenerate, engine::kRuntime)
        .Field("AnimationSprites", &LoadingTest::AnimationSprites);
}
