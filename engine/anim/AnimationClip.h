// A keyframed motion as a data asset (content/assets/anim/clips/...): bone rotations, positions and
// scales over time, and optionally the distance the character covers. States of an animation controller
// name the clip they play; the controller samples it at the state's time and poses the bones.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/HumanBone.h"
#include "engine/core/Asset.h"
#include "engine/core/FieldCodec.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Registry;

/// How a channel moves between its keys: Smooth passes through every key without a kink (flat at the
/// ends, unless the channel ends where it began, which closes the loop); Linear in straight lines;
/// Step holds each key's value until the next.
enum class ClipInterpolation { Smooth, Linear, Step };

/// One key of a channel, written [time, x, y, z]: seconds into the clip, then Euler degrees for
/// rotations and metres or factors for positions and scales.
struct ClipKey {
    float time = 0;
    Vector3 value;
};

/// A channel's keys as read, and what sampling needs, worked out once when the clip loads.
struct ClipChannel {
    std::vector<ClipKey> keys;

    std::vector<float> times;
    /// Per key: the rotation (x, y, z, w) or the vector (x, y, z, 0), then the slope at the key.
    std::vector<Quaternion> values;
    std::vector<Quaternion> slopes;

    bool Empty() const { return keys.empty(); }
};

/// The keys of one bone. It moves the humanoid bone `bone`, or, when `path` is set, the child at that
/// path of names below the animated object ("Head/Face/Mouth").
struct ClipTrack {
    static void Register(Registry& registry);

    HumanBone bone = HumanBone::Hips;
    std::string path;
    ClipInterpolation interpolation = ClipInterpolation::Smooth;
    ClipChannel rotation;  ///< local rotation
    ClipChannel position;  ///< local position
    ClipChannel scale;     ///< local scale

    /// The bone's name for messages and for matching tracks of different clips.
    std::string Target() const;
};

class AnimationClip : public Asset {
  public:
    static void Register(Registry& registry);

    /// What one clip may hold; larger files are refused when they load.
    static constexpr size_t kMaxTracks = 256;
    static constexpr size_t kMaxKeys = 4096;    ///< per channel
    static constexpr float kMaxLength = 600;    ///< seconds
    static constexpr float kMaxValue = 1e5f;    ///< degrees, metres or factor, either sign
    static constexpr float kMinKeyGap = 1e-4f;  ///< seconds between neighbouring keys

    float length = 1;  ///< seconds
    std::vector<ClipTrack> tracks;
    /// Where the character's root is over the clip, metres in its own frame (z forward): the
    /// difference between two times is the root motion of a state that takes it from its clip.
    ClipChannel rootPosition;

    /// Rejects a length outside 0..kMaxLength, keys outside the clip, two keys at one time and two
    /// tracks of one bone; then prepares sampling.
    bool Loaded(std::string& error) override;

    /// Values at `time` seconds, held at the first and last keys. Tracks without the channel leave it.
    Quaternion SampleRotation(const ClipTrack& track, float time) const;
    Vector3 SamplePosition(const ClipTrack& track, float time) const;
    Vector3 SampleScale(const ClipTrack& track, float time) const;
    /// The root's displacement while the clip plays from normalised time `from` to `to`, passes
    /// counted when `loop` (each whole pass adds the clip's full displacement), clamped to 0..1 without.
    Vector3 RootDisplacement(double from, double to, bool loop) const;
};

/// Keys are lists [time, x, y, z].
template <>
struct FieldCodec<ClipChannel> {
    static std::string TypeName() { return "list<ClipKey>"; }
    static Value Write(const ClipChannel& channel);
    static bool Read(ClipChannel& out, const Value& v, ReadContext& ctx);
};

}  // namespace engine
