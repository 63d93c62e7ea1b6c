// The custom cut-scene track kinds the game registers at start (a timeline's track with kind Custom
// names one): the registered type its clips' behaviours must be, the mixer each such track gets, and
// whether its clips may cross-fade (overlapping clips and eased clip ends blend their weights).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class CutsceneMixer;

struct CutsceneTrackKind {
    std::string name;
    std::type_index behaviourType = typeid(void);
    bool blending = false;
    std::function<std::unique_ptr<CutsceneMixer>()> createMixer;
};

class CutsceneTrackKinds {
  public:
    /// Adds or replaces a kind; registration calls it once at start.
    static void Add(CutsceneTrackKind kind);
    template <class Behaviour, class Mixer>
    static void Add(std::string name, bool blending) {
        Add({std::move(name), typeid(Behaviour), blending, [] { return std::make_unique<Mixer>(); }});
    }
    /// nullptr for a name that was never added.
    static const CutsceneTrackKind* Find(std::string_view name);
};

}  // namespace engine
