/*
 * Binds the calls named in scene data to registered operations, runs them, and converts the list
 * to and from Value. FieldCodec Read and AddCall both go through BindPersistentCall, which looks
 * up the type and operation and has ParseArg convert the argument; a call that fails there is not
 * added to the list. Invoke looks up the target, and for component types the component, anew on
 * each run. Wired calls and run-time listeners are held apart, and only the wired calls are read
 * and written.
 */
#include "engine/core/EventList.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

// "Lume.UIManager.ChangeHint": the type is everything before the last dot.
std::pair<std::string_view, std::string_view> SplitCall(std::string_view call) {
    // Without a dot the type part comes back empty and the whole text counts as the operation.
    const size_t dot = call.rfind('.');
    if (dot == std::string_view::npos) return {{}, call};
    return {call.substr(0, dot), call.substr(dot + 1)};
}

// Converts arg to the kind the operation takes. The written form is kept in argValue as well,
// because Write emits that for scalar arguments, while Invoke passes only call.arg.
bool ParseArg(PersistentCall& call, const Value& arg, ReadContext& ctx) {
    const OperationInfo& op = *call.op;
    call.argValue = arg;
    switch (op.arg) {
        case ArgKind::None:
            if (!arg.IsNull()) {
                ctx.Error(arg, fmt::format("{} takes no argument", op.name));
                return false;
            }
            return true;
        case ArgKind::Bool: {
            bool b = false;
            if (!ReadBool(b, arg, ctx)) return false;
            call.arg.value = Value::Bool(b);
            return true;
        }
        case ArgKind::Int: {
            int64_t i = 0;
            // Enumerations also come as Int arguments: when the C++ type is registered as one, the
            // value is read by name, otherwise as a number within 32 bits.
            if (const TypeInfo* e = Registry::Global().Find(op.argCppType); e && e->Kind() == TypeKind::Enumeration) {
                if (!ReadEnum(i, e, arg, ctx)) return false;
            } else if (!ReadInt(i, arg, ctx, INT32_MIN, INT32_MAX)) {
                return false;
            }
            call.arg.value = Value::Int(i);
            return true;
        }
        case ArgKind::Float: {
            double f = 0;
            if (!ReadFloat(f, arg, ctx)) return false;
            call.arg.value = Value::Float(f);
            return true;
        }
        case ArgKind::String: {
            std::string s;
            if (!ReadText(s, arg, ctx)) return false;
            call.arg.value = Value::String(s);
            return true;
        }
        case ArgKind::Object:
        case ArgKind::Component:
        case ArgKind::Asset: {
            Object* object = nullptr;
            const bool asset = op.arg == ArgKind::Asset;
            if (!ReadObjectReference(object, arg, ctx, typeid(void), op.argType().c_str(), asset)) return false;
            if (object && op.arg == ArgKind::Component) {
                const TypeInfo* wanted = Registry::Global().Find(op.argCppType);
                // A reference to a component is kept as it is; one to a game object is replaced by
                // its component of the wanted type, if that type is registered. The result can be
                // null only when go is set, so the message below may use go->Path().
                auto* go = dynamic_cast<GameObject*>(object);
                Object* component = go && wanted ? go->GetComponent(*wanted) : object;
                if (!component) {
                    ctx.Error(arg, fmt::format("\"{}\" has no {} component for {}", go->Path(), op.argType(), op.name));
                    return false;
                }
                object = component;
            }
            call.arg.object = object ? object->Handle() : ObjectHandle{};
            return true;
        }
    }
    return false;
}

}  // namespace

// Set call.target first: the component check reads it and is skipped when there is no target. The
// type and operation are stored before the argument is parsed, so after a false result the call
// may be half bound and must be dropped, as both callers here do.
bool BindPersistentCall(PersistentCall& call, std::string_view callName, const Value& arg, const Value& at,
                        ReadContext& ctx) {
    auto [typeName, opName] = SplitCall(callName);
    const TypeInfo* type = Registry::Global().Find(typeName);
    if (!type) {
        ctx.Error(at, fmt::format("unknown type \"{}\" in call \"{}\"", typeName, callName));
        return false;
    }
    auto [declaring, op] = type->FindOperation(opName);
    if (!op) {
        ctx.Error(at, fmt::format("{} has no operation \"{}\"", type->Name(), opName));
        return false;
    }
    call.type = type;
    call.declaring = declaring;
    call.op = op;
    GameObject* target = call.target.Get();
    if (target && type->Kind() == TypeKind::Component && !target->GetComponent(*type)) {
        ctx.Error(at, fmt::format("\"{}\" has no {} component to call {} on", target->Path(), type->Name(), opName));
        return false;
    }
    return ParseArg(call, arg, ctx);
}

