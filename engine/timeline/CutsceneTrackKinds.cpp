#include "engine/timeline/CutsceneTrackKinds.h"

#include <map>

#include "engine/timeline/CutsceneMixer.h"

namespace engine {
namespace {

// Filled once at start by the types' registration, like the registry itself, and only read after.
std::map<std::string, CutsceneTrackKind, std::less<>>& Kinds() {
    static std::map<std::string, CutsceneTrackKind, std::less<>> kinds;
    return kinds;
}

}  // namespace

void CutsceneTrackKinds::Add(CutsceneTrackKind kind) {
    std::string name = kind.name;
    Kinds().insert_or_assign(std::move(name), std::move(kind));
}

const CutsceneTrackKind* CutsceneTrackKinds::Find(std::string_view name) {
    auto it = Kinds().find(name);
    return it == Kinds().end() ? nullptr : &it->second;
}

}  // namespace engine
