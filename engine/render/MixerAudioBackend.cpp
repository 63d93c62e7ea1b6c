/*
 * Plays voices on a fixed set of mixer channels. Open starts the device and reads back its format,
 * to which ChunkFor converts a clip when it is first started. Start notes the link between voice
 * and channel in both directions, and later calls go through ChannelOf, so a voice whose channel
 * has passed to another is ignored.
 */
#include "engine/render/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

constexpr int kMixerChannels = 32;

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    // The device may open with another rate or channel count than requested, so clips are
    // converted to what it reports.
    Mix_QuerySpec(&backend->frequency_, &backend->format_, &backend->channels_);
    Mix_AllocateChannels(kMixerChannels);
    backend->owner_.assign(kMixerChannels, 0);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Playback stops first because channels read straight from the sample buffers in chunks_.
    // Those buffers belong to the map, not to the mixer's chunks, and go after this body.
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip) {
    // The entry is added before converting, so an empty or unconvertible clip stays nullptr and is
    // not tried again. The key is the clip's address; samples changed after the first start are
    // not picked up.
    auto [it, added] = chunks_.try_emplace(&clip);
    Chunk& entry = it->second;
    if (!added) return entry.chunk;
    const std::vector<int16_t>& samples = clip.Samples();
    if (samples.empty()) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.Channels()), clip.sampleRate, format_,
                          static_cast<Uint8>(channels_), frequency_) < 0)
        return nullptr;
    cvt.len = static_cast<int>(samples.size() * sizeof(int16_t));
    // SDL converts in place, so the buffer must have room for the largest intermediate size, len
    // times len_mult.
    entry.samples.assign(static_cast<size_t>(cvt.len) * static_cast<size_t>(std::max(1, cvt.len_mult)), 0);
    std::copy_n(reinterpret_cast<const uint8_t*>(samples.data()), cvt.len, entry.samples.begin());
    cvt.buf = entry.samples.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    entry.samples.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    // The chunk points into entry.samples without copying, so the vector must not be resized from
    // here on.
    entry.chunk = Mix_QuickLoad_RAW(entry.samples.data(), static_cast<Uint32>(entry.samples.size()));
    return entry.chunk;
}

int MixerAudioBackend::ChannelOf(VoiceId voice) const {
    auto it = channelOf_.find(voice);
    // If voice 7 ended on channel 3 and voice 9 then got it, owner_[3] is 9 and voice 7 yields -1.
    if (it == channelOf_.end() || owner_[static_cast<size_t>(it->second)] != voice) return -1;
    return it->second;
}

void MixerAudioBackend::Start(VoiceId voice, const VoiceStart& start) {
    Mix_Chunk* chunk = start.clip ? ChunkFor(*start.clip) : nullptr;
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, start.loop ? -1 : 0);
    if (channel < 0 || channel >= kMixerChannels) return;  // every channel busy: the sound is dropped
    // A channel keeps its previous volume, so it is set on every start.
    Mix_Volume(channel, MixerVolume(start.volume));
    owner_[static_cast<size_t>(channel)] = voice;
    channelOf_[voice] = channel;
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    // The check matters here and below: SDL_mixer takes channel -1 to mean all channels.
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

void MixerAudioBackend::SetPitch(VoiceId /*voice*/, float /*pitch*/) {}

// The mixer cannot change a playing channel's loop count; a loop switched off ends with the next pass,
// which the audio system notices from the clip's length and stops.
void MixerAudioBackend::SetLoop(VoiceId /*voice*/, bool /*loop*/) {}

void MixerAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (const int channel = ChannelOf(voice); channel >= 0) paused ? Mix_Pause(channel) : Mix_Resume(channel);
}

void MixerAudioBackend::Stop(VoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
    // Erased even when the channel has passed to another voice, so that the old entry does not
    // linger.
    channelOf_.erase(voice);
}

}  // namespace engine
