// Sends the game's screens and actions as analytics hits. The shared instance is the one in the running
// scenes; calls through a missing instance fail like any call through a missing object.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
}

class GoogleAnalytics : public engine::Behaviour {
public:
    static void Register(engine::Registry& registry);

    /// The shared instance; throws std::runtime_error when none exists.
    static GoogleAnalytics& Shared();

    void Awake() override;
    void LogScreen(std::string title);

private:
    static inline engine::Ref<GoogleAnalytics> instance_;
};
