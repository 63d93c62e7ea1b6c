/*
 * Draws the user interface as one list of triangles in window pixels, y upwards, rebuilt on each
 * Draw. Draw walks the root canvases, then adds the test buttons and the message band; all of them
 * append quads to mesh_, and MeshFor opens a new batch when the texture changes. Flush then
 * uploads the fonts and the mesh, draws the batches in the order they were added and empties both
 * lists. That order is what puts one thing over another, so whatever must lie on top has to be
 * added later.
 */
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Rect.h"
#include "engine/math/Scalar.h"
#include "engine/platform/Screen.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/MenuSystem.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TestButtons.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// For a full turn. A multiple of 8, so that a full fan has a segment boundary on each corner of
// the square: an eighth of a turn is 4 segments.
constexpr int kRadialSegments = 32;
constexpr float kPressedShade = 0.75f;
constexpr float kDisabledShade = 0.6f;
constexpr Color kTrack{0.2f, 0.2f, 0.25f, 0.6f};
constexpr Color kTrackFill{0.35f, 0.7f, 1.0f, 1};
constexpr Color kTestButton{0.15f, 0.15f, 0.18f, 0.85f};
constexpr Color kMessageBand{0.35f, 0.05f, 0.05f, 0.9f};
constexpr Color kMessageText{1, 0.95f, 0.9f, 1};
constexpr int kMessagePixels = 18;
constexpr Color kFocusColor{1, 0.55f, 0.1f, 1};
constexpr float kFocusFrame = 5;  ///< pixels

// Maps pixels counted from the bottom left corner to clip coordinates: in a window 800 wide, x =
// 600 becomes 600 / 800 * 2 - 1 = 0.5. The z of a transformed corner is dropped.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Plain shapes use the same program: they sample the white texture, which leaves just the vertex
// colour.
const char* const kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Clamped before the texture is multiplied in: a red of 1.5 over a texel of 0.5 gives 0.5, not
// 0.75.
Color Saturated(Color c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
            std::clamp(c.a, 0.0f, 1.0f)};
}

// The look of a graphic on a button: darker while held, greyed while it cannot be used.
Color ButtonShade(const GameObject& object, Color color) {
    const Button* button = object.GetComponent<Button>();
    if (!button || !button->Enabled()) return color;
    // Tested before the pressed state, so a button that stops being usable while held turns grey.
    if (!button->IsInteractable())
        return {color.r * kDisabledShade, color.g * kDisabledShade, color.b * kDisabledShade, color.a * 0.7f};
    if (button->IsPressed())
        return {color.r * kPressedShade, color.g * kPressedShade, color.b * kPressedShade, color.a};
    return color;
}

Vector3 Lerp3(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}

}  // namespace

UiRenderer::UiRenderer(TextureCache& textures, std::string assetsDir, std::string& error)
    : textures_(textures), fonts_(std::move(assetsDir)), program_(kVertexShader, kFragmentShader, error) {}

// A batch stores only where it starts; it ends where the next one starts. So the caller must add
// its triangles before asking for another texture. Neighbouring quads with the same texture share
// a batch, while textures A, B, A make three, because joining the two A's would change what covers
// what.
MeshData& UiRenderer::MeshFor(GLuint texture) {
    if (batches_.empty() || batches_.back().texture != texture)
        batches_.push_back({texture, mesh_.indices.size()});
    return mesh_;
}

// Corners come in the order bottom left, top left, top right, bottom right. The smaller v goes to
// the upper corners, since v = 0 is a picture's top row. Both triangles share the diagonal from
// c[0] to c[2].
void UiRenderer::AddQuad(GLuint texture, const Vector3 (&c)[4], Vector2 uvMin, Vector2 uvMax, Color color) {
    MeshData& mesh = MeshFor(texture);
    const Color drawn = Saturated(color);
    const Vector3 n = Vector3::Back();
    const uint32_t a = mesh.AddVertex(c[0], n, {uvMin.x, uvMax.y}, drawn);
    const uint32_t b = mesh.AddVertex(c[1], n, {uvMin.x, uvMin.y}, drawn);
    const uint32_t d = mesh.AddVertex(c[2], n, {uvMax.x, uvMin.y}, drawn);
    const uint32_t e = mesh.AddVertex(c[3], n, {uvMax.x, uvMax.y}, drawn);
    mesh.AddTriangle(a, b, d);
    mesh.AddTriangle(a, d, e);
}

