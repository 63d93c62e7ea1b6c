// A burst of confetti over the UI: each time its object is shown, little coloured pieces fall from the
// top of its rectangle, tumbling and swaying, and are gone after a few seconds of real time (so they fall
// over a paused game too). The mission-complete panel carries one.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class GameObject;
class Registry;

class Confetti : public Behaviour {
  public:
    static void Register(Registry& registry);

    int count = 80;
    float seconds = 3.5f;   ///< real time a burst lasts
    float fallSpeed = 260;  ///< pixels per second, on average

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    struct Piece {
        Ref<GameObject> object;
        Vector2 position;  ///< from the rectangle's top left, pixels
        Vector2 velocity;  ///< pixels per second
        float spin = 0;    ///< degrees per second
        float sway = 0;    ///< phase
    };
    void Clear();

    std::vector<Piece> pieces_;
    float elapsed_ = 0;
    int bursts_ = 0;
};

}  // namespace engine
