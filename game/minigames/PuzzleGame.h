// The learning section's advertisement interval: a timer in real time that survives scene loads and
// restarts when it has expired and a chosen scene loads. One instance per run, held by Sing.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

class PuzzleGame : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    std::string loadedLevelNameForAd;
    float adDelay = 120;         ///< seconds of real time
    float curTimePlusDelay = 0;  ///< real time at which the interval expires

    /// The interval has expired.
    bool isTimeUp() const;
    void ResetTime();

    void Awake() override;
    void Start() override { ResetTime(); }
    void OnDestroy() override;

  private:
    int sceneLoaded_ = 0;
};
