// Clip sampling and blending: N characters with a humanoid bone tree of 20 bones, each playing a
// locomotion state that blends three keyframed clips (idle, walk, run) and cross-fading in and out of a
// wave every second, so that most frames sample two or three clips per character and many sample four.
// Against the same characters whose states have no clips (state machine and root motion only), the
// difference is the cost of posing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationControllerAsset.h"
#include "engine/anim/HumanBone.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/AssetDatabase.h"
#include "game/RegisterGameTypes.h"

namespace {

namespace fs = std::filesystem;

// Parent of each bone, by index into kBones (-1: the model).
struct Bone {
    // Serves twice: Clip writes it as the track's bone and Crowd gives it to the created object,
    // so the two spellings cannot drift apart.
    const char* name;
    int parent;
};
// A parent must stand before its children, because Crowd looks up bones[bone.parent] while it is
// still filling that vector. LeftFoot, at index 16, names 15, which is already there; a higher
// index would read past the end.
const Bone kBones[] = {
    {"Hips", -1},          {"Spine", 0},         {"Chest", 1},          {"Neck", 2},
    {"Head", 3},           {"Jaw", 4},           {"LeftShoulder", 2},   {"LeftUpperArm", 6},
    {"LeftLowerArm", 7},   {"LeftHand", 8},      {"RightShoulder", 2},  {"RightUpperArm", 10},
    {"RightLowerArm", 11}, {"RightHand", 12},    {"LeftUpperLeg", 0},   {"LeftLowerLeg", 14},
    {"LeftFoot", 15},      {"RightUpperLeg", 0}, {"RightLowerLeg", 17}, {"RightFoot", 18},
};

// Every bone swings about x by `swing` degrees over `keys` keys; the hips also bob.
std::string Clip(float length, float swing, int keys) {
    // `keys` must be above zero, since both the key time and the angle divide by it.
    std::string yaml = "type: AnimationClip\nlength: " + std::to_string(length) + "\ntracks:\n";
    for (const Bone& bone : kBones) {
        yaml += std::string("  - bone: ") + bone.name + "\n    rotation: [";
        // The loop includes k == keys, so a track has keys + 1 entries and its last angle comes
        // back to the first, which lets the clip loop without a jump. Clip(1, 30, 4) gives times
        // 0, 0.25, 0.5, 0.75, 1 and angles of about 0, 30, 0, -30, 0.
        for (int k = 0; k <= keys; ++k) {
            const float t = length * static_cast<float>(k) / static_cast<float>(keys);
            const float angle =
                swing * std::sin(6.2831853f * static_cast<float>(k) / static_cast<float>(keys));
            // The separator also follows the last key; a YAML flow sequence accepts a trailing
            // comma.
            yaml += "[" + std::to_string(t) + ", " + std::to_string(angle) + ", 0, 0], ";
        }
        yaml += "]\n";
        // Only the hips have no parent. Their height goes from 0.95 to 0.9 at half length and
        // back, and Characters relies on it staying well above 0.5.
        if (bone.parent < 0)
            yaml += "    position: [[0, 0, 0.95, 0], [" + std::to_string(length / 2) + ", 0, 0.9, 0], [" +
                    std::to_string(length) + ", 0, 0.95, 0]]\n";
    }
    return yaml;
}

// States, thresholds, velocities and transitions are the same for both values of `clips`, so the
// two benchmarks run the same state machine.
std::string Controller(bool clips) {
    // The piece starts with its own comma, so it can follow any earlier key inside the braces, and
    // an empty string leaves the mapping valid. For "walk" it is ", clip: {asset:
    // anim/bench/walk}".
    auto clip = [clips](const char* name) {
        return clips ? std::string(", clip: {asset: anim/bench/") + name + "}" : std::string();
    };
    return "type: AnimationControllerAsset\n"
           "parameters: [{name: Speed, type: Float}, {name: Action, type: Bool}]\n"
           "states:\n"
           "  - name: Move\n    loop: true\n    blendParameter: Speed\n    motions:\n"
           "      - {threshold: 0" +
           clip("idle") +
           "}\n"
           "      - {threshold: 1, velocity: [0, 0, 1.5]" +
           clip("walk") +
           "}\n"
           "      - {threshold: 2, velocity: [0, 0, 4]" +
           clip("run") +
           "}\n"
           "    transitions: [{to: Wave, duration: 0.3, conditions: [{parameter: Action}]}]\n"
           "  - {name: Wave, loop: true" +
           clip("wave") +
           ", transitions: [{to: Move, duration: 0.3, conditions: [{parameter: Action, mode: IfNot}]}]}\n";
}

// Walks and runs at a speed that sweeps the blend, and waves in alternate seconds.
class Pacer : public engine::Behaviour {
  public:
    void Update() override {
        const double t = engine::Time::GameTime() + phase;
        // The sine shifted by 1 covers 0 to 2, exactly the span of the thresholds in Move; 1.5
        // falls halfway between walk and run.
        animation->SetFloat("Speed", static_cast<float>(1 + std::sin(t)));
        animation->SetBool("Action", static_cast<int>(t) % 2 == 1);
    }
    // Update uses this unchecked, so it has to be set before the first frame.
    engine::AnimationController* animation = nullptr;
    // Seconds added to the game time, so that the characters are not all at the same blend or in
    // the same state.
    double phase = 0;
};

struct Crowd {
    // Must stay declared before `world`: members are initialised in declaration order, and the
    // initialiser of `world` reads `dir`.
    std::string dir;
    engine::World world;

