// A text field of the UI: a string drawn in the object's rectangle with a font (the default font when
// unset), a colour, a font size and an alignment. With rich text on, the markup of RichText.h styles
// parts of it and is not shown.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Font;
class Registry;

class TextField : public Graphic {
  public:
    static void Register(Registry& registry);

    TextField() { color = Color::Black(); }

    std::string text;
    int fontSize = 14;
    Alignment alignment = Alignment::UpperLeft;
    bool richText = true;
    Ref<Font> font;

    void SetText(std::string value) { text = std::move(value); }
    /// The characters shown: the text without its markup when rich text is on.
    std::string VisibleText() const;
};

}  // namespace engine
