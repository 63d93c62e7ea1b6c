// The tweens of a world: every enabled tween component, and the text typings started from code, moved on
// once per frame after the late updates (frame phase AfterLateUpdate, order 10, before the camera).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

class TextField;
class Tween;

class TweenSystem : public WorldService {
  public:
    explicit TweenSystem(World& world);
    static TweenSystem& Get();

    void Add(Tween* tween);
    void Remove(Tween* tween);
    /// The enabled tweens, in the order they were enabled.
    std::vector<Ref<Tween>> Enabled() const;

    /// See Tween::TypeText.
    void TypeText(TextField& field, std::string text, float duration);
    bool IsTyping(const TextField& field) const;

  private:
    struct Typing {
        Ref<TextField> field;
        std::string text;
        float duration = 0;
        double elapsed = 0;
    };
    void Tick();
    /// Writes the typed part; true once the whole text shows.
    static bool Show(const Typing& typing);

    std::vector<Tween*> tweens_;
    std::vector<Typing> typings_;
};

}  // namespace engine
