// Components ticked through GameManager's physics-step list; no component implements it yet.
#pragma once

namespace Lume {

class IFixedUpdateOptimizer {
public:
    virtual ~IFixedUpdateOptimizer() = default;
    virtual void AddFixedUpdate() = 0;
    virtual void RemoveFixedUpdate() = 0;
    virtual void FixedTickUpdate() = 0;
};

}  // namespace Lume
