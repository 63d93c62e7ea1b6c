/*
 * Turns keyed channels into bone rotations, positions, scales and root displacement at a given
 * time. Keys pass through the codec's Read, which sorts and checks them, then through Loaded,
 * which tests them against the clip and has Prepare fill the times, values and slopes. Sampling
 * reads those derived arrays and not the keys, so Loaded must have succeeded before a channel with
 * keys is sampled. Vectors travel as quaternions with w at 0, so that one sampling routine serves
 * both kinds.
 */
#include "engine/anim/AnimationClip.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Reflect.h"
#include "engine/core/Text.h"

namespace engine {
namespace {

// Sampling runs for every bone of every character each frame: these stay inline here.
float Dot4(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
Quaternion Unit(Quaternion q) {
    const float normSq = Dot4(q, q);
    // A sum of nearly opposite rotations can come out close to zero; below a length of 1e-6 there
    // is no direction left to normalise, and dividing would blow up.
    if (normSq < 1e-12f) return Quaternion::Identity();
    const float s = 1 / std::sqrt(normSq);
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}
Quaternion Add(Quaternion a, Quaternion b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
Quaternion Scale(Quaternion a, float s) {
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}
// For a rotation this is the same orientation written on the other side, so flipping changes
// nothing but the way a blend travels. Prepare also uses it to subtract.
Quaternion Negated(Quaternion q) {
    return {-q.x, -q.y, -q.z, -q.w};
}
Quaternion FromVector(Vector3 v) {
    return {v.x, v.y, v.z, 0};
}
Vector3 ToVector(Quaternion q) {
    return {q.x, q.y, q.z};
}

// Compares the keys as written, so rotation keys of 0 and 360 degrees count as different.
bool SameValue(Vector3 a, Vector3 b) {
    return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.z - b.z) < 1e-4f;
}

// Rotations become quaternions, each on the same side as the one before so that neighbours blend the
// short way; slopes are Catmull-Rom (flat at open ends, wrapped when the channel closes on itself).
void Prepare(ClipChannel& c, bool rotation, float length) {
    const size_t n = c.keys.size();
    c.times.resize(n);
    c.values.resize(n);
    // Flat slopes are the default: they remain at the ends of an open channel and in channels of
    // fewer than three keys.
    c.slopes.assign(n, Quaternion{0, 0, 0, 0});
    for (size_t i = 0; i < n; ++i) {
        c.times[i] = c.keys[i].time;
        c.values[i] = rotation ? Quaternion::Euler(c.keys[i].value) : FromVector(c.keys[i].value);
        // The previous value has already been flipped if it needed it, so the chosen side carries
        // along the whole channel.
        if (rotation && i > 0 && Dot4(c.values[i], c.values[i - 1]) < 0) c.values[i] = Negated(c.values[i]);
    }
    if (n < 3) return;
    auto slope = [&](Quaternion before, Quaternion after, float span) {
        return Scale(Add(after, Negated(before)), 1 / span);
    };
    // Keys at 0, 1 and 3 s with x at 0, 2 and 6 give the middle key a slope of (6 - 0) / 3 = 2 per
    // second.
    for (size_t i = 1; i + 1 < n; ++i)
        c.slopes[i] = slope(c.values[i - 1], c.values[i + 1], c.times[i + 1] - c.times[i - 1]);
    // The times are compared exactly: the keys must span the clip from 0 to its length to close
    // the loop.
    const bool closed = c.times.front() == 0 && c.times.back() == length &&
                        SameValue(c.keys.front().value, c.keys.back().value);
    if (closed) {
        // The neighbours lie on either side of the wrap. In a 2 s clip with keys at 0, 0.5, 1.5
        // and 2 the span is 0.5 + (2 - 1.5) = 1 s.
        const float span = c.times[1] + (length - c.times[n - 2]);
        c.slopes.front() = c.slopes.back() = slope(c.values[n - 2], c.values[1], span);
    }
}

Quaternion Sample(const ClipChannel& c, float time, ClipInterpolation mode, bool rotation) {
    const size_t n = c.times.size();
    // Written as a negation so that a NaN time also ends here, on the first value.
    if (n == 1 || !(time > c.times.front())) return c.values.front();
    if (time >= c.times.back()) return c.values.back();
    // The last key at or before the time. With keys at 0, 1 and 2 s, time 1 finds index 2 and so i
    // = 1; the two returns above guarantee that i + 1 exists.
    const size_t i =
        static_cast<size_t>(std::upper_bound(c.times.begin(), c.times.end(), time) - c.times.begin()) - 1;
    const Quaternion a = c.values[i];
    const Quaternion b = c.values[i + 1];
    if (mode == ClipInterpolation::Step) return a;
    const float span = c.times[i + 1] - c.times[i];
    const float u = (time - c.times[i]) / span;
    Quaternion q;
    if (mode == ClipInterpolation::Linear) {
        q = Add(Scale(a, 1 - u), Scale(b, u));
    } else {
        // Cubic Hermite weights. The slopes are per second and so are multiplied by the span; at u
        // = 0.5 the weights are 0.5, 0.125, 0.5 and -0.125.
        const float u2 = u * u, u3 = u2 * u;
        const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
        q = Add(Add(Scale(a, h00), Scale(c.slopes[i], h10 * span)),
                Add(Scale(b, h01), Scale(c.slopes[i + 1], h11 * span)));
    }
    // Blending component by component shortens a quaternion, so rotations are brought back to unit
    // length.
    return rotation ? Unit(q) : q;
}

// Reports the first key past the end; an empty string means the channel fits.
std::string CheckChannel(const ClipChannel& c, const char* what, const std::string& track, float length) {
    for (const ClipKey& k : c.keys)
        if (k.time > length)
            return fmt::format("track {}: a {} key at {} s is past the clip's length of {} s", track, what,
                               k.time, length);
    return {};
}

}  // namespace

std::string ClipTrack::Target() const {
    return path.empty() ? std::string(HumanBoneName(bone)) : path;
}

void ClipTrack::Register(Registry& r) {
    r.Enum<ClipInterpolation>("ClipInterpolation")
        .Value("Smooth", ClipInterpolation::Smooth)
        .Value("Linear", ClipInterpolation::Linear)
        .Value("Step", ClipInterpolation::Step);
    r.Record<ClipTrack>("ClipTrack")
        .Field("bone", &ClipTrack::bone)
        .Field("path", &ClipTrack::path)
        .Field("interpolation", &ClipTrack::interpolation)
        .Field("rotation", &ClipTrack::rotation)
        .Field("position", &ClipTrack::position)
        .Field("scale", &ClipTrack::scale);
}

void AnimationClip::Register(Registry& r) {
    ClipTrack::Register(r);
    r.Asset<AnimationClip>("AnimationClip")
        .Field("length", &AnimationClip::length)
        .Field("tracks", &AnimationClip::tracks)
        .Field("rootPosition", &AnimationClip::rootPosition);
}

bool AnimationClip::Loaded(std::string& error) {
    // The negated comparison refuses NaN too.
    if (!(length > 0) || length > kMaxLength) {
        error = fmt::format("length must be above 0 and at most {} s, not {}", kMaxLength, length);
        return false;
    }
    if (tracks.size() > kMaxTracks) {
        error = fmt::format("{} tracks, more than the {} a clip may have", tracks.size(), kMaxTracks);
        return false;
    }
    // From here problems are gathered, so that one load reports them together. The error must come
    // in empty, as any text in it counts as a failure below.
    std::set<std::string> targets;
    for (const ClipTrack& t : tracks) {
        const std::string target = t.Target();
        if (!targets.insert(target).second)
            AppendJoined(error, "; ", fmt::format("two tracks move {}", target));
        AppendJoined(error, "; ", CheckChannel(t.rotation, "rotation", target, length));
        AppendJoined(error, "; ", CheckChannel(t.position, "position", target, length));
        AppendJoined(error, "; ", CheckChannel(t.scale, "scale", target, length));
    }
    AppendJoined(error, "; ", CheckChannel(rootPosition, "root position", "root", length));
    if (!error.empty()) return false;
    // Runs only once the whole clip has passed, so a refused clip is left unprepared.
    for (ClipTrack& t : tracks) {
        Prepare(t.rotation, true, length);
        Prepare(t.position, false, length);
        Prepare(t.scale, false, length);
    }
    Prepare(rootPosition, false, length);
    return true;
}

Quaternion AnimationClip::SampleRotation(const ClipTrack& t, float time) const {
    return t.rotation.Empty() ? Quaternion::Identity() : Sample(t.rotation, time, t.interpolation, true);
}

Vector3 AnimationClip::SamplePosition(const ClipTrack& t, float time) const {
    return t.position.Empty() ? Vector3::Zero() : ToVector(Sample(t.position, time, t.interpolation, false));
}

Vector3 AnimationClip::SampleScale(const ClipTrack& t, float time) const {
    return t.scale.Empty() ? Vector3::One() : ToVector(Sample(t.scale, time, t.interpolation, false));
}

Vector3 AnimationClip::RootDisplacement(double from, double to, bool loop) const {
    if (rootPosition.Empty()) return Vector3::Zero();
    auto at = [this](double normalized) {
        return ToVector(
            Sample(rootPosition, static_cast<float>(normalized) * length, ClipInterpolation::Linear, false));
    };
    if (!loop) return at(std::clamp(to, 0.0, 1.0)) - at(std::clamp(from, 0.0, 1.0));
    // Whole passes are counted apart from the two positions within a pass. For a steady 4 m clip,
    // 0.75 to 2.25 gives (1 - 3) + 4 * 2 = 6 m; playing backwards makes the count negative.
    const double passes = std::floor(to) - std::floor(from);
    return at(to - std::floor(to)) - at(from - std::floor(from)) +
           (at(1) - at(0)) * static_cast<float>(passes);
}

// Writes only the keys; the derived arrays are rebuilt by Loaded.
Value FieldCodec<ClipChannel>::Write(const ClipChannel& channel) {
    Value list = Value::List();
    for (const ClipKey& k : channel.keys) {
        const float values[4] = {k.time, k.value.x, k.value.y, k.value.z};
        list.Push(WriteFloats(values, 4));
    }
    return list;
}

// Keys may come in any order; they are sorted by time, and two (nearly) at one time are refused.
bool FieldCodec<ClipChannel>::Read(ClipChannel& out, const Value& v, ReadContext& ctx) {
    if (v.IsNull()) {
        out = ClipChannel{};
        return true;
    }
    if (!v.IsList()) {
        ctx.Error(v, "expected a list of keys [time, x, y, z]");
        return false;
    }
    if (v.Items().size() > AnimationClip::kMaxKeys) {
        ctx.Error(v, fmt::format("{} keys, more than the {} a channel may have", v.Items().size(),
                                 AnimationClip::kMaxKeys));
        return false;
    }
    struct Read {
        ClipKey key;
        // Kept through the sort, so that a gap error can still point at the key's own line.
        int line;
    };
    std::vector<Read> keys;
    bool ok = true;
    for (const Value& item : v.Items()) {
        float values[4] = {0, 0, 0, 0};
        if (!ReadFloats(values, 4, 4, item, ctx)) {
            ok = false;
            continue;
        }
        // Bounds the time as well as the value, and refuses NaN, for which the comparison is
        // false.
        if (!std::all_of(values, values + 4,
                         [](float f) { return std::abs(f) <= AnimationClip::kMaxValue; })) {
            ctx.Error(item, fmt::format("a key's numbers must lie within ±{}", AnimationClip::kMaxValue));
            ok = false;
        } else if (values[0] < 0) {
            ctx.Error(item, fmt::format("a key's time must not be negative, not {}", values[0]));
            ok = false;
        }
        keys.push_back({{values[0], {values[1], values[2], values[3]}}, item.line});
    }
    // Must come before the sort, which a NaN time would leave without a valid order.
    if (!ok) return false;
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Read& a, const Read& b) { return a.key.time < b.key.time; });
    // The minimum gap also keeps the spans that Prepare and Sample divide by above zero.
    for (size_t i = 1; i < keys.size(); ++i)
        if (keys[i].key.time - keys[i - 1].key.time < AnimationClip::kMinKeyGap) {
            Value at;
            at.line = keys[i].line;
            ctx.Error(at, fmt::format("keys at {} s and {} s are less than {} s apart", keys[i - 1].key.time,
                                      keys[i].key.time, AnimationClip::kMinKeyGap));
            ok = false;
        }
    if (!ok) return false;
    // Replaced only after every check, so a refused list leaves the old channel as it was.
    out = ClipChannel{};
    for (const Read& k : keys) out.keys.push_back(k.key);
    return true;
}

}  // namespace engine
