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
#include "engine/ui/RichText.h"

namespace engine {
namespace {

// Lines beyond this many waiting are dropped: a level that shows texts faster than they can be spoken
// should not keep talking long after.
constexpr size_t kMaxWaiting = 4;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

std::string SpokenText(std::string_view shown) {
    std::string spoken;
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
    const std::string key = fmt::format("{}\n{}\n{}\n{}", voice.voice, voice.pitch, voice.speed, spoken);
    return fmt::format("{}-{:016x}.wav", voice.name, Fnv1a(key));
}

// Order 40: before the audio system (50), so that a line started here is heard this frame.
Narration::Narration(World& world) : world_(world) {
    world.AddPhase(FrameWork::Narration, [this] { Tick(); });
}

Narration::~Narration() = default;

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
    const NarrationVoices* voices = dir.empty() ? nullptr : Voices();
    if (!voices) return {};
    return (std::filesystem::path(dir) / kFolder /
            NarrationFileName(voices->Resolve(speaker), SpokenText(text)))
        .string();
}

AudioClip* Narration::Clip(std::string_view speaker, std::string_view text) {
    const std::string file = ClipFile(speaker, text);
    if (file.empty() || SpokenText(text).empty()) return nullptr;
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
    if (interrupt) Stop();
    if (!clip || (self.Playing() && clip == self.current_) ||
        std::find(self.waiting_.begin(), self.waiting_.end(), clip) != self.waiting_.end())
        return;
    if (!self.Playing())
        self.Start(clip);
    else if (self.waiting_.size() < kMaxWaiting)
        self.waiting_.push_back(clip);
}

void Narration::Stop() {
    Narration& self = Get();
    self.waiting_.clear();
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
    return self.Playing() || !self.waiting_.empty();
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
    current_ = nullptr;
    voice_ = 0;
    if (waiting_.empty()) return;
    AudioClip* next = waiting_.front();
    waiting_.pop_front();
    Start(next);
}

}  // namespace engine
