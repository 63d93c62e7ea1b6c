// Draws the UI over the 3D view: root canvases from the lowest sorting order up, each object's subtree
// after it (later siblings on top). Images show their sprite's texture tinted by their colour and cut by
// their fill; text fields their visible text in their font and rich-text colours, aligned and broken into
// lines within their rectangle; sliders a track, the filled part and a knob at their value; pressed buttons
// are darker and buttons that cannot be used are greyed; UI groups fade what is below them; the control a
// menu's keyboard or gamepad focus is on has a bright frame. The immediate-mode test buttons are drawn
// last.
#pragma once

#include <string>
#include <vector>

#include "engine/graphics/MeshData.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/FontCache.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuMesh.h"

namespace engine {

class Image;
class Selectable;
class Slider;
class TextField;
class TextureCache;
class Transform;
class UiSystem;
struct UIGroupEffect;

class UiRenderer {
  public:
    UiRenderer(TextureCache& textures, std::string assetsDir, std::string& error);

    /// The UI, then `messages` (problems the player should see instead of an empty screen) over it.
    void Draw(const UiSystem* ui, int width, int height, const std::vector<std::string>& messages = {});

  private:
    /// A run of quads of one texture in the frame's mesh.
    struct Batch {
        GLuint texture = 0;
        size_t firstIndex = 0;
    };
    void Walk(const Transform& transform, const UIGroupEffect& parent);
    void DrawImage(const Image& image, const Transform& transform, float alpha);
    void DrawText(const TextField& field, const Transform& transform, float alpha);
    void DrawSlider(const Slider& slider, const Transform& transform, float alpha);
    void DrawFocusFrame(const Transform& transform);
    void DrawTestButtons();
    void DrawMessages(const std::vector<std::string>& messages, int width, int height);
    /// A quad from four corners (bottom left, top left, top right, bottom right) and their uvs.
    void AddQuad(GLuint texture, const Vector3 (&corners)[4], Vector2 uvMin, Vector2 uvMax, Color color);
    void AddRect(GLuint texture, float xMin, float yMin, float xMax, float yMax, Vector2 uvMin, Vector2 uvMax,
                 Color color);
    /// The frame's mesh, with a new batch started when the texture changes.
    MeshData& MeshFor(GLuint texture);
    void Flush(int width, int height);

    TextureCache& textures_;
    FontCache fonts_;
    GlProgram program_;
    GpuMesh gpu_;
    MeshData mesh_;
    std::vector<Batch> batches_;
    const Selectable* focused_ = nullptr;  ///< this frame's
    float textScale_ = 1;                  ///< this frame's
};

}  // namespace engine
