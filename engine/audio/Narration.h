// Spoken lines: every text the player is shown can be heard. The build makes one clip per line and
// voice into narration/ of the world's generated folder (`fernwhist generate`), named from the voice and
// the spoken text; at run time Say finds a text's clip by the same name and plays it. A line waits for
// the one being spoken, so a hint and a task shown together are both heard, but only the latest waits:
// what the screen has moved past is not said late. A dialogue line is heard as it shows, cutting off
// what was being said, and a new scene drops what was waiting.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/World.h"

namespace engine {

class AudioClip;
class NarrationVoices;
struct NarrationVoice;

/// What is spoken of a shown text: without its markup, each run of white space made one space, trimmed.
std::string SpokenText(std::string_view shown);
/// The clip file of a line in a voice: "<voice>-<16 hex digits>.wav", the digits a hash of the voice's
/// settings and the spoken text, so that a changed voice or text makes a new clip.
std::string NarrationFileName(const NarrationVoice& voice, std::string_view spoken);

class Narration : public WorldService {
  public:
    /// The content's voices, below content/assets/.
    static constexpr const char* kVoicesAsset = "narration/voices";
    /// Below the generated folder.
    static constexpr const char* kFolder = "narration";

    explicit Narration(World& world);
    ~Narration() override;
    static Narration& Get();

    /// Speaks `text` in `speaker`'s voice after the line being spoken (instead of the one waiting) or,
    /// with `interrupt` (a dialogue line), at once. Silent while narration is off and in worlds without a
    /// narration folder; a text without its clip is warned about once.
    static void Say(std::string_view speaker, std::string_view text, bool interrupt = false);
    /// Ends the line being spoken and those waiting.
    static void Stop();
    static void SetEnabled(bool enabled);
    static bool Enabled();
    /// A line is being spoken or waits.
    static bool Speaking();
    /// Every line asked for that has a clip, as the clip is named ("voice/Mum: Bedtime!"), whether it
    /// came to be heard or another took its turn.
    const std::vector<std::string>& Said() const { return said_; }

    /// The content's voices; nullptr (warned once) when it has none.
    const NarrationVoices* Voices();
    /// A line's clip file, "" without a narration folder or voices.
    std::string ClipFile(std::string_view speaker, std::string_view text);
    /// A line's clip, read on first use; nullptr when there is none.
    AudioClip* Clip(std::string_view speaker, std::string_view text);

  private:
    void Tick();
    void Start(AudioClip* clip);
    bool Playing() const;

    World& world_;
    bool enabled_ = true;
    bool warnedNoVoices_ = false;
    std::set<std::string> warned_;
    std::map<std::string, std::unique_ptr<AudioClip>> clips_;  ///< by file; null when it could not be read
    AudioClip* waiting_ = nullptr;
    AudioClip* current_ = nullptr;
    std::vector<std::string> said_;
    int sceneLoaded_ = 0;
    VoiceId voice_ = 0;
};

}  // namespace engine
