// The colour pictures of an emoji font whose glyphs are PNG strikes (Noto Color Emoji), read through
// FreeType.
#pragma once

#include <cstdint>
#include <string>

#include "tools/letters/Picture.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace letters {

class EmojiFont {
  public:
    EmojiFont() = default;
    ~EmojiFont();
    EmojiFont(const EmojiFont&) = delete;
    EmojiFont& operator=(const EmojiFont&) = delete;

    /// False with `error` set when the file is missing or has no colour strike.
    bool Open(const std::string& file, std::string& error);
    /// The glyph of a code point at the font's strike size; false with `error` set when the font lacks it.
    bool Glyph(uint32_t codepoint, Picture& out, std::string& error) const;

  private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

}  // namespace letters
