// Small transform helpers shared by the gameplay code.
#pragma once

namespace engine {
class Transform;
}

namespace Lume {

class LumeMethods {
public:
    /// Sets target's world position and rotation to those of AlighTo, together.
    static void Align(engine::Transform* target, engine::Transform* AlighTo);
};

}  // namespace Lume
