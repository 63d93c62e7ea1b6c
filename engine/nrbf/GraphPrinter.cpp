/*
 * Lists a graph breadth first as text. Slot gives each object a number when it is first met and
 * queues classes and arrays, while Run takes them off the queue and prints a heading and one line
 * per slot. Since only newly numbered objects are queued, cycles end.
 */
#include "engine/nrbf/GraphPrinter.h"

#include <deque>
#include <unordered_map>

namespace engine::nrbf {

namespace {

class Printer {
  public:
    std::string Run(const Graph& graph) {
        text_ = "root = " + Slot(graph.Root()) + "\n";
        while (!queue_.empty()) {
            // Copied because pop_front destroys the queued element, and printing the slots adds to
            // the queue.
            const Value next = queue_.front();
            queue_.pop_front();
            text_ += Label(ids_.at(next.Identity())) + " = ";
            if (const ClassObject* object = next.AsClass()) {
                text_ += "class " + object->name +
                         (object->library.empty() ? "" : " (" + object->library + ")") + "\n";
                for (const Member& member : object->members)
                    text_ += "  " + member.name + " (" + member.type.ToString() +
                             ") = " + Slot(member.value) + "\n";
            } else {
                const ArrayObject& array = *next.AsArray();
                text_ += next.Describe() +
                         (array.lowerBound ? " from " + std::to_string(array.lowerBound) : "") +
                         (array.jagged ? " jagged" : "") + "\n";
                // Indexes count from 0 whatever the lower bound, which is shown in the heading.
                for (std::size_t i = 0; i < array.elements.size(); ++i)
                    text_ += "  [" + std::to_string(i) + "] = " + Slot(array.elements[i]) + "\n";
            }
        }
        return text_;
    }

  private:
    // Values without an identity, null and primitives, are described in place.
    std::string Slot(const Value& value) {
        const void* node = value.Identity();
        if (!node) return value.Describe();
        // The size is taken before the insertion, so the first object gets 1; for a known node the
        // new number is dropped and the old one kept.
        auto [it, isNew] = ids_.emplace(node, ids_.size() + 1);
        if (isNew && !value.AsString()) queue_.push_back(value);
        const std::string id = Label(it->second);
        return value.AsString() ? id + " " + Quoted(value.AsString()->text) : id;
    }

    // Appended rather than "#" + number: g++ 12 warns falsely (-Wrestrict) on that at -O3.
    static std::string Label(std::size_t id) {
        std::string label = "#";
        label += std::to_string(id);
        return label;
    }

    std::string text_;
    std::unordered_map<const void*, std::size_t> ids_;
    std::deque<Value> queue_;
};

}  // namespace

std::string PrintGraph(const Graph& graph) {
    return Printer().Run(graph);
}

}  // namespace engine::nrbf
