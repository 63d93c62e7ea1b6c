// Components ticked through GameManager's frame list instead of their own frame update. An implementer
// adds its TickUpdate to the list in AddUpdate (when enabled) and takes it out in RemoveUpdate (when
// disabled); AddTick and RemoveTick do exactly that.
#pragma once

namespace Lume {

class IUpdateOptimizer {
public:
    virtual ~IUpdateOptimizer() = default;
    virtual void AddUpdate() = 0;
    virtual void RemoveUpdate() = 0;
    virtual void TickUpdate() = 0;
};

}  // namespace Lume
