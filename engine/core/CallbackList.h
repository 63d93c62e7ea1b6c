// An ordered list of parameterless callbacks, each a bound member function. Adding appends; removing
// takes out the most recent equal entry; invoking runs the entries present when it began, in order,
// even if a callback changes the list meanwhile.
#pragma once

#include <memory>
#include <vector>

namespace engine {

class Callback {
public:
    Callback() = default;
    /// Binds a member function: Callback::Bind<&UIManager::TickUpdate>(this).
    template <auto Method, class T>
    static Callback Bind(T* self) {
        return Callback(self, [](void* p) { (static_cast<T*>(p)->*Method)(); });
    }

    void operator()() const { fn_(self_); }
    const void* Target() const { return self_; }
    explicit operator bool() const { return fn_ != nullptr; }
    friend bool operator==(const Callback&, const Callback&) = default;

private:
    Callback(void* self, void (*fn)(void*)) : self_(self), fn_(fn) {}
    void* self_ = nullptr;
    void (*fn_)(void*) = nullptr;
};

class CallbackList {
public:
    void Add(Callback callback);
    /// Removes the last entry equal to `callback`; nothing if there is none.
    void Remove(Callback callback);
    void Clear();
    void Invoke() const;
    bool Empty() const { return !items_ || items_->empty(); }
    size_t Count() const { return items_ ? items_->size() : 0; }

private:
    void Detach();
    // Shared while an invocation runs, so a change during it copies instead of disturbing it.
    std::shared_ptr<std::vector<Callback>> items_;
};

}  // namespace engine

#include "engine/core/FieldCodec.h"

namespace engine {

/// Callback lists are run-time state; dumps show how many entries they hold.
template <>
struct FieldCodec<CallbackList> {
    static std::string TypeName() { return "CallbackList"; }
    static Value Write(const CallbackList& list) { return Value::Int(static_cast<int64_t>(list.Count())); }
    static bool Read(CallbackList&, const Value& v, ReadContext& ctx) {
        ctx.Error(v, "callback lists are filled at run time");
        return false;
    }
};

}  // namespace engine
