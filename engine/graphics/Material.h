// How a surface looks, as a data asset (content/assets/materials/<name>.yaml): a colour, a main texture
// with its tiling and offset, whether light shades it, how it blends, and named colour, float, vector and
// texture properties that game code reads and writes ("_TintColor", "_Alpha", "_WorldPos"). The renderer
// reads three of them: "_TintColor" multiplies the colour, "_Alpha" the opacity, and "_EmissionColor"
// adds light of its own.
//   type: Material
//   color: [0.8, 0.3, 0.2]
//   mainTexture: {asset: textures/brick.png}
//   blend: Transparent
//   floats: [{name: _Alpha, value: 0.5}]
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

class Registry;
class Texture;

enum class BlendMode {
    Opaque,
    Transparent,  ///< blended by alpha, drawn after the opaque surfaces, far to near
    Additive      ///< adds its colour (glows, sparks), drawn with the transparent ones
};

struct MaterialColor {
    std::string name;
    Color value = Color::White();
};

struct MaterialFloat {
    std::string name;
    float value = 0;
};

struct MaterialVector {
    std::string name;
    Vector4 value;
};

struct MaterialTexture {
    std::string name;
    Ref<Texture> texture;
};

class Material : public Asset {
  public:
    static void Register(Registry& registry);

    /// The property names that stand for the colour and the main texture.
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kMainTexture = "_MainTex";

    Color color = Color::White();
    Ref<Texture> mainTexture;
    Vector2 mainTextureScale{1, 1};
    Vector2 mainTextureOffset{0, 0};
    bool lit = true;  ///< false: the colour shows as it is, whatever the lights
    /// The shading an effect asks for by name ("" for the standard one); every name is drawn as the
    /// standard lit or unlit surface, with the material's properties.
    std::string shader;
    BlendMode blend = BlendMode::Opaque;
    std::vector<MaterialColor> colors;
    std::vector<MaterialFloat> floats;
    std::vector<MaterialVector> vectors;
    std::vector<MaterialTexture> textures;

    bool HasProperty(std::string_view name) const;
    /// A colour property; white when there is none.
    Color GetColor(std::string_view name) const;
    /// Sets a colour property, adding it when there is none.
    void SetColor(std::string_view name, Color value);
    /// A float property; 0 when there is none.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    /// A vector property; zero when there is none.
    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);
    Texture* GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, Texture* texture);
    void SetMainTexture(Texture* texture);

    /// The colour drawn: the colour times "_TintColor", its alpha times "_Alpha" (where those exist).
    Color DrawnColor() const;
    /// "_EmissionColor", black when there is none.
    Color Emission() const;

    /// A copy with the same values, for a renderer's own instance.
    std::unique_ptr<Material> Clone() const;
};

}  // namespace engine
