// The named bones of a humanoid character, which look-at and limb IK aim and which props attach to.
// A character's bones are child transforms of its animated object, found through a bone-to-child
// mapping or, without one, by the bone's own name.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Registry;

enum class HumanBone {
    Hips,
    Spine,
    Chest,
    UpperChest,
    Neck,
    Head,
    Jaw,
    LeftEye,
    RightEye,
    LeftShoulder,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightShoulder,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    LeftToes,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    RightToes,
};

/// The bone's registered name ("LeftHand").
std::string_view HumanBoneName(HumanBone bone);

/// Which child transform carries a bone: a name searched below the animated object, or a path of names
/// from it ("Armature/Hips/Spine").
struct HumanBoneBinding {
    static void Register(Registry& registry);

    HumanBone bone = HumanBone::Hips;
    std::string path;
};

}  // namespace engine
