/*
 * Passes one registry to the graphics types' own registration functions in turn, so a type added
 * here becomes known along with the rest.
 */
#include "engine/graphics/RegisterGraphicsTypes.h"

#include "engine/graphics/Font.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/graphics/PrimitiveMesh.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TrailRenderer.h"

namespace engine {

void RegisterGraphicsTypes(Registry& registry) {
    // Comes ahead of MeshRenderer and SkinnedPart, which have fields of this enum.
    RegisterPrimitiveShape(registry);
    Texture::Register(registry);
    Font::Register(registry);
    Material::Register(registry);
    // Comes ahead of MeshRenderer, SkinnedMeshRenderer and ParticleEffect, which are registered
    // with it as their base.
    Renderer::Register(registry);
    MeshRenderer::Register(registry);
    MeshFilter::Register(registry);
    SkinnedMeshRenderer::Register(registry);
    LineRenderer::Register(registry);
    TrailRenderer::Register(registry);
    ParticleEffect::Register(registry);
    Light::Register(registry);
}

}  // namespace engine
