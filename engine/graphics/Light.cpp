/*
 * Publishes a light's fields and its intensity setter to the registry by name, and ties its place
 * in the graphics system's list of lights to being enabled: OnEnable adds it, OnDisable takes it
 * out.
 */
#include "engine/graphics/Light.h"

#include "engine/core/Reflect.h"
#include "engine/graphics/GraphicsSystem.h"

namespace engine {

void Light::Register(Registry& r) {
    r.Enum<LightType>("LightType")
        .Value("Directional", LightType::Directional)
        .Value("Point", LightType::Point)
        .Value("Ambient", LightType::Ambient);
    r.Component<Light>("Light")
        .Field("lightType", &Light::lightType)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("shadows", &Light::shadows)
        .Op("SetIntensity", &Light::SetIntensity);
}

// A repeated call leaves a single entry, since AddLight skips a pointer it already holds.
void Light::OnEnable() {
    GraphicsSystem::Get().AddLight(this);
}

void Light::OnDisable() {
    GraphicsSystem::Get().RemoveLight(this);
}

}  // namespace engine
