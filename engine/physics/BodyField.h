// A field of a rigid body or a collider that its physics body follows. It reads as its value; a write
// (only by assignment: a member of the value is read through ->) queues the body for the next physics
// step, so that a step visits only the bodies whose settings changed. Scene files read and write it as
// the plain value.
#pragma once

#include <string>
#include <utility>

#include "engine/core/FieldCodec.h"

namespace engine {

namespace physics::detail {
class SceneBody;
/// Brings the body's changed settings in at the next physics step; nothing for no body.
void MarkChanged(SceneBody* body);
}  // namespace physics::detail

template <class T>
class BodyField {
  public:
    /// `body` is the owning component's link to its body, null while it has none.
    BodyField(physics::detail::SceneBody* const& body, T value) : body_(body), value_(std::move(value)) {}
    BodyField(const BodyField&) = delete;
    BodyField& operator=(const BodyField& other) { return *this = other.value_; }
    BodyField& operator=(T value) {
        value_ = std::move(value);
        physics::detail::MarkChanged(body_);
        return *this;
    }

    operator const T&() const { return value_; }
    const T& operator*() const { return value_; }
    const T* operator->() const { return &value_; }

  private:
    friend class physics::detail::SceneBody;
    /// The body's own write of what it simulated, which it need not hear back about.
    void Store(T value) { value_ = std::move(value); }

    physics::detail::SceneBody* const& body_;
    T value_;
};

template <class T>
struct FieldCodec<BodyField<T>> {
    static std::string TypeName() { return FieldCodec<T>::TypeName(); }
    static Value Write(const BodyField<T>& field) { return FieldCodec<T>::Write(*field); }
    static bool Read(BodyField<T>& out, const Value& v, ReadContext& ctx) {
        T value = *out;
        if (!FieldCodec<T>::Read(value, v, ctx)) return false;
        out = std::move(value);
        return true;
    }
};

}  // namespace engine
