/*
 * Keeps the list of playing voices for a world and tells the backend about every start, change and
 * stop. Start works out a voice's volume, pitch and loop and remembers them as last sent; Tick
 * works them out again, sends only the differences, advances the time and ends finished voices.
 * The end of a voice is decided here from the clip's length, not by the backend. Callers hold ids,
 * and an id whose voice has ended is ignored or answered with false or 0.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Scalar.h"
#include "engine/scene/AssetDatabase.h"

namespace engine {
namespace {

std::unique_ptr<Asset> LoadWav(const std::string& file, std::string& error) {
    std::optional<PcmSound> sound = ReadWavFile(file, error);
    if (!sound) return nullptr;
    return AudioClip::FromSamples(std::move(sound->samples), sound->channels, sound->sampleRate);
}

}  // namespace

// Order 50: after the tweens (10), so that volumes changed this frame are heard this frame.
AudioSystem::AudioSystem(World& world) : backend_(std::make_unique<NullAudioBackend>()) {
    world.Service<AssetDatabase>().AddLoader(".wav", &LoadWav);
    world.AddPhase(FrameWork::AudioVoices, [this] { Tick(); });
}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Get() {
    return World::Current().Service<AudioSystem>();
}

float AudioSystem::MasterVolume() {
    return Get().masterVolume_;
}

void AudioSystem::SetMasterVolume(float volume) {
    // NaN becomes silence; let through, it would differ from itself and be sent to the backend on
    // every tick. Voices already playing follow at the next tick.
    Get().masterVolume_ = std::isnan(volume) ? 0 : Clamp01(volume);
}

float AudioSystem::GroupVolume(AudioGroup group) {
    return Get().groupVolumes_[static_cast<int>(group)];
}

void AudioSystem::SetGroupVolume(AudioGroup group, float volume) {
    // The enum value is the index, so another group needs another entry in groupVolumes_.
    Get().groupVolumes_[static_cast<int>(group)] = std::isnan(volume) ? 0 : Clamp01(volume);
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend is told to stop each voice before it is replaced. The ids stay the same in
    // the new one, so those held by sources remain valid. The new backend must not be null, as it
    // is used unchecked.
    for (const Voice& v : voices_) backend_->Stop(v.id);
    backend_ = std::move(backend);
    for (const Voice& v : voices_) {
        VoiceStart start{v.clip.Get(), v.volume, v.pitch, v.loop,
                         v.source ? v.source->gameObject()->Path() : ""};
        backend_->Start(v.id, start);
        if (v.paused) backend_->SetPaused(v.id, true);
    }
}

void AudioSystem::Settings(const Voice& voice, float& volume, float& pitch, bool& loop) const {
    const AudioSource* source = voice.source.Get();
    const AudioGroup group = source ? source->group : voice.group;
    // With master 0.5, group 0.8, scale 1 and a source volume of 0.5 the result is 0.2.
    volume = masterVolume_ * groupVolumes_[static_cast<int>(group)] * voice.volumeScale;
    pitch = 1;
    loop = false;
    if (!source) return;
    volume *= source->mute ? 0 : source->volume;
    // A negative pitch becomes 0, at which the voice's time stands still and it does not end by
    // itself.
    pitch = std::max(0.0f, source->pitch);
    loop = voice.main && source->loop;
}

VoiceId AudioSystem::Start(const AudioClip& clip, AudioSource* source, bool main, float volumeScale,
                           Vector3 position, AudioGroup group) {
    Voice voice;
    voice.id = nextId_++;
    voice.group = group;
    voice.clip = &clip;
    voice.source = source;
    // Lets Tick tell a voice that never had a source, which plays on, from one whose source is
    // gone, which ends.
    voice.hasSource = source != nullptr;
    voice.main = main;
    voice.volumeScale = std::max(0.0f, volumeScale);
    // Needs the source, group, main flag and scale set above. The results become the baseline for
    // the comparisons in Tick.
    Settings(voice, voice.volume, voice.pitch, voice.loop);
    const std::string path = source ? source->gameObject()->Path() : std::string();
    backend_->Start(voice.id, {&clip, voice.volume, voice.pitch, voice.loop, path,
                               source ? source->transform()->Position() : position});
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

void AudioSystem::Stop(VoiceId id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) return;
    voices_.erase(it);
    backend_->Stop(id);
}

void AudioSystem::StopAll(const AudioSource& source) {
    // Ids are gathered first because Stop erases from voices_, which would break the loop over it.
    std::vector<VoiceId> ids;
    for (const Voice& v : voices_)
        if (v.source == &source) ids.push_back(v.id);
    for (VoiceId id : ids) Stop(id);
}

void AudioSystem::SetPaused(VoiceId id, bool paused) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
    if (it == voices_.end() || it->paused == paused) return;
    it->paused = paused;
    backend_->SetPaused(id, paused);
}

// The pointer is into voices_ and holds only until a voice is started or stopped.
const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

bool AudioSystem::Exists(VoiceId id) const {
    return Find(id) != nullptr;
}

bool AudioSystem::Paused(VoiceId id) const {
    const Voice* v = Find(id);
    return v && v->paused;
}

float AudioSystem::PlaybackTime(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? static_cast<float>(v->time) : 0;
}

// Voices of a source that is gone, or of a clip that is gone, end; the others move on and send the
// backend what changed.
void AudioSystem::Tick() {
    const double delta = Time::UnscaledDeltaTime();
    std::vector<VoiceId> ended;
    for (Voice& v : voices_) {
        const AudioClip* clip = v.clip.Get();
        if (!clip || (v.hasSource && !v.source)) {
            ended.push_back(v.id);
            continue;
        }
        float volume = 0, pitch = 1;
        bool loop = false;
        Settings(v, volume, pitch, loop);
        if (volume != v.volume) backend_->SetVolume(v.id, v.volume = volume);
        if (pitch != v.pitch) backend_->SetPitch(v.id, v.pitch = pitch);
        if (loop != v.loop) backend_->SetLoop(v.id, v.loop = loop);
        // Paused voices have still had their settings updated above, but their time does not move.
        if (v.paused) continue;
        v.time += delta * pitch;
        const double length = clip->Length();
        if (v.time < length) continue;
        // A looping 2-second clip at pitch 2 that goes from 1.9 by a delta of 0.1 reaches 2.1 and
        // wraps to 0.1; fmod also copes with a step of several lengths. A clip of length 0 ends
        // even when looping, since fmod by 0 gives NaN.
        if (loop && length > 0)
            v.time = std::fmod(v.time, length);
        else
            ended.push_back(v.id);
    }
    for (VoiceId id : ended) Stop(id);
}

}  // namespace engine
