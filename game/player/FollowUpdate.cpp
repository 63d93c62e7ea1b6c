/*
 * Gives the follower enums' values their registered names; a value added to either enum needs an
 * entry here too.
 */
#include "game/player/FollowUpdate.h"

#include "engine/core/Reflect.h"

void RegisterFollowEnums(engine::Registry& r) {
    r.Enum<UpdateType>("UpdateType").Value("Update", UpdateType::Update).Value("LateUpdate", UpdateType::LateUpdate);
    r.Enum<SmoothType>("SmoothType").Value("Lerp", SmoothType::Lerp).Value("SmoothDamp", SmoothType::SmoothDamp);
}
