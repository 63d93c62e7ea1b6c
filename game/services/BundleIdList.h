// What the cross-promotion page remembers while this object lives: every app it has chosen, and the
// chosen apps not clicked since, so that it shows each app in turn.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
}

class BundleIdList : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);
    /// Set when the component is created; unset once it is destroyed.
    static inline engine::Ref<BundleIdList> instance;

    std::vector<std::string> urls;
    std::vector<std::string> onlyOnDisplay;

    void Awake() override;

    static bool Contains(const std::vector<std::string>& list, std::string_view id);
};
