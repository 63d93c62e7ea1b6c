/*
 * Blends weighted clip samples into one local pose per bone. Bind makes a slot for each pose
 * target; then every mix runs Begin, any number of Add and AddRest calls, and Apply. The slots
 * hold the sums and total_ the weight of the whole mix, and whatever part of total_ a channel did
 * not receive from clips is filled with its rest pose.
 */
#include "engine/anim/PoseMixer.h"

#include <algorithm>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationControllerAsset.h"
#include "engine/core/Transform.h"

namespace engine {

void PoseMixer::Bind(const AnimationControllerAsset& asset, const Finder& find) {
    std::vector<Slot> slots;
    for (const PoseTarget& target : asset.PoseTargets()) {
        Slot slot;
        Transform* t = find(target);
        slot.transform = t;
        slot.rotation = target.rotation;
        slot.position = target.position;
        slot.scale = target.scale;
        // A transform that is already bound may hold an animated pose, so its rest is carried over
        // from the old slot and not read again. The slots about to be replaced are the only record
        // of it, which is why the new ones are built in a separate list. The test on t keeps a
        // target that was not found from matching an old empty slot.
        auto seen = std::find_if(slots_.begin(), slots_.end(),
                                 [t](const Slot& s) { return t && s.transform.Get() == t; });
        if (seen != slots_.end()) {
            slot.restRotation = seen->restRotation;
            slot.restPosition = seen->restPosition;
            slot.restScale = seen->restScale;
        } else if (t) {
            slot.restRotation = t->LocalRotation();
            slot.restPosition = t->LocalPosition();
            slot.restScale = t->LocalScale();
        }
        // Pushed even when no transform was found, because targetOfTrack addresses slots by their
        // position among the asset's pose targets.
        slots.push_back(slot);
    }
    slots_ = std::move(slots);
}

void PoseMixer::Begin() {
    total_ = 0;
    for (Slot& s : slots_) {
        s.rotationSum = {0, 0, 0, 0};
        s.positionSum = s.scaleSum = Vector3::Zero();
        s.rotationWeight = s.positionWeight = s.scaleWeight = 0;
    }
}

// Needs a clip that is set and a targetOfTrack entry for each of its tracks. total_ grows once per
// clip, whichever channels the clip keys.
void PoseMixer::Add(const ClipUse& use, float time, float weight) {
    if (weight <= 0) return;
    total_ += weight;
    const AnimationClip& clip = *use.clip;
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        const ClipTrack& track = clip.tracks[i];
        Slot& s = slots_[static_cast<size_t>(use.targetOfTrack[i])];
        if (!track.rotation.Empty()) {
            Quaternion q = clip.SampleRotation(track, time);
            // Both signs are the same rotation; the one on the rest pose's side sums the short way.
            const Quaternion& r = s.restRotation;
            // With rest (0, 0, 0, 1), a sample of (0, 0, 0, -1) has dot product -1 and is added
            // with its weight negated. Otherwise two clips giving the same rotation with opposite
            // signs at equal weight would cancel to zero.
            const float w = q.x * r.x + q.y * r.y + q.z * r.z + q.w * r.w < 0 ? -weight : weight;
            s.rotationSum = {s.rotationSum.x + q.x * w, s.rotationSum.y + q.y * w, s.rotationSum.z + q.z * w,
                             s.rotationSum.w + q.w * w};
            // Counts the unsigned weight, since this measures how much of the mix keyed the
            // rotation and not which sign was used.
            s.rotationWeight += weight;
        }
        if (!track.position.Empty()) {
            s.positionSum += clip.SamplePosition(track, time) * weight;
            s.positionWeight += weight;
        }
        if (!track.scale.Empty()) {
            s.scaleSum += clip.SampleScale(track, time) * weight;
            s.scaleWeight += weight;
        }
    }
}

void PoseMixer::Apply() {
    // Leaves the transforms as they are when nothing was added, and keeps the divisions below from
    // dividing by zero.
    if (total_ <= 0) return;
    for (Slot& s : slots_) {
        Transform* t = s.transform.Get();
        if (!t) continue;
        if (s.rotation) {
            const float rest = total_ - s.rotationWeight;
            const Quaternion& r = s.restRotation;
            t->SetLocalRotation({s.rotationSum.x + r.x * rest, s.rotationSum.y + r.y * rest,
                                 s.rotationSum.z + r.z * rest, s.rotationSum.w + r.w * rest});
        }
        // For example, a clip at weight 0.5 puts x at 2 and another at 0.5 does not key the bone,
        // whose rest x is 1: (1 + 1 * 0.5) / 1 = 1.5. Dividing by total_ means the weights need
        // not add up to 1.
        if (s.position)
            t->SetLocalPosition((s.positionSum + s.restPosition * (total_ - s.positionWeight)) / total_);
        if (s.scale) t->SetLocalScale((s.scaleSum + s.restScale * (total_ - s.scaleWeight)) / total_);
    }
}

}  // namespace engine
