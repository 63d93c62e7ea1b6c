// One dot picture: its dots (its children, in tapping order), numbered and then labelled with
// consecutive letters from a random one, the first already joined. A tap on the next dot draws a line
// to it from the one before; when every dot is joined the picture is finished.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Registry;
class Transform;
}  // namespace engine

class DotBehaviour;
class DotSequenceManager;

class DotParent : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    /// The dot to tap next; one value for every picture.
    static inline int currentID = -1;

    int parentList_id = -1;  ///< the picture's place among the pictures, set by the manager
    engine::Ref<engine::Image> lineConnector;  ///< copied for every line; its pivot at its left middle
    engine::Ref<engine::Transform> lineParent;
    engine::Ref<DotSequenceManager> parent;
    std::vector<engine::Ref<DotBehaviour>> dotList;

    /// Labels the dots with consecutive letters from a random one.
    void setAlph();
    void createLine(DotBehaviour* dot);
    void setLineParent(engine::Transform* tr) { lineParent = tr; }

    /// The first time: numbering, letters. Every time: the picture starts afresh from its first dot.
    void OnEnable() override;

  private:
    void SetUp();
    bool setUp_ = false;
};
