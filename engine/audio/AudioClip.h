// A sound as a data asset: 16-bit samples at a sample rate, with its length. Clips come from WAV files in
// content/assets/sounds/ ("sounds/door.wav") or are made from a YAML asset that lists tones played one
// after another ("sounds/click"):
//   type: AudioClip
//   tones:
//     - {frequency: 1200, seconds: 0.05, volume: 0.4, wave: Square}
//     - {frequency: 0, seconds: 0.1}          # a rest
//     - {seconds: 0.2, wave: Noise}
// or are synthesised by sox at build time from a recipe of its effects ("sounds/door"), read from the
// generated folder at run time:
//   type: AudioClip
//   sox: [synth, 0.3, brownnoise, fade, 0, 0.3, 0.25, lowpass, 500]
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"

namespace engine {

class Registry;

/// Where the build's sox sounds are, below the world's generated folder.
inline constexpr const char* kGeneratedSounds = "sounds";
/// The file a sox recipe is made into: "sox-<16 hex digits>.wav", a hash of the rate and the recipe.
std::string SoxFileName(int sampleRate, const std::vector<std::string>& recipe);

enum class AudioWave { Sine, Square, Triangle, Saw, Noise };

struct AudioTone {
    float frequency = 440;  ///< Hz; 0 is silence; not used by Noise
    float seconds = 0.1f;
    float volume = 0.5f;  ///< 0..1
    AudioWave wave = AudioWave::Sine;
};

class AudioClip : public Asset {
  public:
    static void Register(Registry& registry);

    std::vector<AudioTone> tones;
    /// sox's effects after "sox -n OUT"; the build makes the sound, the clip reads it.
    std::vector<std::string> sox;
    int sampleRate = 22050;  ///< samples per second and channel

    /// Seconds.
    float Length() const;
    int Channels() const { return channels_; }
    /// Interleaved by channel.
    const std::vector<int16_t>& Samples() const { return samples_; }

    /// Makes the samples from the tones or reads the sound made from the recipe; refuses tones it cannot
    /// play, naming the field. A recipe not made yet gives a silent clip and a warning.
    bool Loaded(std::string& error) override;

    static std::unique_ptr<AudioClip> FromSamples(std::vector<int16_t> samples, int channels, int sampleRate);
    /// The clip at an asset path; nullptr and a warning naming the file when it is missing or broken.
    static AudioClip* Load(std::string_view path);

  protected:
    /// For clips whose samples come from elsewhere than their tones.
    void SetSamples(std::vector<int16_t> samples, int channels, int rate);

  private:
    bool Synthesise(std::string& error);
    void ReadGenerated();

    std::vector<int16_t> samples_;
    int channels_ = 1;
};

/// Reading a clip reference makes sure the world's audio system, which loads WAV files, is set up.
template <>
struct FieldCodec<Ref<AudioClip>> {
    static std::string TypeName() { return "AudioClip"; }
    static Value Write(const Ref<AudioClip>& ref) { return Value::ObjectRef(ref.Get()); }
    static bool Read(Ref<AudioClip>& out, const Value& v, ReadContext& ctx);
};

}  // namespace engine
