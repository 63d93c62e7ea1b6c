#include "engine/ui/TextField.h"

#include "engine/core/Reflect.h"

namespace engine {

void TextField::Register(Registry& r) {
    r.Component<TextField>("TextField").Field("text", &TextField::text).Op("SetText", &TextField::SetText);
}

}  // namespace engine
