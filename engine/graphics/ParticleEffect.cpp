/*
 * Simulates particles and turns them into camera-facing squares. Play resets the clock and fires
 * the burst; each Advance then moves the living particles, drops the expired ones and emits what
 * the rate owes, with Emit and Spawn doing the adding. Billboards reads the same list and changes
 * nothing. simulationSpace decides the frame in which Spawn stores a particle, and Advance and
 * Billboards read it in that same frame.
 */
#include "engine/graphics/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/math/Scalar.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

}  // namespace

void ParticleEffect::Register(Registry& r) {
    r.Enum<ParticleSpace>("ParticleSpace")
        .Value("Local", ParticleSpace::Local)
        .Value("World", ParticleSpace::World);
    r.Component<ParticleEffect, Renderer>("ParticleEffect")
        .Field("duration", &ParticleEffect::duration)
        .Field("looping", &ParticleEffect::looping)
        .Field("playOnAwake", &ParticleEffect::playOnAwake)
        .Field("startLifetime", &ParticleEffect::startLifetime)
        .Field("startSpeed", &ParticleEffect::startSpeed)
        .Field("startSize", &ParticleEffect::startSize)
        .Field("sizeAtEnd", &ParticleEffect::sizeAtEnd)
        .Field("startColor", &ParticleEffect::startColor)
        .Field("colorOverLifetime", &ParticleEffect::colorOverLifetime)
        .Field("gravityModifier", &ParticleEffect::gravityModifier)
        .Field("rateOverTime", &ParticleEffect::rateOverTime)
        .Field("burstCount", &ParticleEffect::burstCount)
        .Field("maxParticles", &ParticleEffect::maxParticles)
        .Field("coneAngle", &ParticleEffect::coneAngle)
        .Field("shapeRadius", &ParticleEffect::shapeRadius)
        .Field("simulationSpace", &ParticleEffect::simulationSpace)
        .Property<bool>(
            "isPlaying", [](const ParticleEffect& p) { return p.IsPlaying(); }, nullptr, kRuntime)
        .Property<bool>(
            "isEmitting", [](const ParticleEffect& p) { return p.IsEmitting(); }, nullptr, kRuntime)
        .Property<int>(
            "particleCount", [](const ParticleEffect& p) { return p.ParticleCount(); }, nullptr, kRuntime)
        .Op("Play", &ParticleEffect::Play)
        .Op("Stop", &ParticleEffect::Stop)
        .Op("Clear", &ParticleEffect::Clear)
        .Op("Emit", &ParticleEffect::Emit);
}

bool ParticleEffect::IsEmitting() const {
    return playing_ && (looping || elapsed_ < duration);
}

void ParticleEffect::Play() {
    // Testing emission rather than playing_ lets a one-shot effect be replayed while old particles
    // are in flight; those stay and count toward maxParticles.
    if (IsEmitting()) return;
    if (World* world = World::CurrentOrNull()) random_.Seed(world->Service<GraphicsSystem>().NextSeed());
    playing_ = true;
    elapsed_ = 0;
    owed_ = 0;
    Emit(burstCount);
}

void ParticleEffect::Stop() {
    playing_ = false;
}

void ParticleEffect::Emit(int count) {
    // The cap is tested before each spawn, so a burst of 50 with 80 alive and a maximum of 100
    // adds 20; a zero or negative count adds none.
    for (int i = 0; i < count && ParticleCount() < maxParticles; ++i) Spawn();
}

