// Something that follows transforms: the physics system follows those of its bodies and colliders, so
// that a physics step visits only what was moved.
#pragma once

namespace engine {

class Transform;

class TransformListener {
public:
    /// `followed` or one of its parents has new local values, or its chain of parents changed.
    virtual void TransformChanged(Transform& followed) = 0;

protected:
    ~TransformListener() = default;
};

}  // namespace engine