void UiRenderer::AddRect(GLuint texture, float xMin, float yMin, float xMax, float yMax, Vector2 uvMin,
                         Vector2 uvMax, Color color) {
    const Vector3 corners[4] = {{xMin, yMin, 0}, {xMin, yMax, 0}, {xMax, yMax, 0}, {xMax, yMin, 0}};
    AddQuad(texture, corners, uvMin, uvMax, color);
}

void UiRenderer::DrawImage(const Image& image, const Transform& transform, float alpha) {
    const Sprite* sprite = image.sprite.Get();
    Color color = image.color * (sprite ? sprite->color : Color::White());
    color = ButtonShade(*image.gameObject(), color);
    color.a *= alpha;
    // Leaves before the texture is requested, so an invisible image does not cause an upload.
    if (color.a <= 0) return;
    const GLuint texture = textures_.Get(sprite ? sprite->texture.Get() : nullptr);
    const Rect r = UIRect::LocalRectOf(transform);
    // The corners are transformed one by one, so a rotated image stays rotated; the fills below
    // move these corners and need their order.
    Vector3 c[4] = {
        transform.TransformPoint({r.XMin(), r.YMin(), 0}), transform.TransformPoint({r.XMin(), r.YMax(), 0}),
        transform.TransformPoint({r.XMax(), r.YMax(), 0}), transform.TransformPoint({r.XMax(), r.YMin(), 0})};
    const float fill = image.fillMethod == ImageFill::None ? 1 : image.FillAmount();
    if (fill <= 0) return;
    switch (image.fillMethod) {
        case ImageFill::None:
            break;
        case ImageFill::Horizontal:
            // The right edge and u shrink together, so the picture is cut off rather than
            // squeezed: at 0.25 the left quarter shows, with u from 0 to 0.25.
            c[2] = Lerp3(c[1], c[2], fill);
            c[3] = Lerp3(c[0], c[3], fill);
            AddQuad(texture, c, {0, 0}, {fill, 1}, color);
            return;
        case ImageFill::Vertical:
            // Fills from the bottom up. As v counts from the top, a fill of 0.25 shows the rows
            // from v = 0.75 to 1.
            c[1] = Lerp3(c[0], c[1], fill);
            c[2] = Lerp3(c[3], c[2], fill);
            AddQuad(texture, c, {0, 1 - fill}, {1, 1}, color);
            return;
        case ImageFill::Radial: {
            // A fan from the centre, clockwise from the top, of thin quads whose fourth corner repeats
            // the centre.
            const Vector3 centre = Lerp3(c[0], c[2], 0.5f);
            // Half the image's width and height as vectors, which carry its rotation and scale
            // into the fan.
            const Vector3 right = (c[3] - c[0]) * 0.5f;
            const Vector3 up = (c[1] - c[0]) * 0.5f;
            // A fill of 0.3 gives ceil(9.6) = 10 segments, each spanning 0.03 of a turn.
            const int segments = std::max(1, static_cast<int>(std::ceil(kRadialSegments * fill)));
            auto at = [&](float turn) {
                const float angle = turn * 2 * kPi;
                const float x = std::sin(angle), y = std::cos(angle);
                // At an eighth of a turn sine and cosine are both about 0.707, so the factor is
                // about 1.414 and the point lands on the corner (1, 1). The larger of the two is
                // never below 0.707, so this cannot divide by zero.
                const float edge = 1 / std::max(std::abs(x), std::abs(y));  // out to the square's border
                return centre + right * (x * edge) + up * (y * edge);
            };
            for (int i = 0; i < segments; ++i) {
                const Vector3 q[4] = {centre, at(fill * i / segments), at(fill * (i + 1) / segments), centre};
                // All four corners sample the middle of the texture, so the fan has a single
                // colour.
                AddQuad(texture, q, {0.5f, 0.5f}, {0.5f, 0.5f}, color);
            }
            return;
        }
    }
    AddQuad(texture, c, {0, 0}, {1, 1}, color);
}

namespace {

// The visible text of a field and, per byte of it, the colour its rich-text markup gives (the field's
// colour where none does).
struct StyledText {
    std::string text;
    std::vector<Color> colors;
};

StyledText Styled(const TextField& field) {
    if (!field.richText) return {field.text, std::vector<Color>(field.text.size(), field.color)};
    StyledText styled;
    for (const TextRun& run : ParseRichText(field.text)) {
        styled.text += run.text;
        // One colour per byte of the run keeps `colors` as long as `text`, which DrawText relies
        // on when it indexes by byte offset.
        styled.colors.insert(styled.colors.end(), run.text.size(), run.color.value_or(field.color));
    }
    return styled;
}

// Letters take the text's colour; colour glyphs (emoji) keep their own and take only its opacity.
Color Tinted(const FontAtlas::Quad& quad, Color text) {
    return quad.colour ? Color{1, 1, 1, text.a} : text;
}

}  // namespace

