/*
 * Plays a timeline on the objects bound to its streams. Play leads to Begin, which has StartGraph
 * copy and start the clip behaviours and then shows the first moment; after that, each Advance
 * moves time_ and Evaluate applies every track at the new time. Stop, OnDisable and reaching the
 * end all finish in StopGraph. Tracks and markers can call back into the director during Evaluate,
 * so evaluating_ and stopAfterEvaluation_ put off the teardown until the tracks have been walked.
 */
#include "engine/timeline/CutsceneDirector.h"

#include <algorithm>

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/timeline/CutsceneClipBehaviour.h"
#include "engine/timeline/CutsceneSystem.h"
#include "engine/timeline/CutsceneTrackKinds.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine {

void CutsceneDirector::Register(Registry& r) {
    r.Enum<DirectorState>("DirectorState")
        .Value("Stopped", DirectorState::Stopped)
        .Value("Playing", DirectorState::Playing)
        .Value("Paused", DirectorState::Paused);
    r.Record<CutsceneBinding>("CutsceneBinding")
        .Field("stream", &CutsceneBinding::stream)
        .Field("target", &CutsceneBinding::target);
    r.Record<CutsceneMarkerEvents>("CutsceneMarkerEvents")
        .Field("marker", &CutsceneMarkerEvents::marker)
        .Field("events", &CutsceneMarkerEvents::events);
    r.Component<CutsceneDirector>("CutsceneDirector")
        .Field("timeline", &CutsceneDirector::timeline)
        .Field("playOnAwake", &CutsceneDirector::playOnAwake)
        .Field("initialTime", &CutsceneDirector::initialTime)
        .Field("bindings", &CutsceneDirector::bindings)
        .Field("markerEvents", &CutsceneDirector::markerEvents)
        .Field("time", &CutsceneDirector::time_, kRuntime)
        .Field("state", &CutsceneDirector::state_, kRuntime)
        .Op("Play", &CutsceneDirector::Play)
        .Op("Stop", &CutsceneDirector::Stop)
        .Op("Pause", &CutsceneDirector::Pause)
        .Op("SetTime", &CutsceneDirector::SetTime);
}

CutsceneDirector::CutsceneDirector() = default;
CutsceneDirector::~CutsceneDirector() = default;

void CutsceneDirector::OnEnable() {
    CutsceneSystem::Get().Add(this);
    // Runs on each enabling, not just the first; OnDisable left the state Stopped, so playback
    // starts over from initialTime.
    if (playOnAwake) Play();
}

// A director whose object is deactivated (by its own activation track at the end, or by anyone) stops.
void CutsceneDirector::OnDisable() {
    // The world or the system may already be gone when this runs, so both are looked up without
    // being required.
    if (World* world = World::CurrentOrNull())
        if (auto* system = world->FindService<CutsceneSystem>()) system->Remove(this);
    state_ = DirectorState::Stopped;
    StopGraph();
}

float CutsceneDirector::Duration() const {
    return timeline ? timeline->duration : 0;
}

void CutsceneDirector::Play() {
    if (!timeline) {
        Log::Warningf("CutsceneDirector \"{}\": no timeline to play", gameObject()->Path());
        return;
    }
    // Resuming keeps the time, the behaviour copies and the clips under way. Play while already
    // playing falls through to Begin and restarts.
    if (state_ == DirectorState::Paused) {
        state_ = DirectorState::Playing;
        return;
    }
    Begin();
}

void CutsceneDirector::Begin() {
    StopGraph();
    // The state stays Stopped until the graph has started, so a refused start leaves the director
    // stopped, and SetTime called from OnGraphStart does not evaluate a half-built graph.
    state_ = DirectorState::Stopped;
    if (!StartGraph()) return;
    time_ = std::clamp(initialTime, 0.0f, Duration());
    // -1 means no clip has been started, so an animation clip already under way at initialTime is
    // started by the first evaluation.
    playingClip_.assign(timeline->tracks.size(), -1);
    state_ = DirectorState::Playing;
    // From and to are the same moment here, so only markers exactly at the start time run: with
    // initialTime 2, a marker at 2 runs and one at 1 does not.
    Evaluate(time_, true, true);
}

