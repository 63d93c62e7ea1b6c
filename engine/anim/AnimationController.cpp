#include "engine/anim/AnimationController.h"

#include "engine/core/Reflect.h"

namespace engine {

void AnimationController::Register(Registry& r) { r.Component<AnimationController>("AnimationController"); }

}  // namespace engine
