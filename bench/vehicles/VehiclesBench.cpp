// The tools' and props' per-frame costs: a cut-scene's custom tracks (eight tracks of four clips each, two
// of every kind the game registers) mixed for one evaluated frame, and a hundred props, half held and
// dragged by their fingers and half gliding home, through whole frames (physics included).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraController.h"
#include "engine/camera/PostProcessVolume.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/timeline/CutsceneDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UIRect.h"
#include "game/player/CameraManager.h"
#include "game/vehicles/DragObject.h"
#include "game/vehicles/MaterialEmissionBehaviour.h"
#include "game/vehicles/PostProcessingBehaviour.h"
#include "game/vehicles/SubtitleBehaviour.h"
#include "game/vehicles/TransformTweenBehaviour.h"

namespace {

using engine::GameObject;

// Four clips of a second each, the later ones overlapping the earlier by a quarter.
template <class Behaviour>
engine::TimelineTrack Track(const std::string& stream, const char* kind) {
    engine::TimelineTrack track;
    track.stream = stream;
    track.kind = engine::TrackKind::Custom;
    track.custom = kind;
    for (int c = 0; c < 4; ++c) {
        engine::TimelineClip clip;
        // Clips start at 0, 0.75, 1.5 and 2.25 and each lasts 1, so clip 1 (0.75 to 1.75) shares
        // its first quarter with the end of clip 0, and the mixer has two clips to blend there.
        clip.start = c * 0.75f;
        clip.end = clip.start + 1;
        auto behaviour = std::make_shared<Behaviour>();
        // The if constexpr drops the branch for other behaviours, so a Behaviour needs neither
        // endLocation nor text to compile here. For the stream "Dolly0" the target becomes
        // "Dolly0End", which has to match the name given to the end object in CutsceneMixerFrame.
        if constexpr (std::is_same_v<Behaviour, TransformTweenBehaviour>) behaviour->endLocation = stream + "End";
        if constexpr (std::is_same_v<Behaviour, SubtitleBehaviour>) behaviour->text = "Line " + std::to_string(c);
        clip.behaviour = behaviour;
        track.clips.push_back(clip);
    }
    return track;
}

// Builds two sets of bound objects with four tracks each, hands the timeline to the director and
// then times SetTime alone: no world frame runs inside the loop.
void CutsceneMixerFrame(benchmark::State& state) {
    engine::World world(bench::ContentWorld());
    world.CreateScene("Bench", "", 0);
    auto timeline = std::make_unique<engine::TimelineAsset>();
    // The end of the last clip: 2.25 + 1.
    timeline->duration = 3.25f;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::UILayer>();
    GameObject* cut = GameObject::Create("Cut");
    auto* director = cut->AddComponent<engine::CutsceneDirector>();
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i);
        GameObject* dolly = GameObject::Create("Dolly" + n);
        GameObject* end = GameObject::Create("Dolly" + n + "End");
        end->transform()->SetPosition({10, 1, 3});
        GameObject* line = GameObject::Create("Line" + n);
        line->transform()->SetParent(canvas->transform(), false);
        line->AddComponent<engine::UIRect>();
        line->AddComponent<engine::TextField>();
        GameObject* look = GameObject::Create("Look" + n);
        look->AddComponent<engine::PostProcessVolume>();
        GameObject* cake = GameObject::Create("Cake" + n);
        cake->AddComponent<engine::MeshRenderer>()->shape = engine::PrimitiveShape::Cylinder;
        // Each object is bound under its own name, the same string its track carries as stream.
        // The end object has no track, but the tween clips refer to it by name.
        for (GameObject* bound : {dolly, end, line, look, cake}) director->SetBinding(bound->Name(), bound);
        timeline->tracks.push_back(Track<TransformTweenBehaviour>(dolly->Name(), "TransformTween"));
        timeline->tracks.push_back(Track<SubtitleBehaviour>(line->Name(), "Subtitle"));
        timeline->tracks.push_back(Track<PostProcessingBehaviour>(look->Name(), "PostProcessing"));
        timeline->tracks.push_back(Track<MaterialEmissionBehaviour>(cake->Name(), "MaterialEmission"));
    }
    std::string error;
    // Has to come before the timeline is moved into the asset database, since the local pointer is
    // empty from then on.
    if (!timeline->Loaded(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    director->timeline =
        static_cast<engine::TimelineAsset*>(world.Service<engine::AssetDatabase>().Add("timelines/bench", std::move(timeline)));
    director->Play();
    float t = 0;
    for (auto _ : state) {
        // Steps by a sixtieth of a second and wraps at 3.2, short of the 3.25 duration, so the
        // time set stays inside the last clip at the latest.
        t = std::fmod(t + 1.0f / 60, 3.2f);
        director->SetTime(t);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CutsceneMixerFrame);

// A driver that moves the held props' fingers every frame and throws the others away from home now and
// then, so that they glide back.
class PropPlay : public engine::Behaviour {
  public:
    // Filled only after the warm-up frames; until then Update just counts frames.
    std::vector<DragObject*> held, gliding;
    int frame = 0;
    void Update() override {
        ++frame;
        const engine::Vector2 centre{640, 360};
        for (size_t i = 0; i < held.size(); ++i) {
            // Each finger runs a circle of radius 100 about the centre at 0.05 radians a frame, a
            // turn in about 126 frames, and neighbours are one radian apart so that they don't
            // move in step.
            const float a = frame * 0.05f + i;
            engine::ColliderPointerEvent e;
            e.position = centre + engine::Vector2{std::cos(a), std::sin(a)} * 100;
            held[i]->OnColliderPointerDrag(e);
        }
        // The new position is worked out from m_Transform, not from where the prop is now, so
        // repeated throws don't add up: a prop is put 2 above that point every 30th frame.
        if (frame % 30 == 0)
            for (DragObject* p : gliding) p->transform()->SetPosition(p->m_Transform + engine::Vector3{0, 2, 0});
    }
};

void PropsDraggedAndGliding(benchmark::State& state) {
    engine::World world(bench::ContentWorld());
    world.CreateScene("Bench", "", 0);
    GameObject* main = GameObject::Create("Main");
    main->SetTag("MainCamera");
    main->transform()->SetPosition({0, 5, -15});
    main->AddComponent<engine::Camera>();
    auto* brain = main->AddComponent<engine::CameraController>();
    GameObject* rig = GameObject::Create("Rig");
    rig->AddComponent<Lume::CameraManager>()->CameraBrain = brain;
    auto* play = GameObject::Create("Play")->AddComponent<PropPlay>();
    std::vector<DragObject*> props;
    for (int i = 0; i < 100; ++i) {
        GameObject* prop = GameObject::Create("Prop " + std::to_string(i));
        // Ten columns a unit apart, x from -5 to 4 and z from 0 to 9: prop 37 stands at x = 2, z =
        // 3. With boxes 0.3 wide, neighbours start 0.7 apart.
        prop->transform()->SetPosition({static_cast<float>(i % 10) - 5, 0.5f, static_cast<float>(i / 10)});
        prop->AddComponent<engine::BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
        props.push_back(prop->AddComponent<DragObject>());
    }
    for (int i = 0; i < 3; ++i) world.Frame();  // started, and the camera found
    for (int i = 0; i < 100; ++i) {
        DragObject* p = props[static_cast<size_t>(i)];
        // Even props are pressed at the centre of the circle that PropPlay drags them around, and
        // no release is sent, so they stay in the held list throughout the timed frames.
        if (i % 2 == 0) {
            engine::ColliderPointerEvent e;
            e.position = {640, 360};
            p->OnColliderPointerDown(e);
            play->held.push_back(p);
        } else {
            play->gliding.push_back(p);
        }
    }
    for (auto _ : state) world.Frame();
    state.SetItemsProcessed(state.iterations() * 100);
    // kIsRate divides the prop frames by the elapsed seconds and kInvert turns the result over:
    // 1000 frames in 2 s are 100,000 prop frames, 50,000 a second, shown as 0.00002 s each.
    state.counters["seconds_per_prop_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 100,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PropsDraggedAndGliding);

}  // namespace
