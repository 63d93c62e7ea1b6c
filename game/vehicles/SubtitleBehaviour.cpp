/*
 * The mixer runs over all clip inputs each frame, sums their colours and sizes by weight and lets
 * the heaviest clip set the text and picture. It then either keeps that result and speaks a new
 * line, or puts back the defaults it saved on its first frame. An object without a text field is
 * left alone.
 */
#include "game/vehicles/SubtitleBehaviour.h"

#include <algorithm>

#include "engine/audio/Narration.h"
#include "engine/audio/NarrationVoices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/math/Scalar.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextField.h"

void SubtitleBehaviour::Register(engine::Registry& r) {
    r.Asset<SubtitleBehaviour, engine::CutsceneClipBehaviour>("SubtitleBehaviour")
        .Field("color", &SubtitleBehaviour::color)
        .Field("fontSize", &SubtitleBehaviour::fontSize)
        .Field("text", &SubtitleBehaviour::text)
        .Field("Background", &SubtitleBehaviour::Background);
}

void SubtitleMixer::ProcessFrame(engine::GameObject& bound,
                                 const std::vector<engine::CutsceneClipInput>& inputs) {
    auto* field = bound.GetComponent<engine::TextField>();
    if (!field) return;
    auto* image = bound.GetComponentInParent<engine::Image>();
    // The defaults have to be read before the loop below first overwrites the field.
    if (firstFrame_) {
        firstFrame_ = false;
        defaultColor = field->color;
        defaultFontSize = field->fontSize;
        defaultText = field->text;
        if (image) defaultSprite = image->sprite;
    }
    engine::Color blendedColor{0, 0, 0, 0};
    float blendedSize = 0, totalWeight = 0, greatestWeight = 0;
    int active = 0;
    for (const engine::CutsceneClipInput& in : inputs) {
        const auto* clip = static_cast<const SubtitleBehaviour*>(in.behaviour);
        if (!clip) continue;
        const float w = in.weight;
        blendedColor = blendedColor + clip->color * w;
        blendedSize += static_cast<float>(clip->fontSize) * w;
        totalWeight += w;
        if (!engine::Approximately(w, 0)) ++active;
        // The comparison is strict, so of two equally weighted clips the earlier one keeps the
        // text.
        if (w <= greatestWeight) continue;
        greatestWeight = w;
        bound.SetActive(true);
        field->text = clip->text;
        field->color = {blendedColor.r, blendedColor.g, blendedColor.b, w};
        if (image && clip->Background) {
            image->SetEnabled(true);
            image->color = {1, 1, 1, w};
            image->sprite = clip->Background;
        }
    }
    // The weight the clips leave free goes to the default size: one clip of size 20 at weight 0.5
    // over a default of 14 gives 10 + 7 = 17.
    field->fontSize =
        engine::RoundToInt(blendedSize + (1 - totalWeight) * static_cast<float>(defaultFontSize));
    // A lone clip shows however faint it is. Several show only if the free weight does not exceed
    // the strongest: two at 0.3 leave 0.4, so the defaults return.
    if (active == 1 || 1 - totalWeight <= greatestWeight) {
        if (field->text != spoken_ && !field->text.empty())
            engine::Narration::Say(engine::NarrationVoices::kNarrator, field->text);
        spoken_ = field->text;
        return;
    }
    field->text = defaultText;
    field->color = defaultColor;
    if (image) {
        image->SetEnabled(false);
        image->sprite = defaultSprite;
    }
    bound.SetActive(false);
    // Forgetting the line lets the same text be spoken again after a gap.
    spoken_.clear();
}