// Only the field's rectangle goes through the transform; the letters are laid out upright in
// window pixels, at a size baked for how large they appear.
void UiRenderer::DrawText(const TextField& field, const Transform& transform, float alpha) {
    const StyledText styled = Styled(field);
    const std::string& text = styled.text;
    if (text.empty()) return;
    const Rect local = UIRect::LocalRectOf(transform);
    const Vector3 lo = transform.TransformPoint({local.XMin(), local.YMin(), 0});
    const Vector3 hi = transform.TransformPoint({local.XMax(), local.YMax(), 0});
    // A negative scale swaps the corners, so they are sorted to keep width and height positive.
    const Rect area = Rect::MinMaxRect(std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x),
                                       std::max(lo.y, hi.y));
    // A font size of 20 with a text scale of 1.5 on an object scaled by 0.5 gives 15 pixels. The
    // sign of the scale is dropped, so mirrored fields keep their text.
    const float pixels = field.fontSize * textScale_ * std::abs(transform.LossyScale().y);
    // Below the smallest baked size the letters would overflow their shrunken area (a panel scaling
    // from or toward 0): such text is not drawn.
    if (pixels < FontCache::kMinPixels) return;
    const FontCache::Baked font = fonts_.Get(field.font.Get(), static_cast<int>(std::lround(pixels)));
    const Vector2 align = AlignmentFraction(field.alignment);
    const auto faded = [&](Color c) { return Color{c.r, c.g, c.b, c.a * alpha}; };
    // The box is half the letter size wide per byte, up to the area's width: 10 bytes at 20 pixels
    // make 100.
    if (!font.atlas) {
        // No font at all: a pale box where the characters would be.
        const float w = std::min(area.width, text.size() * pixels * 0.5f);
        const float x = area.XMin() + (area.width - w) * align.x;
        const float y = area.YMin() + (area.height - pixels) * align.y;
        Color box = faded(field.color);
        box.a *= 0.4f;
        AddRect(textures_.White(), x, y, x + w, y + pixels, {0, 0}, {1, 1}, box);
        return;
    }
    FontAtlas& atlas = *font.atlas;
    const std::vector<FontAtlas::Line> lines = atlas.BreakLines(text, area.width);
    const float block = atlas.LineHeight() * lines.size();
    // With align.y = 1 the block touches the top of the area, with 0 the bottom. For a top at 300,
    // a height of 100, a block of 40, align.y = 0.5 and an ascent of 15, the first baseline is 300
    // - 30 - 15 = 255.
    float baseline = area.YMax() - (area.height - block) * (1 - align.y) - atlas.Ascent();
    for (const FontAtlas::Line& line : lines) {
        // Lines start on whole pixels. The baseline is rounded only where it is used, so that
        // fractions of the line height do not add up to a drift over many lines.
        const float x = std::round(area.XMin() + (area.width - line.width) * align.x);
        // Each line points into `text`, so the difference of the pointers is its byte offset
        // there. `styled` must stay alive and unchanged until the last line is drawn.
        const size_t start = static_cast<size_t>(line.text.data() - text.data());
        for (const FontAtlas::Quad& q : atlas.LayOutLine(line.text, {x, std::round(baseline)}))
            AddRect(font.texture, q.screen.XMin(), q.screen.YMin(), q.screen.XMax(), q.screen.YMax(), q.uvMin,
                    q.uvMax, faded(Tinted(q, styled.colors[start + q.offset])));
        baseline -= atlas.LineHeight();
    }
}

