// A part attached to a scene object. Plain components (the transform, rigid bodies) hold data the engine
// acts on; behaviours add the lifecycle callbacks and the enabled flag.
#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& Name() const override;

    /// Whether this component counts as enabled: behaviours have a flag, plain components always do.
    virtual bool IsEnabled() const { return true; }
    /// After the object's layer changed (physics components move their bodies to the new layer).
    virtual void OnLayerChanged() {}

    template <class T>
    T* GetComponent() const;

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
};

}  // namespace engine
