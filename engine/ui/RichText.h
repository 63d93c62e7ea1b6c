// Rich-text markup in text fields: <b>, <i>, <color=#RRGGBB> or <color=#RRGGBBAA>, <size=N>, each closed
// by its </b>, </i>, </color>, </size>. Anything else in angle brackets, and a closing tag with no open
// tag of its kind, is plain text. Characters are counted as Unicode code points.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

/// A stretch of visible text with the styles in force over it.
struct TextRun {
    std::string text;
    std::optional<Color> color;  ///< the field's colour when unset
    bool bold = false;
    bool italic = false;
    float size = 0;  ///< the field's font size when 0
};

std::vector<TextRun> ParseRichText(std::string_view text);
/// The text without its tags.
std::string VisibleText(std::string_view text);
size_t VisibleLength(std::string_view text);
/// The text up to its first `count` visible characters, with every tag met on the way kept whole and the
/// tags still open closed at the end; the whole text once `count` reaches its visible length.
std::string TypedPrefix(std::string_view text, size_t count);

}  // namespace engine