void UiRenderer::DrawSlider(const Slider& slider, const Transform& transform, float alpha) {
    const Rect r = UIRect::LocalRectOf(transform);
    const float range = slider.maxValue - slider.minValue;
    // An empty range puts the knob at the start instead of dividing by zero. A reversed range
    // works too: from 10 to 0, the value 4 gives -6 / -10 = 0.6.
    const float t = range != 0 ? std::clamp((slider.Value() - slider.minValue) / range, 0.0f, 1.0f) : 0;
    const float mid = r.y + r.height / 2;
    // The minimums keep a flat slider visible. At a height of 20 the track is 6 thick and the knob
    // 8 wide and 16 tall.
    const float half = std::max(2.0f, r.height * 0.15f);
    const float x = r.XMin() + r.width * t;
    const float knob = std::max(4.0f, r.height * 0.4f);
    auto shaded = [&](Color c) {
        c = ButtonShade(*slider.gameObject(), c);
        if (!slider.IsInteractable())
            c = {c.r * kDisabledShade, c.g * kDisabledShade, c.b * kDisabledShade, c.a};
        c.a *= alpha;
        return c;
    };
    auto rect = [&](float x0, float y0, float x1, float y1, Color c) {
        const Vector3 q[4] = {transform.TransformPoint({x0, y0, 0}), transform.TransformPoint({x0, y1, 0}),
                              transform.TransformPoint({x1, y1, 0}), transform.TransformPoint({x1, y0, 0})};
        AddQuad(textures_.White(), q, {0, 0}, {1, 1}, shaded(c));
    };
    // Track, filled part, knob: each covers the one before.
    rect(r.XMin(), mid - half, r.XMax(), mid + half, kTrack);
    rect(r.XMin(), mid - half, x, mid + half, kTrackFill);
    rect(x - knob / 2, mid - knob, x + knob / 2, mid + knob, Color::White());
}

// An object's own graphics come before its children's, so children appear on top of their parent,
// and later siblings on top of earlier ones.
void UiRenderer::Walk(const Transform& transform, const UIGroupEffect& parent) {
    const GameObject& object = *transform.gameObject();
    if (!object.ActiveInHierarchy()) return;
    const UIGroupEffect effect = UIGroup::Below(object, parent);
    // Ends the walk for everything below as well, the focus frame included.
    if (effect.alpha <= 0) return;
    for (const Image* image : object.GetComponents<Image>())
        if (image->Enabled()) DrawImage(*image, transform, effect.alpha);
    for (const Slider* slider : object.GetComponents<Slider>())
        if (slider->Enabled()) DrawSlider(*slider, transform, effect.alpha);
    for (const TextField* field : object.GetComponents<TextField>())
        if (field->Enabled()) DrawText(*field, transform, effect.alpha);
    for (const Transform* child : transform.Children()) Walk(*child, effect);
    // Added after the children so that they do not cover it; siblings walked later still can.
    if (focused_ && focused_->gameObject() == &object) DrawFocusFrame(transform);
}

// Drawn over the control and its label, a little outside its rectangle.
void UiRenderer::DrawFocusFrame(const Transform& transform) {
    const Rect r = UIRect::LocalRectOf(transform);
    const float t = kFocusFrame;
    const auto bar = [&](float x0, float y0, float x1, float y1) {
        const Vector3 q[4] = {transform.TransformPoint({x0, y0, 0}), transform.TransformPoint({x0, y1, 0}),
                              transform.TransformPoint({x1, y1, 0}), transform.TransformPoint({x1, y0, 0})};
        AddQuad(textures_.White(), q, {0, 0}, {1, 1}, kFocusColor);
    };
    // The bottom and top bars include the corners, and the side bars fill only the height between
    // them, so no two overlap.
    bar(r.XMin() - t, r.YMin() - t, r.XMax() + t, r.YMin());
    bar(r.XMin() - t, r.YMax(), r.XMax() + t, r.YMax() + t);
    bar(r.XMin() - t, r.YMin(), r.XMin(), r.YMax());
    bar(r.XMax(), r.YMin(), r.XMax() + t, r.YMax());
}

// Test buttons are placed from the top left corner, y downwards.
void UiRenderer::DrawTestButtons() {
    World* world = World::CurrentOrNull();
    const TestButtons* buttons = world ? world->FindService<TestButtons>() : nullptr;
    if (!buttons) return;
    const float height = static_cast<float>(Screen::Height());
    for (const TestButtons::Shown& shown : buttons->ThisFrame()) {
        const Rect& a = shown.area;
        // Flips y: in a window 600 high, an area from 10 to 40 below the top becomes 560 to 590.
        AddRect(textures_.White(), a.XMin(), height - a.YMax(), a.XMax(), height - a.YMin(), {0, 0}, {1, 1},
                kTestButton);
        // Half the button's height, within limits: 30 gives 15 pixels, 100 gives 32.
        const int pixels = static_cast<int>(std::lround(std::clamp(a.height * 0.5f, 8.0f, 32.0f)));
        const FontCache::Baked font = fonts_.Get(nullptr, pixels);
        if (!font.atlas) continue;
        const float width = font.atlas->Measure(shown.label);
        // Centres the line, then goes from its top down by the ascent. With the button's bottom at
        // 560, a height of 30, a line height of 20 and an ascent of 15, the baseline is 560 + 5 +
        // 20 - 15 = 570.
        const Vector2 origin{std::round(a.x + (a.width - width) / 2),
                             std::round(height - a.YMax() + (a.height - font.atlas->LineHeight()) / 2 +
                                        font.atlas->LineHeight() - font.atlas->Ascent())};
        for (const FontAtlas::Quad& q : font.atlas->LayOutLine(shown.label, origin))
            AddRect(font.texture, q.screen.XMin(), q.screen.YMin(), q.screen.XMax(), q.screen.YMax(), q.uvMin,
                    q.uvMax, Color::White());
    }
}