bool CutsceneDirector::StartGraph() {
    const Ref<TimelineAsset> asset = timeline;
    // One entry per track, at the same index; entries of built-in kinds stay without a mixer and
    // are passed over later.
    std::vector<CustomTrack> graph(asset->tracks.size());
    for (size_t i = 0; i < asset->tracks.size(); ++i) {
        const TimelineTrack& track = asset->tracks[i];
        const CutsceneTrackKind* kind = track.CustomKind();
        if (!kind) continue;
        CustomTrack& t = graph[i];
        t.mixer = kind->createMixer();
        t.blending = kind->blending;
        for (const TimelineClip& clip : track.clips) {
            // A clip without a behaviour still takes a slot, so behaviours and inputs keep the
            // same indexes as the track's clips. MixCustomTrack fills in weight and time before
            // each frame.
            t.behaviours.push_back(clip.behaviour ? clip.behaviour->Clone() : nullptr);
            t.inputs.push_back({t.behaviours.back().get(), 0, 0, clip.end - clip.start});
        }
    }
    // The copies start in track and clip order; the first refusal ends the start.
    for (size_t i = 0; i < graph.size(); ++i)
        for (size_t c = 0; c < graph[i].behaviours.size(); ++c)
            if (CutsceneClipBehaviour* b = graph[i].behaviours[c].get();
                b && !b->OnGraphStart(*this, graph[i].inputs[c].duration))
                return false;
    custom_ = std::move(graph);
    graphRunning_ = true;
    return true;
}

void CutsceneDirector::StopGraph() {
    // Makes repeated stops harmless: OnGraphStop is called once for each started graph.
    if (!graphRunning_) return;
    if (evaluating_) {
        stopAfterEvaluation_ = true;
        return;
    }
    graphRunning_ = false;
    // The graph is taken out of the member, with the flag already cleared, before any callback
    // runs, so a Stop made from OnGraphStop returns at once.
    std::vector<CustomTrack> graph = std::move(custom_);
    custom_.clear();
    const Ref<TimelineAsset> asset = timeline;
    for (size_t i = 0; i < graph.size(); ++i) {
        if (!graph[i].mixer) continue;
        // The timeline may have been cleared or replaced by a shorter one since the start; the
        // mixer then gets a null object.
        GameObject* bound = asset && i < asset->tracks.size() ? Binding(asset->tracks[i].stream) : nullptr;
        graph[i].mixer->OnGraphStop(bound);
        for (const auto& behaviour : graph[i].behaviours)
            if (behaviour) behaviour->OnGraphStop();
    }
}

void CutsceneDirector::Stop() {
    state_ = DirectorState::Stopped;
    StopGraph();
}

void CutsceneDirector::Pause() {
    if (state_ == DirectorState::Playing) state_ = DirectorState::Paused;
}

void CutsceneDirector::SetTime(float seconds) {
    time_ = std::clamp(seconds, 0.0f, Duration());
    // While paused, the new moment is shown without running the markers jumped over. While
    // stopped, the time is just stored, and the next Begin sets it again from initialTime.
    if (timeline && state_ != DirectorState::Stopped) Evaluate(time_, true, false);
}

void CutsceneDirector::SetBinding(const std::string& stream, GameObject* target) {
    for (CutsceneBinding& binding : bindings)
        if (binding.stream == stream) {
            binding.target = target;
            return;
        }
    bindings.push_back({stream, target});
}

GameObject* CutsceneDirector::Binding(const std::string& stream) const {
    for (const CutsceneBinding& binding : bindings)
        if (binding.stream == stream) return binding.target.Get();
    return nullptr;
}

// The end is shown and its markers run before the director stops, so a clip ending with the cut-scene
// deactivates its object on the last tick.
void CutsceneDirector::Advance(float deltaTime) {
    const float from = time_;
    // Clamped to the end: at 9.9 of 10 seconds, a step of 0.2 gives 10, and markers after 9.9 up
    // to and including 10 run.
    time_ = std::min(time_ + deltaTime, Duration());
    const bool ended = time_ >= Duration();
    Evaluate(from, false, true);
    if (ended) Stop();
}