// A direction inside the cone: the forward axis tipped toward a random side by up to the cone's angle,
// drawn so that directions spread evenly over the cone's cap.
void ParticleEffect::Spawn() {
    const Transform* t = transform();
    const float cone = Clamp(coneAngle, 0.0f, 90.0f) * kDeg2Rad;
    // Interpolating the cosine, not the angle, gives the even spread: with a 90 degree cone a draw
    // of 0.5 gives acos(0.5), which is 60 degrees, not 45.
    const float tip = std::acos(Lerp(1.0f, std::cos(cone), random_.Value()));
    const float around = random_.Range(0.0f, 2 * kPi);
    const Vector3 local{std::sin(tip) * std::cos(around), std::sin(tip) * std::sin(around), std::cos(tip)};
    const Vector2 disc = random_.InsideUnitCircle() * std::max(0.0f, shapeRadius);
    Particle p;
    // Kept above zero because ColorOf and SizeOf divide by it.
    p.lifetime = std::max(1e-3f, startLifetime);
    if (simulationSpace == ParticleSpace::World && t) {
        p.position = t->TransformPoint({disc.x, disc.y, 0});
        p.velocity = t->TransformDirection(local) * startSpeed;
    } else {
        p.position = {disc.x, disc.y, 0};
        p.velocity = local * startSpeed;
    }
    particles_.push_back(p);
}

// Gravity pulls down the world's y axis; for particles in the object's frame that is the world's down
// turned into that frame.
void ParticleEffect::Advance(double /*now*/, float deltaTime) {
    const float dt = std::max(0.0f, deltaTime);
    Vector3 gravity{0, -kGravity * gravityModifier, 0};
    if (simulationSpace == ParticleSpace::Local && transform())
        gravity = transform()->InverseTransformDirection(gravity);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    // Particles move and expire above this even after Stop; only emission and the clock depend on
    // playing_.
    if (!playing_) return;
    if (IsEmitting()) {
        // At 10 a second and 0.016 s a frame, 0.16 is owed each frame; the seventh brings 1.12,
        // which emits one and carries 0.12. Particles refused by the cap are not owed later.
        owed_ += std::max(0.0f, rateOverTime) * dt;
        const auto whole = static_cast<int>(owed_);
        owed_ -= static_cast<float>(whole);
        Emit(whole);
    }
    // The clock moves after emission, so the frame that crosses the duration still emits for its
    // whole step.
    elapsed_ += dt;
    if (!looping && elapsed_ >= duration && particles_.empty()) playing_ = false;
}

Color ParticleEffect::ColorOf(const Particle& p) const {
    return startColor * colorOverLifetime.Evaluate(p.age / p.lifetime);
}

float ParticleEffect::SizeOf(const Particle& p) const {
    // With startSize 0.2 and sizeAtEnd 0.5, halfway through life gives 0.2 * 0.75 = 0.15.
    return startSize * LerpUnclamped(1, sizeAtEnd, Clamp01(p.age / p.lifetime));
}

MeshData ParticleEffect::Billboards(Vector3 right, Vector3 up) const {
    MeshData data;
    const Transform* t = transform();
    const bool local = simulationSpace == ParticleSpace::Local && t;
    // Right +x and up +y give -z, back toward a camera looking along +z; the corners below run
    // clockwise seen from that side.
    const Vector3 normal = Cross(up, right).Normalized();
    for (const Particle& p : particles_) {
        // Only the centre is transformed, so the object's scale and rotation leave the square's
        // size and facing alone.
        const Vector3 centre = local ? t->TransformPoint(p.position) : p.position;
        const float half = SizeOf(p) / 2;
        const Color color = ColorOf(p);
        const Vector3 r = right * half, u = up * half;
        const uint32_t i = data.AddVertex(centre - r - u, normal, {0, 0}, color);
        data.AddVertex(centre - r + u, normal, {0, 1}, color);
        data.AddVertex(centre + r + u, normal, {1, 1}, color);
        data.AddVertex(centre + r - u, normal, {1, 0}, color);
        data.AddTriangle(i, i + 1, i + 2);
        data.AddTriangle(i, i + 2, i + 3);
    }
    data.ComputeBounds();
    return data;
}

void ParticleEffect::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) Play();
}

// An effect switched off is cleared; switched on again it starts afresh.
void ParticleEffect::OnDisable() {
    Renderer::OnDisable();
    // Left true in an effect still emitting, this would make Play return at once on the next
    // enable, with no burst and the old clock.
    playing_ = false;
    particles_.clear();
}

}  // namespace engine
