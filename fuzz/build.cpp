// Reads arbitrary bytes as the build list (content/build.yaml): its scenes, layer names and ignored
// layer pairs, or the errors that say why not.
#include <cstdlib>

#include "engine/core/Layers.h"
#include "engine/scene/BuildList.h"
#include "fuzz/support/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::FuzzContent content;
    content.Write("build.yaml", data, size);
    const engine::BuildList list = engine::BuildList::Read(content.Dir());
    for (const auto& [a, b] : list.ignoredLayerPairs)
        if (a < 0 || a > 31 || b < 0 || b > 31) std::abort();
    return 0;
}
