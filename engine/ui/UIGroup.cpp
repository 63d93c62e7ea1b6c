/*
 * Combines the UI groups that apply to an object: alphas multiply, and each flag stays true only
 * while all the groups counted agree. Accumulate gathers the groups of a single object. EffectOn
 * climbs with it from the object towards the root, while Below adds one level to a parent's effect
 * that is already known, which spares a walk down the hierarchy the climb.
 */
#include "engine/ui/UIGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

namespace engine {

// A group that ignores its parents does not end the loop, so the object's other groups count
// whatever their order. A disabled group adds nothing, not even its ignoreParentGroups.
bool UIGroup::Accumulate(const GameObject& object, UIGroupEffect& effect) {
    bool ignoresParents = false;
    for (const UIGroup* group : object.GetComponents<UIGroup>()) {
        if (!group->Enabled()) continue;
        ignoresParents = ignoresParents || group->ignoreParentGroups;
        effect.alpha *= group->alpha;
        effect.interactable = effect.interactable && group->interactable;
        effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
    }
    return ignoresParents;
}

UIGroupEffect UIGroup::EffectOn(const GameObject& object) {
    UIGroupEffect effect;
    // The object whose group ignores its parents is itself counted before the climb stops.
    for (const Transform* t = object.transform(); t; t = t->Parent())
        if (Accumulate(*t->gameObject(), effect)) break;
    return effect;
}

UIGroupEffect UIGroup::Below(const GameObject& object, const UIGroupEffect& parentEffect) {
    // Gathered apart from the parent's effect, so that it can be returned alone: under a parent
    // alpha of 0.5, an own alpha of 0.8 gives 0.4, or 0.8 when parents are ignored.
    UIGroupEffect own;
    if (Accumulate(object, own)) return own;
    return {parentEffect.alpha * own.alpha, parentEffect.interactable && own.interactable,
            parentEffect.blocksRaycasts && own.blocksRaycasts};
}

void UIGroup::Register(Registry& r) {
    r.Component<UIGroup>("UIGroup")
        .Field("alpha", &UIGroup::alpha)
        .Field("interactable", &UIGroup::interactable)
        .Field("blocksRaycasts", &UIGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &UIGroup::ignoreParentGroups);
}

}  // namespace engine
