/*
 * Turns the generator's texts and pictures into files under the content directory, with errors
 * passed to Fail and a running count in files_. YAML goes through Text, which hands it to
 * WriteIfChanged. Voice also gathers its lines by speaker in lines_, so LineLists has to run after
 * the last Voice call.
 */
#include "tools/letters/Writer.h"

#include <fmt/format.h>

#include "tools/letters/Files.h"
#include "tools/letters/Letters.h"

namespace letters {

void Writer::Voice(const std::string& path, std::string_view speaker, std::string_view text) {
    Text(AssetFile("voice/" + path + ".yaml"),
         fmt::format("# {}: {}\ntype: NarrationClip\nspeaker: {}\ntext: \"{}\"\n", text, kGeneratedNote, speaker,
                     text));
    lines_[std::string(speaker)].push_back(std::string(text));
    ++files_;
}

void Writer::LineLists() {
    for (const auto& [speaker, lines] : lines_) {
        std::string list;
        for (const std::string& line : lines) list += fmt::format("  - \"{}\"\n", line);
        Text(content_ + "/assets/narration/lines/letters_" + Slug(speaker) + ".yaml",
             fmt::format("# The learning section's lines spoken by {}. {}\ntype: "
                         "NarrationLines\nspeaker: {}\nlines:\n{}",
                         speaker, kGeneratedNote, speaker, list));
        ++files_;
    }
}

void Writer::Sprite(const std::string& path, const Picture& picture, int width, int height, std::string_view what) {
    std::string error;
    // The picture goes first: if it can't be saved, neither the YAML naming it as texture nor the
    // count of two follows.
    if (!picture.SavePng(AssetFile(path + ".png"), error)) return Fail(error);
    Text(AssetFile(path + ".yaml"),
         fmt::format("# {}: {}\ntype: Sprite\nsize: [{}, {}]\ntexture: {{asset: letters/{}.png}}\n", what,
                     kGeneratedNote, width, height, path));
    files_ += 2;
}

void Writer::Template(const std::string& name, const std::string& text) {
    Text(content_ + "/resources/" + name + ".yaml", text);
    ++files_;
}

void Writer::Text(const std::string& file, const std::string& text) {
    std::string error;
    if (!WriteIfChanged(file, text, error)) Fail(error);
}

// Moves a YAML block four spaces deeper so that it nests under a parent's key; blank lines get the
// spaces too.
std::string Indent(const std::string& lines) {
    std::string out;
    size_t start = 0;
    while (start < lines.size()) {
        const size_t end = lines.find('\n', start);
        // The + 1 keeps the newline: in "a\nb\n" the first pass has start 0 and end 1 and takes
        // "a\n".
        out += "    " + lines.substr(start, end - start + 1);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

}  // namespace letters
