/*
 * Checks a loaded list of lines and reports the result through the error text, which must come in
 * empty because the return value is read from it.
 */
#include "engine/audio/NarrationLines.h"

#include <fmt/format.h>

#include "engine/core/Reflect.h"

namespace engine {

bool NarrationLines::Loaded(std::string& error) {
    if (speaker.empty()) error = "NarrationLines.speaker must name a speaker";
    if (lines.empty()) error = "NarrationLines needs lines: a list of texts";
    // A line of nothing but spaces, tabs or newlines counts as empty; the first one found ends the
    // loop.
    for (size_t i = 0; i < lines.size() && error.empty(); ++i)
        if (lines[i].find_first_not_of(" \t\n") == std::string::npos)
            error = fmt::format("NarrationLines.lines[{}] is empty", i);
    return error.empty();
}

void NarrationLines::Register(Registry& r) {
    r.Asset<NarrationLines>("NarrationLines")
        .Field("speaker", &NarrationLines::speaker)
        .Field("lines", &NarrationLines::lines);
}

}  // namespace engine
