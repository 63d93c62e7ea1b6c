// Delayed calls by name: a behaviour's registered no-argument operation run after a delay in game time,
// once or repeatedly, in frame phase 4 after the routines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class World;
struct OperationInfo;
class TypeInfo;

class InvokeScheduler {
public:
    explicit InvokeScheduler(World& world) : world_(world) {}

    void Add(Behaviour* owner, std::string_view name, float delay, float repeatRate);
    void Cancel(Behaviour* owner, std::string_view name);
    void CancelAll(Behaviour* owner);
    bool IsPending(const Behaviour* owner, std::string_view name) const;
    void Run();

private:
    struct Entry {
        ObjectHandle owner;
        std::string name;
        const TypeInfo* type;
        const OperationInfo* op;
        double due;
        float repeat;
        uint64_t sequence;
        bool cancelled = false;
    };

    World& world_;
    std::vector<Entry> entries_;
    uint64_t sequence_ = 0;
};

}  // namespace engine
