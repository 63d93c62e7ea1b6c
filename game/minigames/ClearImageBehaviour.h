// The picture hidden behind the dots: practically invisible while the dots are joined, shown whole
// once they all are.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Registry;
class Sprite;
}  // namespace engine

class ClearImageBehaviour : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    std::vector<engine::Ref<engine::Sprite>> clearImageList;  ///< one per picture
    engine::Ref<engine::Image> image;

    void setClear();
    void setVisible();
    /// Shows picture `id`, hidden; an id without a picture warns and shows none.
    void changeImage(int id);
    void debugColor();

    void Awake() override;

  private:
    void SetAlpha(float alpha);
};
