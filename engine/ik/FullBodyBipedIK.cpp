#include "engine/ik/FullBodyBipedIK.h"

#include "engine/core/Reflect.h"

namespace engine {

void FullBodyBipedIK::Register(Registry& r) {
    r.Component<FullBodyBipedIK, IKComponent>("FullBodyBipedIK");
}

}  // namespace engine