void UiRenderer::Flush(int width, int height) {
    // Has to follow the layout of all the text and precede the first batch that samples a font.
    fonts_.Upload();
    program_.Use();
    glUniform2f(program_.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(program_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gpu_.Upload(mesh_);
    for (size_t i = 0; i < batches_.size(); ++i) {
        // The last batch has no successor and runs to the end of the mesh.
        const size_t end = i + 1 < batches_.size() ? batches_[i + 1].firstIndex : mesh_.indices.size();
        glBindTexture(GL_TEXTURE_2D, batches_[i].texture);
        gpu_.DrawRange(batches_[i].firstIndex, end - batches_[i].firstIndex);
    }
    glDisable(GL_BLEND);
    // Cleared together with the mesh, because the batches hold positions in its index list.
    batches_.clear();
    mesh_ = {};
}

void UiRenderer::Draw(const UiSystem* ui, int width, int height, const std::vector<std::string>& messages) {
    if (!program_.Valid()) return;
    // Without a UiSystem there are no canvases, but test buttons and messages are still drawn.
    std::vector<UILayer*> canvases = ui ? ui->CanvasesTopFirst() : std::vector<UILayer*>{};
    World* world = World::CurrentOrNull();
    const MenuSystem* menus = world ? world->FindService<MenuSystem>() : nullptr;
    // Looked up afresh on each call, and null when no focus is to be shown, so that Walk does not
    // compare with a control from an earlier frame.
    focused_ = menus && menus->FocusShown() ? menus->Focused() : nullptr;
    textScale_ = ui && world ? UiSystem::TextScale() : 1;
    // Bottom canvas first, so that the top one is painted last.
    std::reverse(canvases.begin(), canvases.end());
    for (const UILayer* canvas : canvases)
        if (canvas->IsRoot()) Walk(*canvas->transform(), UIGroupEffect{});
    // Both come after the canvases and so cover them, with the messages over everything.
    DrawTestButtons();
    DrawMessages(messages, width, height);
    Flush(width, height);
}

// A dark band from the top of the window with one line per message, long ones broken to the width.
void UiRenderer::DrawMessages(const std::vector<std::string>& messages, int width, int height) {
    if (messages.empty()) return;
    const FontCache::Baked font = fonts_.Get(nullptr, kMessagePixels);
    if (!font.atlas) return;
    FontAtlas& atlas = *font.atlas;
    const float margin = 12;
    // The lines point into the strings of `messages`, so the loop must take each string by
    // reference; a copy would be gone before its lines are laid out.
    std::vector<FontAtlas::Line> lines;
    for (const std::string& m : messages)
        for (const FontAtlas::Line& line : atlas.BreakLines(m, static_cast<float>(width) - 2 * margin))
            lines.push_back(line);
    const float top = static_cast<float>(height);
    // In a window 600 high, three lines of 20 put the edge at 600 - 24 - 60 = 516. With more lines
    // than fit, the band stops at 0 and the rest fall below the window.
    const float bottom =
        std::max(0.0f, top - 2 * margin - atlas.LineHeight() * static_cast<float>(lines.size()));
    AddRect(textures_.White(), 0, bottom, static_cast<float>(width), top, {0, 0}, {1, 1}, kMessageBand);
    float baseline = top - margin - atlas.Ascent();
    for (const FontAtlas::Line& line : lines) {
        for (const FontAtlas::Quad& q : atlas.LayOutLine(line.text, {margin, std::round(baseline)}))
            AddRect(font.texture, q.screen.XMin(), q.screen.YMin(), q.screen.XMax(), q.screen.YMax(), q.uvMin,
                    q.uvMax, Tinted(q, kMessageText));
        baseline -= atlas.LineHeight();
    }
}

}  // namespace engine
