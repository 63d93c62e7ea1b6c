// A fading ribbon left behind a moving object (skid marks, the guide's sparkle trail): while emitting it
// drops a point whenever its object has moved far enough, and each point lasts `time` game seconds.
#pragma once

#include <vector>

#include "engine/graphics/Renderer.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"

namespace engine {

class Registry;

class TrailRenderer : public Renderer {
  public:
    static void Register(Registry& registry);

    float time = 5;                  ///< game seconds a point lasts
    float minVertexDistance = 0.1f;  ///< metres moved before a new point
    float startWidth = 0.2f;         ///< at the object (the newest point)
    float endWidth = 0;              ///< at the oldest point
    Gradient colorGradient;          ///< from the object (0) to the oldest point (1)
    bool emitting = true;

    struct Point {
        Vector3 position;
        double born = 0;  ///< game seconds
    };
    /// Oldest first.
    const std::vector<Point>& Points() const { return points_; }
    /// The points to draw, newest first: the object's position while emitting, then the dropped ones.
    std::vector<Vector3> DrawnPoints() const;
    void Clear() { points_.clear(); }
    void SetEmitting(bool on) { emitting = on; }

    void Advance(double now, float deltaTime) override;
    void OnDisable() override;

  private:
    std::vector<Point> points_;
};

}  // namespace engine
