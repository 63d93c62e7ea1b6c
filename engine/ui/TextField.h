// A text field of the UI layer.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {

class Registry;

class TextField : public Behaviour {
public:
    static void Register(Registry& registry);

    std::string text;
    void SetText(std::string value) { text = std::move(value); }
};

}  // namespace engine
