// Plays a cut-scene asset in game time: binds each track's output stream to a scene object, keeps the
// activation tracks' objects active during their clips, starts the animation clips' states, moves the
// keyed transforms, runs the event list wired to each marker as it is passed, and runs the mixers of the
// custom tracks. At the end it stops; an activation track bound to the director's own object then
// deactivates it, which is how a cut-scene object ends itself. Ticked after the late updates
// (CutsceneSystem).
//
// Custom tracks live in a graph that starts when the director starts playing (each clip's behaviour is
// copied and told, and a mixer is made per track; a behaviour may refuse, and then nothing plays) and
// stops when it stops, at the end, by Stop or when its object is switched off (mixers and behaviours are
// told, then dropped). Every evaluated frame, each custom track's mixer gets its clips with their weights.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/timeline/CutsceneMixer.h"

namespace engine {

class CutsceneClipBehaviour;
class GameObject;
class Registry;
class TimelineAsset;
struct TimelineTrack;

/// Which scene object a stream drives.
struct CutsceneBinding {
    std::string stream;
    Ref<GameObject> target;
};

/// The event list run when the marker of that name is passed.
struct CutsceneMarkerEvents {
    std::string marker;
    EventList events;
};

enum class DirectorState { Stopped, Playing, Paused };

class CutsceneDirector : public Behaviour {
  public:
    static void Register(Registry& registry);

    Ref<TimelineAsset> timeline;
    bool playOnAwake = false;  ///< plays from initialTime each time it is enabled
    float initialTime = 0;     ///< seconds; where Play starts
    std::vector<CutsceneBinding> bindings;
    std::vector<CutsceneMarkerEvents> markerEvents;

    CutsceneDirector();
    ~CutsceneDirector() override;

    /// From initialTime, or on from the paused time.
    void Play();
    /// Stops where it is; objects keep the state the tracks left them in.
    void Stop();
    void Pause();
    /// Jumps to `seconds` (clamped to 0..duration): tracks show that time at once; markers jumped over
    /// do not run.
    void SetTime(float seconds);
    float Time() const { return time_; }
    /// Seconds; 0 without an asset.
    float Duration() const;
    DirectorState State() const { return state_; }
    bool IsPlaying() const { return state_ == DirectorState::Playing; }

    /// Binds `stream` to `target` (replacing an earlier binding of that stream).
    void SetBinding(const std::string& stream, GameObject* target);
    GameObject* Binding(const std::string& stream) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class CutsceneSystem;
    /// One tick of deltaTime seconds of game time.
    void Advance(float deltaTime);
    /// Tracks shown at time_; markers in (from, time_] run (from included when includeFrom).
    void Evaluate(float from, bool includeFrom, bool runMarkers);
    void EvaluateTrack(const TimelineTrack& track, size_t index, GameObject* bound);
    void RunMarkers(const TimelineTrack& track, float from, bool includeFrom);
    void MixCustomTrack(const TimelineTrack& track, size_t index, GameObject& bound);
    /// The bound object of a track, warning once per stream when a track needs one and has none.
    GameObject* Bound(const TimelineTrack& track);
    void Begin();
    /// Copies and starts the custom tracks' behaviours and makes their mixers; false when one refused.
    bool StartGraph();
    void StopGraph();

    struct CustomTrack {
        std::unique_ptr<CutsceneMixer> mixer;
        std::vector<std::unique_ptr<CutsceneClipBehaviour>> behaviours;
        std::vector<CutsceneClipInput> inputs;
        bool blending = false;
    };

    float time_ = 0;
    DirectorState state_ = DirectorState::Stopped;
    bool fresh_ = false;               ///< the first tick after Play includes the start time
    std::vector<int> playingClip_;     ///< per track: the animation clip last started, or -1
    std::set<std::string> warned_;     ///< streams already reported as unbound
    std::vector<CustomTrack> custom_;  ///< per track while the graph runs; empty ones for other kinds
    bool graphRunning_ = false;
    bool evaluating_ = false;  ///< a stop asked for while tracks are evaluated waits for the pass' end
    bool stopAfterEvaluation_ = false;
};

}  // namespace engine
