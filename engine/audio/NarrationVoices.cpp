/*
 * Checks a table of voices when it loads and then answers which voice a speaker uses. Loaded
 * establishes what Resolve depends on: a narrator exists and each mapping leads to a listed voice.
 * Both go through Find, which compares names exactly, case included. Resolve must therefore be
 * called on a table that Loaded has accepted.
 */
#include "engine/audio/NarrationVoices.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Reflect.h"

namespace engine {
namespace {

// Voice names become file names and the synthesiser's voice is one of its arguments: both stay plain.
bool Plain(std::string_view text, std::string_view extra) {
    // Letters outside ASCII fail too, since each of their UTF-8 bytes is tested by itself.
    return !text.empty() && text.size() <= 64 && std::all_of(text.begin(), text.end(), [&](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               extra.find(c) != std::string_view::npos;
    });
}

}  // namespace

const NarrationVoice* NarrationVoices::Find(std::string_view name) const {
    auto it =
        std::find_if(voices.begin(), voices.end(), [&](const NarrationVoice& v) { return v.name == name; });
    // The pointer goes into the voices list, so changing that list can leave it dangling.
    return it == voices.end() ? nullptr : &*it;
}

const NarrationVoice& NarrationVoices::Resolve(std::string_view speaker) const {
    if (const NarrationVoice* own = Find(speaker)) return *own;
    // A mapping is followed one step, to a voice and not to another speaker: Sam mapped to Child
    // gets the voice named Child. If a speaker is listed twice, the first entry wins.
    for (const NarrationSpeaker& s : speakers)
        if (s.name == speaker)
            if (const NarrationVoice* mapped = Find(s.voice)) return *mapped;
    return *Find(kNarrator);  // Loaded refuses a table without one
}

bool NarrationVoices::Loaded(std::string& error) {
    // The first fault ends the check. A name is compared with the entries before it, so for voices
    // A, B, A the message names index 2.
    for (size_t i = 0; i < voices.size(); ++i) {
        const NarrationVoice& v = voices[i];
        const std::string at = fmt::format("NarrationVoices.voices[{}]", i);
        if (!Plain(v.name, "_-"))
            error = at + ".name must be 1 to 64 letters, digits, '_' or '-'";
        else if (!Plain(v.voice, "_-+"))
            error = at + ".voice must be 1 to 64 letters, digits, '_', '-' or '+' (a voice such as en-gb+f3)";
        else if (v.pitch < 0 || v.pitch > 99)
            error = at + ".pitch must be from 0 to 99";
        else if (v.speed < 80 || v.speed > 450)
            error = at + ".speed must be from 80 to 450 words per minute";
        else if (std::any_of(voices.begin(), voices.begin() + static_cast<std::ptrdiff_t>(i),
                             [&](const auto& o) { return o.name == v.name; }))
            error = fmt::format("{}.name \"{}\" is used twice", at, v.name);
        if (!error.empty()) return false;
    }
    // Resolve dereferences the narrator without a null check, so a table lacking one must not
    // load.
    if (!Find(kNarrator)) {
        error = fmt::format("NarrationVoices needs a voice named \"{}\"", kNarrator);
        return false;
    }
    for (size_t i = 0; i < speakers.size(); ++i)
        if (!Find(speakers[i].voice)) {
            error = fmt::format("NarrationVoices.speakers[{}].voice \"{}\" is not one of the voices", i,
                                speakers[i].voice);
            return false;
        }
    return true;
}

void NarrationVoices::Register(Registry& r) {
    r.Record<NarrationVoice>("NarrationVoice")
        .Field("name", &NarrationVoice::name)
        .Field("voice", &NarrationVoice::voice)
        .Field("pitch", &NarrationVoice::pitch)
        .Field("speed", &NarrationVoice::speed);
    r.Record<NarrationSpeaker>("NarrationSpeaker")
        .Field("name", &NarrationSpeaker::name)
        .Field("voice", &NarrationSpeaker::voice);
    r.Asset<NarrationVoices>("NarrationVoices")
        .Field("voices", &NarrationVoices::voices)
        .Field("speakers", &NarrationVoices::speakers);
}

}  // namespace engine
