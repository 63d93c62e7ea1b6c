// The loading overlay inside the in-house ad tiles' loader: only the first copy stays; after five
// seconds it rebuilds the banner if it was hidden and removes its host (or, inside a screen named "1",
// itself).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
}

class load : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);
    static inline engine::Ref<load> instance;

    void Start() override;
    void NOW();

  private:
    bool InScreenOne() const;
    /// The host the overlay removes: its parent object, or itself when it has none.
    engine::GameObject* Host() const;
};