    // Each variant has its own folder because both write a controller under the same asset name
    // with different text. The folders stay behind, and a later run overwrites the files.
    Crowd(int n, bool clips)
        : dir((fs::temp_directory_path() / (clips ? "fw-clip-bench" : "fw-clip-bench-unposed")).string()),
          world([this, clips] {
              // All of this runs before the world is constructed. Each temporary stream closes at
              // the end of its statement, so the files are complete before anything loads them.
              game::RegisterAllTypes();
              fs::create_directories(dir + "/assets/anim/bench");
              std::ofstream(dir + "/build.yaml") << "scenes: []\n";
              std::ofstream(dir + "/assets/anim/bench/idle.yaml") << Clip(2, 3, 2);
              std::ofstream(dir + "/assets/anim/bench/walk.yaml") << Clip(1, 30, 4);
              std::ofstream(dir + "/assets/anim/bench/run.yaml") << Clip(0.7f, 45, 4);
              std::ofstream(dir + "/assets/anim/bench/wave.yaml") << Clip(1.5f, 60, 6);
              std::ofstream(dir + "/assets/anim/bench/controller.yaml") << Controller(clips);
              engine::WorldOptions options;
              options.contentDir = dir;
              return options;
          }()) {
        world.CreateScene("Bench", "", 0);
        std::string error;
        // The cast also gives null for an asset of another type, so one test covers that and a
        // failed load.
        auto* asset = dynamic_cast<engine::AnimationControllerAsset*>(
            engine::AssetDatabase::Get().Load("anim/bench/controller", error));
        if (!asset) throw std::runtime_error(error);
        for (int i = 0; i < n; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Character");
            // Runs parallel to kBones: bones[i] is the transform made for kBones[i].
            std::vector<engine::Transform*> bones;
            for (const Bone& bone : kBones) {
                engine::GameObject* b = engine::GameObject::Create(bone.name);
                b->transform()->SetParent(bone.parent < 0 ? go->transform() : bones[bone.parent], false);
                bones.push_back(b->transform());
            }
            auto* animation = go->AddComponent<engine::AnimationController>();
            animation->controller = asset;
            animation->applyRootMotion = true;
            auto* pacer = go->AddComponent<Pacer>();
            pacer->animation = animation;
            pacer->phase = i * 0.37;
        }
        // Runs the first frame here, outside the timed loop.
        world.Frame();
    }
};

void Characters(benchmark::State& state, bool clips) {
    Crowd crowd(static_cast<int>(state.range(0)), clips);
    for (auto _ : state) crowd.world.Frame();
    // Looks at the first character after the run to prove that the clips reached the bones;
    // otherwise the benchmark could report a fast time for no posing. The unposed variant skips
    // the check, as nothing lifts its hips.
    const engine::Transform* hips =
        crowd.world.Scenes().front()->RootObjects().front()->transform()->Find("Hips");
    if (clips && hips->LocalPosition().y < 0.5f) state.SkipWithError("the clips did not pose the bones");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void PosedCharacters(benchmark::State& s) {
    Characters(s, true);
}
void UnposedCharacters(benchmark::State& s) {
    Characters(s, false);
}

}  // namespace

BENCHMARK(PosedCharacters)->Arg(100);
BENCHMARK(UnposedCharacters)->Arg(100);
