// A light of the 3D view. The view is lit by one directional light (the first enabled, like the sun
// through the windows), by up to four point lights nearest the camera (lamps, flashes) and by the sum of
// the ambient lights, which light every surface evenly from all sides.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

class Registry;

enum class LightType {
    Directional,  ///< shines along its object's forward axis from infinitely far
    Point,        ///< from its object's position, fading to nothing at its range
    Ambient       ///< everywhere, from every side
};

class Light : public Behaviour {
  public:
    static void Register(Registry& registry);

    LightType lightType = LightType::Directional;
    Color color = Color::White();
    float intensity = 1;  ///< multiplies the colour; 0 is off
    float range = 10;     ///< metres, point lights
    bool shadows = true;  ///< the directional light's solids cast shadows

    void SetIntensity(float value) { intensity = value; }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
