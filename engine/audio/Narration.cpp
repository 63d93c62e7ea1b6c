/*
 * Finds the recorded clip for a speaker and a text and plays it through the audio system, one line
 * at a time. Say looks the clip up by a file name hashed from the voice and the cleaned text, then
 * starts it or puts it in the single waiting slot. Tick starts the waiting line once the audio
 * system no longer has the current voice. Clips are owned by clips_, and the waiting and current
 * pointers refer into it, so entries must outlive them.
 */
#include "engine/audio/Narration.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NarrationVoices.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Hash.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RichText.h"

namespace engine {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

std::string SpokenText(std::string_view shown) {
    std::string spoken;
    // White space is added only after a visible character, so none leads and at most one space
    // trails: " Go \n home " becomes "Go home".
    for (const char c : VisibleText(shown)) {
        if (!IsSpace(c))
            spoken += c;
        else if (!spoken.empty() && spoken.back() != ' ')
            spoken += ' ';
    }
    if (!spoken.empty() && spoken.back() == ' ') spoken.pop_back();
    return spoken;
}

std::string NarrationFileName(const NarrationVoice& voice, std::string_view spoken) {
    // The spoken text should come from SpokenText, as ClipFile passes it; a stray space would
    // change the hash and miss the file.
    const std::string key = fmt::format("{}\n{}\n{}\n{}", voice.voice, voice.pitch, voice.speed, spoken);
    return fmt::format("{}-{:016x}.wav", voice.name, Fnv1a(key));
}

// Order 40: before the audio system (50), so that a line started here is heard this frame.
Narration::Narration(World& world) : world_(world) {
    world.AddPhase(FrameWork::Narration, [this] { Tick(); });
    sceneLoaded_ = world.Service<SceneManager>().AddSceneLoaded([this](Scene*, LoadSceneMode mode) {
        // Only the waiting line is dropped; the one being spoken goes on into the new scene.
        if (mode == LoadSceneMode::Single) waiting_ = nullptr;
    });
}

// The scene manager was made before this service, so it is still there.
Narration::~Narration() {
    if (SceneManager* scenes = world_.FindService<SceneManager>()) scenes->RemoveSceneLoaded(sceneLoaded_);
}

Narration& Narration::Get() {
    return World::Current().Service<Narration>();
}

const NarrationVoices* Narration::Voices() {
    std::string error;
    auto* voices = dynamic_cast<NarrationVoices*>(world_.Service<AssetDatabase>().Load(kVoicesAsset, error));
    if (!voices && !warnedNoVoices_) {
        Log::Warningf("narration: no voices ({})", error.empty() ? "not a NarrationVoices asset" : error);
        warnedNoVoices_ = true;
    }
    return voices;
}

std::string Narration::ClipFile(std::string_view speaker, std::string_view text) {
    const std::string& dir = world_.Options().generatedDir;
    // Without a generated folder the voices are not even loaded, so such worlds get no warning
    // about them.
    const NarrationVoices* voices = dir.empty() ? nullptr : Voices();
    if (!voices) return {};
    return (std::filesystem::path(dir) / kFolder /
            NarrationFileName(voices->Resolve(speaker), SpokenText(text)))
        .string();
}

AudioClip* Narration::Clip(std::string_view speaker, std::string_view text) {
    const std::string file = ClipFile(speaker, text);
    if (file.empty() || SpokenText(text).empty()) return nullptr;
    // The entry goes in as null before the file is read, so a failed read is remembered and not
    // tried again on each call.
    auto [it, added] = clips_.try_emplace(file);
    if (!added) return it->second.get();
    std::string error;
    if (std::optional<PcmSound> sound = ReadWavFile(file, error)) {
        it->second = AudioClip::FromSamples(std::move(sound->samples), sound->channels, sound->sampleRate);
        // Dumps and the run record name the clip by what it says.
        it->second->SetName(fmt::format("voice/{}: {}", Voices()->Resolve(speaker).name, SpokenText(text)));
    } else if (warned_.insert(file).second) {
        Log::Warningf("narration: no clip for \"{}\" ({}): {}", SpokenText(text), speaker, error);
    }
    return it->second.get();
}

void Narration::Say(std::string_view speaker, std::string_view text, bool interrupt) {
    Narration& self = Get();
    if (!self.enabled_) return;
    AudioClip* clip = self.Clip(speaker, text);
    // Leaving before the interrupt means that a line without a clip does not cut off the one being
    // spoken.
    if (!clip) return;
    self.said_.push_back(clip->Name());
    if (interrupt) Stop();
    // A line repeated while it is spoken is not queued. Otherwise, if A is being spoken and B then
    // C are said, C replaces B in the slot.
    if (self.Playing() && clip == self.current_) return;
    if (self.Playing())
        self.waiting_ = clip;
    else
        self.Start(clip);
}

void Narration::Stop() {
    Narration& self = Get();
    self.waiting_ = nullptr;
    // FindService is enough here: with no audio system there is no voice to stop.
    if (AudioSystem* audio = self.world_.FindService<AudioSystem>()) audio->Stop(self.voice_);
    self.voice_ = 0;
    self.current_ = nullptr;
}

void Narration::SetEnabled(bool enabled) {
    Get().enabled_ = enabled;
    if (!enabled) Stop();
}

bool Narration::Enabled() {
    return Get().enabled_;
}

bool Narration::Speaking() {
    Narration& self = Get();
    // The waiting line counts too, which covers the gap between the end of one voice and the tick
    // that starts the next.
    return self.Playing() || self.waiting_;
}

bool Narration::Playing() const {
    const AudioSystem* audio = world_.FindService<AudioSystem>();
    return voice_ != 0 && audio && audio->Exists(voice_);
}

void Narration::Start(AudioClip* clip) {
    current_ = clip;
    voice_ = world_.Service<AudioSystem>().Start(*clip, nullptr, false, 1, {}, AudioGroup::Voice);
}

void Narration::Tick() {
    if (Playing()) return;
    // Reached once the voice is gone, whether it ran out or was stopped; the old id and clip are
    // forgotten before the next line.
    current_ = nullptr;
    voice_ = 0;
    if (!waiting_) return;
    AudioClip* next = waiting_;
    waiting_ = nullptr;
    Start(next);
}

}  // namespace engine
