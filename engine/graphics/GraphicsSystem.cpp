#include "engine/graphics/GraphicsSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/AssetDatabase.h"

namespace engine {
namespace {

std::unique_ptr<Asset> LoadImage(const std::string& file, std::string& /*error*/) {
    return Texture::FromFile(file);
}

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void RemoveFrom(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

// Order 20: after the tweens (10), so that trails start from where this frame's tweens put them.
GraphicsSystem::GraphicsSystem(World& world) {
    AssetDatabase& assets = world.Service<AssetDatabase>();
    for (const char* extension : {".png", ".jpg", ".jpeg"}) assets.AddLoader(extension, &LoadImage);
    world.AddPhase(FrameWork::Graphics, [this] { Tick(); });
}

GraphicsSystem& GraphicsSystem::Get() {
    return World::Current().Service<GraphicsSystem>();
}

void GraphicsSystem::AddRenderer(Renderer* renderer) {
    AddOnce(renderers_, renderer);
}
void GraphicsSystem::RemoveRenderer(Renderer* renderer) {
    RemoveFrom(renderers_, renderer);
}
void GraphicsSystem::AddLight(Light* light) {
    AddOnce(lights_, light);
}
void GraphicsSystem::RemoveLight(Light* light) {
    RemoveFrom(lights_, light);
}

// A renderer that an Advance call switches off leaves the list; the pass runs over the list as it began.
void GraphicsSystem::Tick() {
    const double now = Time::GameTime();
    const float delta = Time::DeltaTime();
    const std::vector<Renderer*> list = renderers_;
    for (Renderer* renderer : list)
        if (std::find(renderers_.begin(), renderers_.end(), renderer) != renderers_.end())
            renderer->Advance(now, delta);
}

}  // namespace engine
