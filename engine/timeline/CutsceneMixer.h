// How a custom track kind blends its clips: a mixer is made for each such track of a director when the
// director starts playing, runs on every evaluated frame with every clip of the track (each with its
// weight, 0 outside the clip) and is told when the director stops.
#pragma once

#include <vector>

namespace engine {

class CutsceneClipBehaviour;
class GameObject;

struct CutsceneClipInput {
    CutsceneClipBehaviour* behaviour = nullptr;  ///< the director's own copy
    float weight = 0;                            ///< 0..1; above 0 only while the clip plays
    float time = 0;                              ///< seconds since the clip's start (may be outside it)
    float duration = 0;                          ///< the clip's seconds

    /// time / duration, 0 for a clip of no length.
    float NormalizedTime() const { return duration > 0 ? time / duration : 0; }
};

class CutsceneMixer {
  public:
    virtual ~CutsceneMixer() = default;
    /// Every evaluated frame: the object the track's stream is bound to, and one input per clip in the
    /// track's order. Not called while the stream is unbound.
    virtual void ProcessFrame(GameObject& bound, const std::vector<CutsceneClipInput>& inputs) = 0;
    /// When the director stops; `bound` is nullptr when the stream is unbound or its object is gone.
    virtual void OnGraphStop(GameObject* /*bound*/) {}
};

}  // namespace engine
