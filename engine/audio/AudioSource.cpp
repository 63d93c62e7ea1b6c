/*
 * Lets a scene object control its sounds by passing requests to the world's audio system, which
 * owns the voices. The source keeps just the id of its main voice; one-shots are started and their
 * ids dropped, so they can be stopped only through the source as a whole. Changes to volume,
 * pitch, mute or loop are not sent from here: the system reads these fields itself on each tick.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace engine {
namespace {

// Queries, stops and pauses need no audio system where nothing was ever played; the type reference
// reads defaults with no world at all.
AudioSystem* ExistingAudio() {
    World* world = World::CurrentOrNull();
    return world ? world->FindService<AudioSystem>() : nullptr;
}

}  // namespace

void AudioSource::Play() {
    AudioSystem& audio = AudioSystem::Get();
    // Only the main voice is stopped, so one-shots play on. An id of 0 matches no voice, as ids
    // start at 1. Without a clip the old voice still ends.
    audio.Stop(voice_);
    voice_ = 0;
    if (!clip) {
        if (!warnedNoClip_) Log::Warningf("{}: AudioSource.Play without a clip", gameObject()->Path());
        warnedNoClip_ = true;
        return;
    }
    voice_ = audio.Start(*clip, this, true, 1);
}

void AudioSource::Stop() {
    // Stops by source and not by voice_, because the ids of one-shots are not kept.
    if (AudioSystem* audio = ExistingAudio()) audio->StopAll(*this);
    voice_ = 0;
}

void AudioSource::Pause() {
    if (AudioSystem* audio = ExistingAudio()) audio->SetPaused(voice_, true);
}

void AudioSource::UnPause() {
    if (AudioSystem* audio = ExistingAudio()) audio->SetPaused(voice_, false);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warningf("{}: AudioSource.PlayOneShot without a clip", gameObject()->Path());
        return;
    }
    // The voice is not the main one, so it ignores the source's loop flag and leaves voice_ as it
    // is.
    AudioSystem::Get().Start(*oneShot, this, false, volumeScale);
}

bool AudioSource::IsPlaying() const {
    const AudioSystem* audio = ExistingAudio();
    // voice_ keeps its id after the clip has run out, so the system is asked whether that voice
    // still exists.
    return audio && audio->Exists(voice_) && !audio->Paused(voice_);
}

float AudioSource::PlaybackTime() const {
    const AudioSystem* audio = ExistingAudio();
    return audio ? audio->PlaybackTime(voice_) : 0;
}

void AudioSource::PlayClipAtPoint(AudioClip* sound, Vector3 position, float volume) {
    if (!sound) {
        Log::Warning("AudioSource.PlayClipAtPoint without a clip");
        return;
    }
    AudioSystem::Get().Start(*sound, nullptr, false, volume, position);
}

void AudioSource::OnEnable() {
    // Checking the clip here keeps a source without one from warning when it is enabled.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Register(Registry& r) {
    r.Enum<AudioGroup>("AudioGroup")
        .Value("Effects", AudioGroup::Effects)
        .Value("Music", AudioGroup::Music)
        .Value("Voice", AudioGroup::Voice);
    r.Component<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("mute", &AudioSource::mute)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("group", &AudioSource::group)
        .Property<bool>(
            "isPlaying", [](const AudioSource& s) { return s.IsPlaying(); }, nullptr, kRuntime)
        .Property<float>(
            "time", [](const AudioSource& s) { return s.PlaybackTime(); }, nullptr, kRuntime)
        .Op("Play", &AudioSource::Play)
        .Op("Stop", &AudioSource::Stop)
        .Op("Pause", &AudioSource::Pause)
        .Op("UnPause", &AudioSource::UnPause)
        .Op("SetMute", &AudioSource::SetMute)
        .Op("PlayOneShot", static_cast<void (AudioSource::*)(AudioClip*)>(&AudioSource::PlayOneShot));
}

}  // namespace engine
