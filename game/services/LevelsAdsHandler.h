// An in-house ad tile inside a scrolling list (the level list): it leaves the list when created and
// takes its place back only once a cross-promotion item has loaded into it, so the list never shows an
// empty tile. While it lives it keeps the banner strip shown.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
class ScrollView;
}  // namespace engine

class ScrollViewAdd;

class LevelsAdsHandler : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::ScrollView> m_ScrollRect;
    engine::Ref<ScrollViewAdd> m_ScrollViewAdd;
    int c = 0;

    void Awake() override;
    void Update() override;

  private:
    engine::Routine ReturnWhenLoaded();
};