void EventList::Invoke() const {
    for (const PersistentCall& call : calls) {
        GameObject* target = call.target.Get();
        if (!target || !call.op) continue;
        Object* self = target;
        if (call.type->Kind() == TypeKind::Component) self = target->GetComponent(*call.type);
        if (!self) continue;
        // The operation expects a pointer to the type that declares it, which may be a base of the
        // component's type, so self is converted first; a null result skips the call.
        if (void* typed = call.declaring->FromObject(self)) call.op->invoke(typed, call.arg);
    }
    if (listeners_.empty()) return;
    // Runs over a copy, since a listener may add or remove listeners and so change the vector
    // during the loop. One removed by an earlier listener still runs this time, and one added
    // waits for the next Invoke.
    auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) listener();
}

int EventList::AddListener(std::function<void()> listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void EventList::RemoveListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [&](const auto& l) { return l.first == id; }),
                     listeners_.end());
}

bool EventList::AddCall(GameObject* target, std::string_view typeName, std::string_view op, Value arg) {
    PersistentCall call;
    call.target = target;
    ReadContext ctx;
    if (!BindPersistentCall(call, fmt::format("{}.{}", typeName, op), arg, arg, ctx)) return false;
    calls.push_back(std::move(call));
    return true;
}

Value FieldCodec<EventList>::Write(const EventList& list) {
    Value out = Value::List();
    for (const PersistentCall& call : list.calls) {
        Value entry = Value::Map();
        entry.Set("target", Value::ObjectRef(call.target.Get()));
        // Names the type the call was bound with, not the base that declares the operation, so
        // reading it back looks for the same component type.
        entry.Set("call", Value::String(call.type && call.op ? call.type->Name() + "." + call.op->name : ""));
        // Object arguments are written live, so that copies can map them and dumps show their paths.
        const bool objectArg =
            call.op && (call.op->arg == ArgKind::Object || call.op->arg == ArgKind::Component ||
                        call.op->arg == ArgKind::Asset);
        if (objectArg)
            entry.Set("arg", Value::ObjectRef(Object::Resolve(call.arg.object)));
        else if (!call.argValue.IsNull())
            entry.Set("arg", call.argValue);
        out.Push(std::move(entry));
    }
    return out;
}

bool FieldCodec<EventList>::Read(EventList& out, const Value& v, ReadContext& ctx) {
    if (v.IsNull()) {
        out.calls.clear();
        return true;
    }
    if (!v.IsList()) {
        ctx.Error(v, "expected a list of calls {target: id, call: Type.Operation, arg: value}");
        return false;
    }
    // Calls are gathered here and replace the old ones only if each entry was good, so a failed
    // read leaves out unchanged. The loop goes on past a bad entry so that problems in later ones
    // are reported too.
    std::vector<PersistentCall> calls;
    bool ok = true;
    for (const Value& item : v.Items()) {
        const Value* target = item.IsMap() ? item.Find("target") : nullptr;
        const Value* call = item.IsMap() ? item.Find("call") : nullptr;
        if (!target || !call) {
            ctx.Error(item, "a call needs target and call");
            ok = false;
            continue;
        }
        for (const auto& [key, value] : item.Entries())
            if (key != "target" && key != "call" && key != "arg") {
                ctx.Error(value, fmt::format("unknown key \"{}\" in a call", key));
                ok = false;
            }
        PersistentCall bound;
        GameObject* object = nullptr;
        // The target may be a live object, as Write stores it, a map with ref, or a plain id or
        // path.
        if (target->GetKind() == Value::Kind::Object) {
            object = dynamic_cast<GameObject*>(ctx.MapLiveObject(target->AsObject()));
        } else if (const Value* ref = target->IsMap() ? target->Find("ref") : nullptr) {
            object = ctx.ResolveObject(*ref, ref->Text());
        } else if (target->IsScalarLike()) {
            object = ctx.ResolveObject(*target, target->Text());
        } else {
            ctx.Error(*target, "expected the target's id or path");
        }
        if (!object) {
            ok = false;
            continue;
        }
        bound.target = object;
        const Value* arg = item.Find("arg");
        if (!BindPersistentCall(bound, call->Text(), arg ? *arg : Value(), *call, ctx)) {
            ok = false;
            continue;
        }
        calls.push_back(std::move(bound));
    }
    if (ok) out.calls = std::move(calls);
    return ok;
}

}  // namespace engine
