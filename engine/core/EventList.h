// An event list: calls wired in the scene data (target object, operation, at most one fixed argument)
// plus listeners added at run time. Invoking runs the wired calls in order, then the listeners; a call
// whose target is gone is skipped.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"

namespace engine {

struct PersistentCall {
    Ref<GameObject> target;
    const TypeInfo* type = nullptr;       ///< GameObject or the component type the operation belongs to
    const TypeInfo* declaring = nullptr;  ///< the type that declares the operation (type or a base)
    const OperationInfo* op = nullptr;
    CallArg arg;
    Value argValue;  ///< the argument as written, for dumps
};

class EventList {
public:
    void Invoke() const;
    bool Empty() const { return calls.empty() && listeners_.empty(); }

    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    /// Removes the listeners added at run time; the wired calls are data and stay.
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    /// Appends a wired call to `op` of `typeName` on `target` (for code that builds scenes).
    bool AddCall(GameObject* target, std::string_view typeName, std::string_view op, Value arg = {});

    std::vector<PersistentCall> calls;

private:
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextId_ = 1;
};

/// Parses "Type.Operation" against the registry and checks the argument; reports problems to ctx.
bool BindPersistentCall(PersistentCall& call, std::string_view callName, const Value& arg, const Value& at,
                        ReadContext& ctx);

template <>
struct FieldCodec<EventList> {
    static std::string TypeName() { return "EventList"; }
    static Value Write(const EventList& list);
    static bool Read(EventList& out, const Value& v, ReadContext& ctx);
};

}  // namespace engine
