// A burst or stream of small camera-facing particles (poofs, sparkles, sprays, engine glow): while
// playing it emits particles at a rate (and a burst when it starts) into a cone along its object's
// forward axis; each flies, falls with gravity and fades along its colour over its lifetime. A particle
// effect that is not looping stops emitting after its duration and stops playing when its last particle
// is gone. It advances in game time.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "engine/graphics/MeshData.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"

namespace engine {

class Registry;

enum class ParticleSpace {
    Local,  ///< particles move with the object
    World   ///< particles stay where they were emitted
};

class ParticleEffect : public Renderer {
  public:
    static void Register(Registry& registry);

    float duration = 5;  ///< seconds of emission of one play
    bool looping = true;
    bool playOnAwake = true;  ///< plays whenever it is enabled
    float startLifetime = 1;  ///< seconds
    float startSpeed = 2;     ///< metres per second
    float startSize = 0.2f;   ///< metres across
    float sizeAtEnd = 1;      ///< the size at the end of a particle's life, as a fraction of startSize
    Color startColor = Color::White();
    Gradient colorOverLifetime;  ///< multiplies startColor from birth (0) to death (1)
    float gravityModifier = 0;   ///< 1 falls like a dropped stone
    float rateOverTime = 10;     ///< particles per second while emitting
    int burstCount = 0;          ///< particles emitted at once when it starts playing
    int maxParticles = 100;
    float coneAngle = 25;   ///< degrees from the forward axis, 0 .. 90
    float shapeRadius = 0;  ///< metres: particles start on a disc this wide across the forward axis
    ParticleSpace simulationSpace = ParticleSpace::World;

    struct Particle {
        Vector3 position;  ///< world or local, as simulationSpace says
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
    };

    /// Starts emitting from the beginning of its duration, unless it is emitting already.
    void Play();
    /// Stops emitting; the particles in flight live on.
    void Stop();
    /// Removes every particle.
    void Clear() { particles_.clear(); }
    /// Emits `count` particles at once, playing or not.
    void Emit(int count);

    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const;
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    /// A particle's colour and size now.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    /// Camera-facing squares, one per particle, spanned by the camera's right and up directions.
    MeshData Billboards(Vector3 right, Vector3 up) const;

    void Advance(double now, float deltaTime) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Spawn();

    bool playing_ = false;
    double elapsed_ = 0;
    float owed_ = 0;  ///< fraction of a particle carried to the next frame
    std::vector<Particle> particles_;
    Random random_;
};

}  // namespace engine
