// Base of everything a scene file or a field can refer to: scene objects, components and data assets.
// Each object holds a slot in a process-wide handle table; a handle carries the slot's generation, so a
// reference to a destroyed object reads as unset instead of dangling.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class TypeInfo;

struct ObjectHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  ///< 0 means "no object"
    friend bool operator==(ObjectHandle, ObjectHandle) = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle Handle() const { return handle_; }
    virtual const std::string& Name() const = 0;

    /// The registered type of this object, or nullptr for an unregistered one.
    const TypeInfo* Type() const;

    /// The live object behind a handle, or nullptr once it has been destroyed.
    static Object* Resolve(ObjectHandle handle);

    /// Destroys a scene object or component at the end of the frame (assets are never destroyed).
    static void Destroy(Object* object);
    /// Destroys at once. Not for the object whose callback is running: use Destroy there.
    static void DestroyImmediate(Object* object);

private:
    ObjectHandle handle_;
    mutable const TypeInfo* type_ = nullptr;
};

}  // namespace engine
