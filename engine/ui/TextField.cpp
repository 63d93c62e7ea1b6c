/*
 * Registers the text field and derives the characters it shows from its raw text.
 */
#include "engine/ui/TextField.h"

#include "engine/core/Reflect.h"
#include "engine/graphics/Font.h"
#include "engine/ui/RichText.h"

namespace engine {

std::string TextField::VisibleText() const {
    // The qualifier is needed: the bare name would find this member, which takes no argument,
    // instead of the free function that strips markup.
    return richText ? engine::VisibleText(text) : text;
}

void TextField::Register(Registry& r) {
    r.Component<TextField, Graphic>("TextField")
        .Field("text", &TextField::text)
        .Field("fontSize", &TextField::fontSize)
        .Field("alignment", &TextField::alignment)
        .Field("richText", &TextField::richText)
        .Field("font", &TextField::font)
        .Op("SetText", &TextField::SetText);
}

}  // namespace engine
