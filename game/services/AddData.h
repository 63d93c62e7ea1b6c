// The ad settings asset "AddsDataSetting" (content/assets/services/AddsDataSetting.yaml): the template
// of the advertisement host. Loaded when first asked for, then shared.
#pragma once

#include <string>

#include "engine/core/Asset.h"

namespace engine {
class Registry;
}

class AddData : public engine::Asset {
  public:
    static void Register(engine::Registry& registry);
    /// The asset, or nullptr (with the loader's error in the log) when it is missing or broken.
    static AddData* Instance();

    std::string AddsPrefab;  ///< a template's name
};
