/*
 * Turns an audio asset into 16-bit samples held in memory, or reports why it cannot. Loaded checks
 * the asset, then either synthesises its tones or reads the WAV made from its sox recipe; ready
 * samples go in through SetSamples instead. These routes fill the same samples, channel count and
 * rate, from which Length is derived. Load and the reference codec set up the audio system before
 * they look up an asset, because its constructor registers the WAV loader.
 */
#include "engine/audio/AudioClip.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Hash.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/math/Scalar.h"
#include "engine/scene/AssetDatabase.h"

namespace engine {
namespace {

constexpr int kMinRate = 8000;
constexpr int kMaxRate = 96000;
constexpr float kMaxToneSeconds = 600;
constexpr float kEdgeSeconds = 0.005f;  // fade in and out, so that tones do not click

// Only the fraction of `cycles` counts: 3.25 cycles is phase 0.25, which gives 1 for Sine and
// Square, 0 for Triangle and -0.5 for Saw. Noise ignores the phase and draws the next random
// number, so its output depends on the order of calls.
float Wave(AudioWave wave, double cycles, Random& noise) {
    const double phase = cycles - std::floor(cycles);
    switch (wave) {
        case AudioWave::Sine:
            return static_cast<float>(std::sin(2 * std::numbers::pi * phase));
        case AudioWave::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case AudioWave::Triangle:
            return static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
        case AudioWave::Saw:
            return static_cast<float>(2 * phase - 1);
        case AudioWave::Noise:
            return noise.Range(-1.0f, 1.0f);
    }
    return 0;
}

// Returns an empty string for a tone that can be played. The ranges are negated so that NaN, which
// fails every comparison, is refused too.
std::string ToneProblem(const AudioTone& tone, int rate) {
    if (!(tone.seconds > 0 && tone.seconds <= kMaxToneSeconds))
        return fmt::format("seconds must be more than 0 and at most {}", kMaxToneSeconds);
    if (!(tone.frequency >= 0 && tone.frequency <= rate / 2.0f))
        return fmt::format("frequency must be from 0 to {} (half the sample rate)", rate / 2);
    if (!(tone.volume >= 0 && tone.volume <= 1)) return "volume must be from 0 to 1";
    return {};
}

}  // namespace

std::string SoxFileName(int sampleRate, const std::vector<std::string>& recipe) {
    // Line breaks between the words keep {"ab", "c"} and {"a", "bc"} from giving the same key, and
    // the rate gives one recipe a separate key at each rate.
    std::string key = std::to_string(sampleRate);
    for (const std::string& word : recipe) key += "\n" + word;
    return fmt::format("sox-{:016x}.wav", Fnv1a(key));
}

// Samples are interleaved: 44100 of them in 2 channels at 22050 last 1 second. An empty clip has
// length 0.
float AudioClip::Length() const {
    if (sampleRate <= 0 || channels_ <= 0) return 0;
    return static_cast<float>(samples_.size() / static_cast<size_t>(channels_)) /
           static_cast<float>(sampleRate);
}

bool AudioClip::Loaded(std::string& error) {
    if (tones.empty() == sox.empty()) {
        error =
            "an AudioClip needs either tones (a list of {frequency, seconds, volume, wave}) or a sox recipe";
        return false;
    }
    if (sampleRate < kMinRate || sampleRate > kMaxRate) {
        error = fmt::format("AudioClip.sampleRate must be from {} to {}", kMinRate, kMaxRate);
        return false;
    }
    if (!sox.empty()) {
        ReadGenerated();
        return true;
    }
    return Synthesise(error);
}

// Worlds without a generated folder (tests) play the clip as silence, as headless runs play every clip.
void AudioClip::ReadGenerated() {
    // An empty mono clip is set first, so that the early returns below leave silence of length 0
    // and not older samples.
    samples_.clear();
    channels_ = 1;
    const World* world = World::CurrentOrNull();
    if (!world || world->Options().generatedDir.empty()) return;
    // The name needs the asset's own rate, so it is made before the rate found in the file
    // replaces sampleRate.
    const std::string file = (std::filesystem::path(world->Options().generatedDir) / kGeneratedSounds /
                              SoxFileName(sampleRate, sox))
                                 .string();
    std::string error;
    std::optional<PcmSound> sound = ReadWavFile(file, error);
    if (!sound) {
        Log::Warningf("sound \"{}\" is silent: {} (the build makes it with sox)", AssetPath(), error);
        return;
    }
    samples_ = std::move(sound->samples);
    channels_ = sound->channels;
    sampleRate = sound->sampleRate;
}

bool AudioClip::Synthesise(std::string& error) {
    // All tones are checked before the samples are touched, so a refused clip keeps the samples it
    // had.
    for (size_t i = 0; i < tones.size(); ++i) {
        if (std::string problem = ToneProblem(tones[i], sampleRate); !problem.empty()) {
            error = fmt::format("AudioClip.tones[{}]: {}", i, problem);
            return false;
        }
    }
    samples_.clear();
    channels_ = 1;
    // One generator runs through all the tones, so a second noise tone continues the sequence and
    // does not repeat the first.
    Random noise(static_cast<uint64_t>(sampleRate));
    for (const AudioTone& tone : tones) {
        const auto count = static_cast<size_t>(std::lround(tone.seconds * static_cast<float>(sampleRate)));
        // Counted in samples. A short tone fades over a quarter of its length: 0.01 seconds uses
        // 0.0025, not 0.005.
        const float edge = std::min(kEdgeSeconds, tone.seconds / 4) * static_cast<float>(sampleRate);
        for (size_t n = 0; n < count; ++n) {
            const auto at = static_cast<float>(n);
            // The distance to the nearer end sets the level, so the first and last samples are 0.
            // The divisor is at least 1, which keeps tiny tones from dividing by almost nothing.
            const float envelope =
                Clamp01(std::min(at, static_cast<float>(count - 1 - n)) / std::max(edge, 1.0f));
            const double cycles = static_cast<double>(tone.frequency) * n / sampleRate;
            // A rest needs this check: at frequency 0 the phase stays 0, where Square would give a
            // constant 1.
            const float wave =
                tone.frequency > 0 || tone.wave == AudioWave::Noise ? Wave(tone.wave, cycles, noise) : 0;
            samples_.push_back(
                static_cast<int16_t>(std::lround(Clamp(tone.volume * wave * envelope, -1.0f, 1.0f) * 32767)));
        }
    }
    return true;
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::vector<int16_t> samples, int channels, int rate) {
    auto clip = std::make_unique<AudioClip>();
    clip->SetSamples(std::move(samples), channels, rate);
    return clip;
}

void AudioClip::SetSamples(std::vector<int16_t> samples, int channels, int rate) {
    samples_ = std::move(samples);
    channels_ = channels;
    sampleRate = rate;
}

AudioClip* AudioClip::Load(std::string_view path) {
    AudioSystem::Get();
    std::string error;
    Asset* asset = AssetDatabase::Get().Load(path, error);
    auto* clip = dynamic_cast<AudioClip*>(asset);
    if (!clip) Log::Warningf("sound \"{}\": {}", path, asset ? "the asset is not an AudioClip" : error);
    return clip;
}

bool FieldCodec<Ref<AudioClip>>::Read(Ref<AudioClip>& out, const Value& v, ReadContext& ctx) {
    if (World* world = World::CurrentOrNull()) world->Service<AudioSystem>();
    Object* object = nullptr;
    if (!ReadObjectReference(object, v, ctx, typeid(AudioClip), "AudioClip", true)) return false;
    auto* clip = dynamic_cast<AudioClip*>(object);
    // A null reference is accepted and clears `out`; only an object of another type is an error,
    // and `out` is then left alone.
    if (object && !clip) {
        ctx.Error(v, "the referenced asset is not an AudioClip");
        return false;
    }
    out = clip;
    return true;
}

void AudioClip::Register(Registry& r) {
    r.Enum<AudioWave>("AudioWave")
        .Value("Sine", AudioWave::Sine)
        .Value("Square", AudioWave::Square)
        .Value("Triangle", AudioWave::Triangle)
        .Value("Saw", AudioWave::Saw)
        .Value("Noise", AudioWave::Noise);
    r.Record<AudioTone>("AudioTone")
        .Field("frequency", &AudioTone::frequency)
        .Field("seconds", &AudioTone::seconds)
        .Field("volume", &AudioTone::volume)
        .Field("wave", &AudioTone::wave);
    r.Asset<AudioClip>("AudioClip")
        .Field("tones", &AudioClip::tones)
        .Field("sox", &AudioClip::sox)
        .Field("sampleRate", &AudioClip::sampleRate)
        .Property<float>(
            "length", [](const AudioClip& c) { return c.Length(); }, nullptr, kRuntime);
}

}  // namespace engine
