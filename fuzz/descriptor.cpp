// Reads arbitrary bytes as a downloaded cross-promotion descriptor, and as a downloaded icon. Whatever
// reads as a descriptor must hold only apps whose store id is a bundle identifier and whose icon is an
// http or https address, no more of them than the limit; a picture must keep within the icon size.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/core/World.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/Address.h"
#include "game/RegisterGameTypes.h"
#include "game/services/MoreAppsFiles.h"
#include "game/services/MoreAppsHandler.h"
#include "game/services/StoreLinks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The log stamps lines with the world's clock.
    static const auto world = [] {
        game::RegisterAllTypes();
        return std::make_unique<engine::World>();
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (std::optional<MoreAppsDescriptor> descriptor = MoreAppsHandler::parseResponse(text)) {
        if (descriptor->AppsCount != static_cast<int>(descriptor->Items.size()) ||
            descriptor->Items.size() > MoreAppsHandler::kMaxApps)
            std::abort();
        for (const AppItem& app : descriptor->Items)
            if (!game::IsBundleId(app.Id) || !engine::IsWebAddress(app.IconUrl)) std::abort();
    }

    std::string error;
    if (auto picture = engine::Texture::FromEncoded(text, game::MoreAppsFiles::kMaxIconSide, error))
        if (picture->Width() > game::MoreAppsFiles::kMaxIconSide ||
            picture->Height() > game::MoreAppsFiles::kMaxIconSide)
            std::abort();
    return 0;
}
