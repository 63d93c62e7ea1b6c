/*
 * Creates the objects a graph owns and compares two graphs by shape. Comparison starts with the
 * two roots: Pair settles nulls and primitives at once and puts newly met objects on a work list,
 * and MatchContent then compares their contents, calling Pair for each slot. The list replaces
 * recursion, so long chains of objects do not use up the call stack.
 */
#include "engine/nrbf/Graph.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::nrbf {

// Appending to a deque leaves references to its elements valid, so the returned reference survives
// later New calls.
StringObject& Graph::NewString(std::string text) {
    return strings_.emplace_back(StringObject{std::move(text)});
}

ClassObject& Graph::NewClass(std::string name, std::string library) {
    ClassObject& object = classes_.emplace_back();
    object.name = std::move(name);
    object.library = std::move(library);
    return object;
}

ArrayObject& Graph::NewArray(TypeInfo elementType, std::size_t length) {
    ArrayObject& array = arrays_.emplace_back();
    array.elementType = std::move(elementType);
    array.elements.resize(length);
    return array;
}

namespace {

// Walks both graphs side by side with a work list, pairing objects one to one as they are met.
class GraphMatcher {
  public:
    bool Match(const Value& rootA, const Value& rootB) {
        if (!Pair(rootA, rootB)) return false;
        while (!work_.empty()) {
            auto [a, b] = work_.back();
            work_.pop_back();
            if (!MatchContent(a, b)) return false;
        }
        return true;
    }

  private:
    // Objects must be new in both graphs or already paired with each other. If one array holds x
    // twice and the other holds y and then z, x is paired with y first; x against z then finds x
    // known and z new, and the match fails. Strings are paired the same way, so a shared string
    // differs from two equal copies.
    bool Pair(const Value& a, const Value& b) {
        if (a.GetKind() != b.GetKind()) return false;
        if (a.IsNull()) return true;
        if (const Primitive* p = a.AsPrimitive()) return *p == *b.AsPrimitive();
        const void* nodeA = a.Identity();
        const void* nodeB = b.Identity();
        auto [itA, newA] = aToB_.emplace(nodeA, nodeB);
        auto [itB, newB] = bToA_.emplace(nodeB, nodeA);
        if (newA != newB) return false;
        if (!newA) return itA->second == nodeB && itB->second == nodeA;
        work_.emplace_back(&a, &b);
        return true;
    }

    bool MatchContent(const Value* a, const Value* b) {
        // Pair has already found the kinds equal, so b can be dereferenced as whatever a turns out
        // to be.
        if (const StringObject* s = a->AsString()) return s->text == b->AsString()->text;
        if (const ClassObject* c = a->AsClass()) {
            const ClassObject& d = *b->AsClass();
            if (c->name != d.name || c->library != d.library || c->members.size() != d.members.size())
                return false;
            for (std::size_t i = 0; i < c->members.size(); ++i) {
                const Member& m = c->members[i];
                const Member& n = d.members[i];
                if (m.name != n.name || m.type != n.type || !Pair(m.value, n.value)) return false;
            }
            return true;
        }
        const ArrayObject& x = *a->AsArray();
        const ArrayObject& y = *b->AsArray();
        if (x.elementType != y.elementType || x.lowerBound != y.lowerBound || x.jagged != y.jagged ||
            x.elements.size() != y.elements.size())
            return false;
        for (std::size_t i = 0; i < x.elements.size(); ++i)
            if (!Pair(x.elements[i], y.elements[i])) return false;
        return true;
    }

    std::unordered_map<const void*, const void*> aToB_;
    std::unordered_map<const void*, const void*> bToA_;
    std::vector<std::pair<const Value*, const Value*>> work_;
};

}  // namespace

bool operator==(const Graph& a, const Graph& b) {
    return GraphMatcher().Match(a.root_, b.root_);
}

}  // namespace engine::nrbf