void CutsceneDirector::Evaluate(float from, bool includeFrom, bool runMarkers) {
    // Held, as a track may deactivate this object and a marker's list may change anything.
    const Ref<TimelineAsset> asset = timeline;
    if (!asset) return;
    // The timeline may have changed since Begin; added tracks start with no clip playing.
    playingClip_.resize(asset->tracks.size(), -1);
    evaluating_ = true;
    for (size_t i = 0; i < asset->tracks.size(); ++i) {
        const TimelineTrack& track = asset->tracks[i];
        // Marker tracks skip the binding lookup, so they need no bound object and cause no warning
        // about one.
        if (track.kind == TrackKind::Marker) {
            if (runMarkers) RunMarkers(track, from, includeFrom);
        } else if (GameObject* bound = Bound(track)) {
            EvaluateTrack(track, i, bound);
        }
    }
    evaluating_ = false;
    if (stopAfterEvaluation_) {
        stopAfterEvaluation_ = false;
        StopGraph();
    }
}

void CutsceneDirector::MixCustomTrack(const TimelineTrack& track, size_t index, GameObject& bound) {
    // Once a stop has been asked for, the remaining mixers of this pass are not run.
    if (index >= custom_.size() || !custom_[index].mixer || stopAfterEvaluation_) return;
    CustomTrack& t = custom_[index];
    for (size_t c = 0; c < t.inputs.size() && c < track.clips.size(); ++c) {
        t.inputs[c].weight = track.ClipWeight(c, time_, t.blending);
        // Counted from the clip's start, for inactive clips too: a clip starting at 4 gets 1 at
        // time 5 and -1 at time 3.
        t.inputs[c].time = time_ - track.clips[c].start;
    }
    t.mixer->ProcessFrame(bound, t.inputs);
}

void CutsceneDirector::EvaluateTrack(const TimelineTrack& track, size_t index, GameObject* bound) {
    const int clip = track.ClipAt(time_);
    switch (track.kind) {
        case TrackKind::Activation:
            if (bound->ActiveSelf() != (clip >= 0)) bound->SetActive(clip >= 0);
            break;
        case TrackKind::Animation:
            // Starts the state only when the clip changes; otherwise every tick would restart it.
            // A gap is recorded as -1, so entering the same clip again plays it again.
            if (clip == playingClip_[index]) break;
            playingClip_[index] = clip;
            if (clip < 0) break;
            if (auto* animator = bound->GetComponent<AnimationController>()) {
                const TimelineClip& c = track.clips[clip];
                if (c.blend > 0)
                    animator->CrossFadeInFixedTime(c.state, c.blend);
                else
                    animator->Play(c.state);
            } else if (warned_.insert(track.stream).second) {
                Log::Warningf(
                    "CutsceneDirector \"{}\": stream \"{}\" is bound to \"{}\", which has no "
                    "AnimationController; its track is skipped",
                    gameObject()->Path(), track.stream, bound->Path());
            }
            break;
        case TrackKind::Transform: {
            Vector3 position, rotation;
            // Without a pose for this time the object stays where it is.
            if (track.PoseAt(time_, position, rotation))
                bound->transform()->SetPositionAndRotation(position, Quaternion::Euler(rotation));
            break;
        }
        case TrackKind::Custom:
            MixCustomTrack(track, index, *bound);
            break;
        case TrackKind::Marker:
            break;
    }
}

void CutsceneDirector::RunMarkers(const TimelineTrack& track, float from, bool includeFrom) {
    for (const TimelineMarker& marker : track.markers) {
        // The range leaves out its start and includes its end, so ticks from 1.0 to 1.5 and from
        // 1.5 to 2.0 run a marker at 1.5 once, in the first tick.
        const bool passed =
            (marker.time > from || (includeFrom && marker.time == from)) && marker.time <= time_;
        if (!passed) continue;
        // Several entries may name the same marker; they run in list order.
        for (const CutsceneMarkerEvents& wired : markerEvents)
            if (wired.marker == marker.name) wired.events.Invoke();
    }
}

GameObject* CutsceneDirector::Bound(const TimelineTrack& track) {
    GameObject* bound = Binding(track.stream);
    // The insert succeeds the first time only, so each stream is warned about once and not on
    // every tick. The set is shared with the missing-animator warning.
    if (!bound && warned_.insert(track.stream).second)
        Log::Warningf(
            "CutsceneDirector \"{}\": timeline \"{}\" has no binding for stream \"{}\"; its track is "
            "skipped",
            gameObject()->Path(), timeline ? timeline->AssetPath() : std::string(), track.stream);
    return bound;
}

}  // namespace engine
