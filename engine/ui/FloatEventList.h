// An event list whose invocation carries a number, such as a slider's new value. A wired call to an
// operation that takes a float and has no fixed argument receives the number; other wired calls keep
// their fixed argument; listeners added at run time receive the number.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/EventList.h"
#include "engine/core/FieldCodec.h"

namespace engine {

class FloatEventList {
  public:
    void Invoke(float value) const;
    bool Empty() const { return calls.Empty() && listeners_.empty(); }

    int AddListener(std::function<void(float)> listener);
    void RemoveListener(int id);
    /// Removes the listeners added at run time; the wired calls stay.
    void RemoveAllListeners() { listeners_.clear(); }

    EventList calls;
    /// Per wired call: whether it receives the invocation's number.
    std::vector<bool> passesValue;

  private:
    std::vector<std::pair<int, std::function<void(float)>>> listeners_;
    int nextId_ = 1;
};

/// Written like an event list; calls that receive the number have no "arg".
template <>
struct FieldCodec<FloatEventList> {
    static std::string TypeName() { return "FloatEventList"; }
    static Value Write(const FloatEventList& list);
    static bool Read(FloatEventList& out, const Value& v, ReadContext& ctx);
};

}  // namespace engine
