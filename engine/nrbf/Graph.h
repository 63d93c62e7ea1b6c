// An object graph as the binary format stores it: the graph owns every string, class instance and array,
// values refer to them, and one value is the root. Objects keep their addresses for the graph's lifetime,
// moves included.
#pragma once

#include "engine/nrbf/ArrayObject.h"
#include "engine/nrbf/ClassObject.h"
#include "engine/nrbf/StringObject.h"
#include "engine/nrbf/Value.h"

#include <cstddef>
#include <deque>
#include <string>

namespace engine::nrbf {

class Graph {
  public:
    Graph() = default;
    Graph(Graph&&) = default;
    Graph& operator=(Graph&&) = default;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    StringObject& NewString(std::string text);
    ClassObject& NewClass(std::string name, std::string library);
    ArrayObject& NewArray(TypeInfo elementType, std::size_t length);  // length nulls

    const Value& Root() const { return root_; }
    Value& Root() { return root_; }
    void SetRoot(Value root) { root_ = std::move(root); }

    std::size_t ObjectCount() const { return strings_.size() + classes_.size() + arrays_.size(); }

    // Same shape seen from the roots: equal values, and objects shared (or cyclic) in one exactly where
    // they are in the other. Objects not reachable from the root do not count.
    friend bool operator==(const Graph& a, const Graph& b);

  private:
    std::deque<StringObject> strings_;
    std::deque<ClassObject> classes_;
    std::deque<ArrayObject> arrays_;
    Value root_;
};

}  // namespace engine::nrbf
