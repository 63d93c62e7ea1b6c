/*
 * Registers the humanoid bones and reads their names back out of the global registry, so the list
 * below is the one source of their text. HumanBoneBinding::Register has to have run on that
 * registry before HumanBoneName can give a name.
 */
#include "engine/anim/HumanBone.h"

#include "engine/core/Reflect.h"

namespace engine {

// The returned view points at the registry's own string and copies nothing, so it must not outlive
// that registration. When the type or the name is not found the view is empty, which callers have
// to expect.
std::string_view HumanBoneName(HumanBone bone) {
    const TypeInfo* type = Registry::Global().Find<HumanBone>();
    const std::string* name = type ? type->EnumName(static_cast<int64_t>(bone)) : nullptr;
    return name ? std::string_view(*name) : std::string_view();
}

void HumanBoneBinding::Register(Registry& r) {
    // A character without a mapping has its bones found by these names, so changing a text also
    // changes which child is looked for. The pairs are tied to the enumerators and not to their
    // numbers, so a bone may be inserted in the middle of the enumeration if it gets a line here.
    r.Enum<HumanBone>("HumanBone")
        .Value("Hips", HumanBone::Hips)
        .Value("Spine", HumanBone::Spine)
        .Value("Chest", HumanBone::Chest)
        .Value("UpperChest", HumanBone::UpperChest)
        .Value("Neck", HumanBone::Neck)
        .Value("Head", HumanBone::Head)
        .Value("Jaw", HumanBone::Jaw)
        .Value("LeftEye", HumanBone::LeftEye)
        .Value("RightEye", HumanBone::RightEye)
        .Value("LeftShoulder", HumanBone::LeftShoulder)
        .Value("LeftUpperArm", HumanBone::LeftUpperArm)
        .Value("LeftLowerArm", HumanBone::LeftLowerArm)
        .Value("LeftHand", HumanBone::LeftHand)
        .Value("RightShoulder", HumanBone::RightShoulder)
        .Value("RightUpperArm", HumanBone::RightUpperArm)
        .Value("RightLowerArm", HumanBone::RightLowerArm)
        .Value("RightHand", HumanBone::RightHand)
        .Value("LeftUpperLeg", HumanBone::LeftUpperLeg)
        .Value("LeftLowerLeg", HumanBone::LeftLowerLeg)
        .Value("LeftFoot", HumanBone::LeftFoot)
        .Value("LeftToes", HumanBone::LeftToes)
        .Value("RightUpperLeg", HumanBone::RightUpperLeg)
        .Value("RightLowerLeg", HumanBone::RightLowerLeg)
        .Value("RightFoot", HumanBone::RightFoot)
        .Value("RightToes", HumanBone::RightToes);
    r.Record<HumanBoneBinding>("HumanBoneBinding")
        .Field("bone", &HumanBoneBinding::bone)
        .Field("path", &HumanBoneBinding::path);
}

}  // namespace engine
