/*
 * Gathers texts in two passes and returns them as one flat list of speaker, text and file. The
 * first pass walks the objects of the world's content through a Collector; the second goes through
 * the asset paths and picks timelines and line lists by folder prefix. Both append to the same
 * vector, so lines from objects come before lines from assets. Problems are added to an error list
 * and the walk goes on with the next item. Texts from objects and timelines are dropped when they
 * hold nothing to speak, while line lists are copied entry by entry.
 */
#include "game/core/SpokenLines.h"

#include <array>
#include <string_view>

#include "engine/audio/Narration.h"
#include "engine/audio/NarrationLines.h"
#include "engine/audio/NarrationVoices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ContentCheck.h"
#include "engine/timeline/CutsceneClipBehaviour.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/SpeakText.h"
#include "game/core/DialogueTrigger.h"
#include "game/core/HumanoidBehavior.h"

namespace game {

namespace {

// The operations whose text argument the player is shown; each speaks it in the narrator's voice.
constexpr std::array<std::string_view, 3> kShownTextCalls = {
    "Lume.InstanceManager.ChangeTask", "Lume.InstanceManager.ChangeHint", "Lume.UIManager.ChangeHint"};

// The match is on the whole string, type name included, so an operation called ChangeHint on
// another type is not picked up until its full name joins the list above.
bool ShowsText(const std::string& call) {
    for (std::string_view c : kShownTextCalls)
        if (call == c) return true;
    return false;
}

// Appends to the caller's vector by reference, so that vector must outlive the collector.
class Collector {
  public:
    explicit Collector(std::vector<SpokenLine>& lines) : lines_(lines) {}

    // Depth first: an object's own components, then its children. Active state is not tested here.
    void Object(const std::string& file, engine::GameObject& object) {
        for (const auto& c : object.Components()) Component(file, *c);
        for (engine::Transform* child : object.transform()->Children()) Object(file, *child->gameObject());
    }

  private:
    // The reflected fields are searched for wired calls on any component with type information, so
    // a new component with an event list needs no case of its own. A field's getter expects a
    // pointer to the class that owns the field, hence the conversion through the owner; a null
    // result skips that field. Fields marked as runtime are left out.
    void Component(const std::string& file, engine::Component& c) {
        if (const engine::TypeInfo* type = c.Type())
            for (auto [owner, field] : type->AllFields())
                if (!field->runtime)
                    if (const void* self = owner->FromObject(&c)) Calls(file, field->get(self));
        // The isPlayer flag wins over Human; with neither, the lines go to the narrator.
        if (auto* trigger = dynamic_cast<DialogueTrigger*>(&c)) {
            const Lume::HumanoidBehavior* human = trigger->dialogues.Human.Get();
            const std::string speaker = trigger->isPlayer ? "Player" : SpeakerName(human);
            for (const Dialogue& line : trigger->dialogues.dialogue) Add(speaker, line.sentences, file);
        }
        if (auto* speak = dynamic_cast<engine::SpeakText*>(&c)) Add(speak->speaker, speak->Text(), file);
    }

    // Event lists are written as lists of {target, call, arg}, at any depth of a field's value.
    void Calls(const std::string& file, const engine::Value& v) {
        if (v.IsList()) {
            for (const engine::Value& item : v.Items()) Calls(file, item);
            return;
        }
        if (!v.IsMap()) return;
        const engine::Value* call = v.Find("call");
        const engine::Value* arg = v.Find("arg");
        // For example, a map with call "Lume.UIManager.ChangeHint" and arg "Find the key" adds
        // "Find the key" for the narrator. Both entries must be scalar.
        if (call && arg && call->IsScalarLike() && arg->IsScalarLike() && ShowsText(call->Text()))
            Add(std::string(engine::NarrationVoices::kNarrator), arg->Text(), file);
        // The descent goes on after a match too, so calls nested deeper are found; scalar values
        // end it at once.
        for (const auto& [key, value] : v.Entries()) Calls(file, value);
    }

    // A text with nothing to speak (a frame whose placing scenes fill the text in) has no clip to make.
    void Add(const std::string& speaker, const std::string& text, const std::string& file) {
        if (!engine::SpokenText(text).empty()) lines_.push_back({speaker, text, file});
    }

    std::vector<SpokenLine>& lines_;
};

// The cut-scenes' texts (subtitles) are said in the narrator's voice as they show.
constexpr std::string_view kTimelines = "timelines/";

void TimelineLines(engine::AssetDatabase& assets, const std::string& path, std::vector<SpokenLine>& lines,
                   std::vector<std::string>& errors) {
    std::string error;
    auto* timeline = dynamic_cast<engine::TimelineAsset*>(assets.Load(path, error));
    if (!timeline) {
        // A path that yields no timeline is reported only if Load wrote an error; otherwise it is
        // passed over.
        if (!error.empty()) errors.push_back(error);
        return;
    }
    for (const engine::TimelineTrack& track : timeline->tracks)
        for (const engine::TimelineClip& clip : track.clips)
            if (clip.behaviour && !engine::SpokenText(clip.behaviour->ShownText()).empty())
                lines.push_back({std::string(engine::NarrationVoices::kNarrator), clip.behaviour->ShownText(), path});
}

}  // namespace

std::string SpeakerName(const Lume::HumanoidBehavior* speaker) {
    if (!speaker) return std::string(engine::NarrationVoices::kNarrator);
    // The tag is tested before the name, so the player's own CharacterName is not used.
    if (speaker->gameObject()->CompareTag("Player")) return "Player";
    return speaker->CharacterName;
}

std::vector<SpokenLine> CollectSpokenLines(engine::World& world, std::vector<std::string>& errors) {
    std::vector<SpokenLine> lines;
    Collector collector(lines);
    for (std::string& e : engine::VisitContent(world, [&](const std::string&file, const auto&roots) {
             for (engine::GameObject* root : roots) collector.Object(file, *root);
         }))
        errors.push_back(std::move(e));
    engine::AssetDatabase& assets = world.Service<engine::AssetDatabase>();
    for (const std::string& path : assets.ListAll()) {
        // A search from position 0 can match only at the start, so this is a prefix test:
        // "timelines/a" passes, "old/timelines/a" does not.
        if (path.rfind(kTimelines, 0) == 0) {
            TimelineLines(assets, path, lines, errors);
            continue;
        }
        if (path.rfind(engine::NarrationLines::kFolder, 0) != 0) continue;
        std::string error;
        engine::Asset* asset = assets.Load(path, error);
        auto* list = dynamic_cast<engine::NarrationLines*>(asset);
        if (!list) {
            // Unlike a timeline path, an asset of the wrong type is an error here; if nothing
            // loaded, the loader's own message is kept.
            errors.push_back(asset ? path + ": a line list must be a NarrationLines asset" : error);
            continue;
        }
        for (const std::string& text : list->lines) lines.push_back({list->speaker, text, path});
    }
    return lines;
}

}  // namespace game
