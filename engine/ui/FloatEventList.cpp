/*
 * Runs wired calls and run-time listeners with a number. Read decides for each call whether it
 * takes the number and records that in passesValue, index by index with the calls. Invoke relies
 * on those flags to fill in the number, and Write to leave out the placeholder argument.
 */
#include "engine/ui/FloatEventList.h"

#include <algorithm>

namespace engine {
namespace {

// Splits at the last dot: "A.B.Op" is operation "Op" of type "A.B". A name without a dot, or an
// unknown type or operation, gives false.
bool CallTakesFloat(const Value* call) {
    if (!call || !call->IsScalarLike()) return false;
    const std::string name = call->Text();
    const size_t dot = name.rfind('.');
    const TypeInfo* type = dot == std::string::npos ? nullptr : Registry::Global().Find(name.substr(0, dot));
    const OperationInfo* op = type ? type->FindOperation(name.substr(dot + 1)).second : nullptr;
    return op && op->arg == ArgKind::Float;
}

Value WithoutArg(const Value& entry) {
    Value out = Value::Map();
    for (const auto& [key, value] : entry.Entries())
        if (key != "arg") out.Set(key, value);
    return out;
}

}  // namespace

void FloatEventList::Invoke(float value) const {
    // A copy takes the number, so the stored arguments stay as they were read.
    EventList withValue = calls;
    // The flags may be fewer than the calls; calls beyond them keep their own argument.
    for (size_t i = 0; i < withValue.calls.size() && i < passesValue.size(); ++i)
        if (passesValue[i]) withValue.calls[i].arg.value = Value::Float(value);
    withValue.Invoke();
    if (listeners_.empty()) return;
    // Iterating over a copy lets a listener add or remove listeners; one removed meanwhile is
    // still called this time.
    auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) listener(value);
}

int FloatEventList::AddListener(std::function<void(float)> listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void FloatEventList::RemoveListener(int id) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [&](const auto& l) { return l.first == id; }),
        listeners_.end());
}

Value FieldCodec<FloatEventList>::Write(const FloatEventList& list) {
    const Value written = FieldCodec<EventList>::Write(list.calls);
    Value out = Value::List();
    for (size_t i = 0; i < written.Items().size(); ++i) {
        const bool passes = i < list.passesValue.size() && list.passesValue[i];
        out.Push(passes ? WithoutArg(written.Items()[i]) : written.Items()[i]);
    }
    return out;
}

// Calls that will receive the number are given a placeholder argument, so that the event list's reader
// checks them like any other call.
bool FieldCodec<FloatEventList>::Read(FloatEventList& out, const Value& v, ReadContext& ctx) {
    Value prepared = v;
    std::vector<bool> passes;
    if (v.IsList()) {
        prepared = Value::List();
        prepared.line = v.line;
        for (const Value& item : v.Items()) {
            const bool pass = item.IsMap() && !item.Find("arg") && CallTakesFloat(item.Find("call"));
            Value entry = item;
            if (pass) entry.Set("arg", Value::Float(0));
            prepared.Push(std::move(entry));
            passes.push_back(pass);
        }
    }
    if (!FieldCodec<EventList>::Read(out.calls, prepared, ctx)) return false;
    // Replaced only after the calls were read, so a failed read leaves the old flags.
    out.passesValue = std::move(passes);
    return true;
}

}  // namespace engine
