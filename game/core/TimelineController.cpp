#include "game/core/TimelineController.h"

#include "engine/core/Reflect.h"

namespace Lume {

void TimelineController::Register(engine::Registry& r) {
    r.Component<TimelineController>("Lume.TimelineController").Op("Play", &TimelineController::Play);
}

}  // namespace Lume
