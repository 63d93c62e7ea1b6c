// A cut-scene clip that shows a line of subtitle (and says it aloud): its text in its colour and size,
// over an optional background picture. Subtitle clips cross-fade into one another.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/timeline/CutsceneClipBehaviour.h"
#include "engine/timeline/CutsceneMixer.h"

namespace engine {
class Registry;
class Sprite;
}  // namespace engine

class SubtitleBehaviour : public engine::CutsceneClipBehaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Color color = engine::Color::White();
    int fontSize = 14;
    std::string text;
    engine::Ref<engine::Sprite> Background;  ///< optional

    std::string ShownText() const override { return text; }
};

/// Shows the strongest clip's text on the bound text field, colour and size blended by the clips'
/// weights; with no clip showing, the text field's own text, picture and hidden state come back.
class SubtitleMixer : public engine::CutsceneMixer {
  public:
    void ProcessFrame(engine::GameObject& bound,
                      const std::vector<engine::CutsceneClipInput>& inputs) override;

  private:
    bool firstFrame_ = true;
    engine::Color defaultColor;
    int defaultFontSize = 0;
    std::string defaultText;
    engine::Ref<engine::Sprite> defaultSprite;
    std::string spoken_;  ///< the text said last, so that each line is said once as it shows
};
