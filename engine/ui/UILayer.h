// A screen-space canvas: the root of a tree of UI objects drawn over the 3D view. Canvases with a higher
// sorting order are drawn over, and take pointers before, those with a lower one. A canvas on a root
// object places itself at the screen's centre and scales canvas units to pixels, so its UI objects' world
// positions are screen pixels.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Registry;

enum class UIScaleMode {
    ConstantPixelSize,   ///< one canvas unit is one pixel
    ScaleWithScreenSize  ///< the reference resolution is stretched to the screen
};

class UILayer : public Behaviour {
  public:
    static void Register(Registry& registry);

    int sortingOrder = 0;
    UIScaleMode scaleMode = UIScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1280, 720};
    /// With ScaleWithScreenSize: 0 follows the screen's width, 1 its height, between blends the two.
    float matchWidthOrHeight = 0;

    /// Screen pixels per canvas unit.
    float ScaleFactor() const;
    /// The canvas's area in its own space, centred on its origin, in canvas units.
    Rect CanvasRect() const;
    /// True when no canvas is above this one: it covers the screen, also under a scene object that is not
    /// part of a UI (a level's own controls among its props).
    bool IsRoot() const;
    /// Puts a root canvas's transform at the screen's centre with the scale factor.
    void Place();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
