// Inside the banner template and the other in-house ad objects, which it keeps across scene loads. Only
// the first banner stays: a second one removes itself. Once per launch it lays the banner out for the
// build's banner kind and the device (a taller strip on tablets), and while the menu has been left it
// refreshes the banner's promoted app every 35 seconds, blinking the item's image off for 3 of them.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
}

class DOYU : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);
    static inline engine::Ref<DOYU> instance;

    void Start() override;
    void Update() override;

    void Timer3();
    void Timer();
    void Timer2();

  private:
    bool IsBanner() const;
};
