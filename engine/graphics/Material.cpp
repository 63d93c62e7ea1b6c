/*
 * Keeps a material's properties in four lists, one per type, and finds them by name. The colour
 * and texture accessors first divert kColor and kMainTexture to the `color` and `mainTexture`
 * fields; other names go to the list of their type, so one name can hold separate values in
 * several lists. Setters overwrite the first match or append a new entry, while getters fall back
 * to a default. DrawnColor and Emission read the same lists on every call, so a changed property
 * shows in their next result.
 */
#include "engine/graphics/Material.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/graphics/Texture.h"

namespace engine {
namespace {

constexpr std::string_view kTint = "_TintColor";
constexpr std::string_view kAlpha = "_Alpha";
constexpr std::string_view kEmission = "_EmissionColor";

// The named property in a list (const or not), or nullptr.
template <class List>
auto FindNamed(List& list, std::string_view name) -> decltype(&list.front()) {
    // The first match wins, so a second entry with the same name is neither read nor written. The
    // result points into the vector and must not be kept across a push_back, which may move the
    // entries.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.name == name; });
    return it == list.end() ? nullptr : &*it;
}

}  // namespace

void Material::Register(Registry& r) {
    r.Enum<BlendMode>("BlendMode")
        .Value("Opaque", BlendMode::Opaque)
        .Value("Transparent", BlendMode::Transparent)
        .Value("Additive", BlendMode::Additive);
    r.Record<MaterialColor>("MaterialColor")
        .Field("name", &MaterialColor::name)
        .Field("value", &MaterialColor::value);
    r.Record<MaterialFloat>("MaterialFloat")
        .Field("name", &MaterialFloat::name)
        .Field("value", &MaterialFloat::value);
    r.Record<MaterialVector>("MaterialVector")
        .Field("name", &MaterialVector::name)
        .Field("value", &MaterialVector::value);
    r.Record<MaterialTexture>("MaterialTexture")
        .Field("name", &MaterialTexture::name)
        .Field("texture", &MaterialTexture::texture);
    r.Asset<Material>("Material")
        .Field("color", &Material::color)
        .Field("mainTexture", &Material::mainTexture)
        .Field("mainTextureScale", &Material::mainTextureScale)
        .Field("mainTextureOffset", &Material::mainTextureOffset)
        .Field("lit", &Material::lit)
        .Field("shader", &Material::shader)
        .Field("blend", &Material::blend)
        .Field("colors", &Material::colors)
        .Field("floats", &Material::floats)
        .Field("vectors", &Material::vectors)
        .Field("textures", &Material::textures)
        .Op("SetMainTexture", &Material::SetMainTexture);
}

bool Material::HasProperty(std::string_view name) const {
    // The two built-in names count as present even when no main texture is set. A match does not
    // tell which type the property has.
    return name == kColor || name == kMainTexture || FindNamed(colors, name) || FindNamed(floats, name) ||
           FindNamed(vectors, name) || FindNamed(textures, name);
}

Color Material::GetColor(std::string_view name) const {
    // Tested before the list, so an entry called "_Color" in `colors` is passed over.
    if (name == kColor) return color;
    const MaterialColor* c = FindNamed(colors, name);
    return c ? c->value : Color::White();
}

void Material::SetColor(std::string_view name, Color value) {
    if (name == kColor) {
        color = value;
        return;
    }
    if (auto* c = FindNamed(colors, name))
        c->value = value;
    else
        colors.push_back({std::string(name), value});
}

float Material::GetFloat(std::string_view name) const {
    const MaterialFloat* f = FindNamed(floats, name);
    return f ? f->value : 0;
}

void Material::SetFloat(std::string_view name, float value) {
    if (auto* f = FindNamed(floats, name))
        f->value = value;
    else
        floats.push_back({std::string(name), value});
}

Vector4 Material::GetVector(std::string_view name) const {
    const MaterialVector* v = FindNamed(vectors, name);
    return v ? v->value : Vector4{};
}

void Material::SetVector(std::string_view name, Vector4 value) {
    if (auto* v = FindNamed(vectors, name))
        v->value = value;
    else
        vectors.push_back({std::string(name), value});
}

Texture* Material::GetTexture(std::string_view name) const {
    if (name == kMainTexture) return mainTexture.Get();
    const MaterialTexture* t = FindNamed(textures, name);
    return t ? t->texture.Get() : nullptr;
}

// Setting nullptr on a listed name keeps its entry, so HasProperty still finds it.
void Material::SetTexture(std::string_view name, Texture* texture) {
    if (name == kMainTexture) {
        mainTexture = texture;
        return;
    }
    if (auto* t = FindNamed(textures, name))
        t->texture = texture;
    else
        textures.push_back({std::string(name), texture});
}

Color Material::DrawnColor() const {
    Color drawn = color;
    // Absent properties are skipped rather than read through the getters: GetFloat's default of 0
    // would make a material without "_Alpha" fully transparent. With no tint, an alpha of 0.8 and
    // "_Alpha" at 0.5 give 0.4.
    if (const MaterialColor* tint = FindNamed(colors, kTint)) drawn = drawn * tint->value;
    if (const MaterialFloat* alpha = FindNamed(floats, kAlpha)) drawn.a *= alpha->value;
    return drawn;
}

Color Material::Emission() const {
    const MaterialColor* emission = FindNamed(colors, kEmission);
    // Black, unlike GetColor's white, so that a material without the property adds no light.
    return emission ? emission->value : Color::Black();
}

// Fields are copied one by one, so a field added to the class must be added here too, or the clone
// silently keeps its default. The lists are copied whole, so setting a property on the clone
// leaves the original's value alone.
std::unique_ptr<Material> Material::Clone() const {
    auto copy = std::make_unique<Material>();
    // The suffix is added each time, so cloning a clone asks for a name that carries it twice.
    copy->SetName(Name() + " (Instance)");
    copy->color = color;
    copy->mainTexture = mainTexture;
    copy->mainTextureScale = mainTextureScale;
    copy->mainTextureOffset = mainTextureOffset;
    copy->lit = lit;
    copy->shader = shader;
    copy->blend = blend;
    copy->colors = colors;
    copy->floats = floats;
    copy->vectors = vectors;
    copy->textures = textures;
    return copy;
}

void Material::SetMainTexture(Texture* texture) {
    mainTexture = texture;
}

}  // namespace engine
