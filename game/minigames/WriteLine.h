// One straight segment of a letter being written: a rectangle from its point to the next one, whose line
// piece shows once the finger has traced it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Registry;
class UIRect;
}  // namespace engine

class WriteLine : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::UIRect> m_rt;
    engine::Ref<engine::GameObject> nextArea;  ///< the following segment
    bool isSparate = false;                    ///< the first segment of its stroke
    engine::Ref<engine::Image> lineRef;        ///< hidden until traced

    /// The segment's rectangle, looked up on first use.
    engine::UIRect* rectTransform();
};
