// The values of one clip of a custom cut-scene track (a subtitle's text, a tween's end pose), written
// inline in the timeline asset as {type: Name, field: value}. Game types derive from it and register as
// data assets with the base "CutsceneClipBehaviour". The asset holds a template; every director that
// plays it works on copies of its own, made when its graph starts, so a behaviour may keep run-time state.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/FieldCodec.h"

namespace engine {

class CutsceneDirector;
class Registry;

class CutsceneClipBehaviour : public Asset {
  public:
    static void Register(Registry& registry);

    /// When the director starts playing; `duration` is the clip's, in seconds. False refuses the start
    /// (the behaviour reports why), and the director does not play.
    virtual bool OnGraphStart(CutsceneDirector& /*director*/, float /*duration*/) { return true; }
    /// When the director stops (at the end, by Stop, or when its object is switched off).
    virtual void OnGraphStop() {}
    /// The text the clip shows the player, which the narration says as it shows; "" for none.
    virtual std::string ShownText() const { return {}; }

    /// A new instance of the same registered type with the same scene-data fields; run-time fields keep
    /// their defaults. nullptr for a type that is not registered.
    std::unique_ptr<CutsceneClipBehaviour> Clone() const;
};

/// A clip's behaviour: null for the built-in track kinds, a map {type: Name, ...} for a custom one.
template <>
struct FieldCodec<std::shared_ptr<CutsceneClipBehaviour>> {
    static std::string TypeName() { return "CutsceneClipBehaviour"; }
    static Value Write(const std::shared_ptr<CutsceneClipBehaviour>& behaviour);
    static bool Read(std::shared_ptr<CutsceneClipBehaviour>& out, const Value& v, ReadContext& ctx);
};

}  // namespace engine
