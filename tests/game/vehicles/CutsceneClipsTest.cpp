// The game's cut-scene clips on a director: transform tweens along their curves, the post-processing
// swap, subtitles with their cross-fade and the emission glow.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/PostProcessProfile.h"
#include "engine/camera/PostProcessVolume.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/timeline/CutsceneDirector.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextField.h"
#include "tests/TestSupport.h"

namespace {

using engine::CutsceneDirector;
using engine::GameObject;
using engine::Vector3;

// One director "Scene" playing timelines/t, with the streams bound to the objects of the same names.
constexpr const char* kObjects = R"(scene: Test
objects:
  - {name: Dolly, id: dolly, position: [0, 2, 0]}
  - {name: From, id: from, position: [0, 0, 0]}
  - {name: To, id: to, position: [10, 0, 0], rotation: [0, 90, 0]}
  - {name: Look, id: look, components: [{type: PostProcessVolume}]}
  - name: Cake
    id: cake
    components:
      - {type: MeshRenderer, shape: Cylinder, material: {asset: materials/sponge}, overlayMaterials: [{asset: materials/icing}]}
  - name: Canvas
    components: [{type: UILayer}]
    children:
      - name: Strip
        id: strip
        components: [{type: UIRect}, {type: Image, sprite: {asset: sprites/plain}}]
        children:
          - {name: Line, id: line, active: false, components: [{type: UIRect}, {type: TextField, text: "", fontSize: 20}]}
  - name: Scene
    components:
      - type: CutsceneDirector
        timeline: {asset: timelines/t}
        bindings:
          - {stream: Dolly, target: {ref: dolly}}
          - {stream: From, target: {ref: from}}
          - {stream: To, target: {ref: to}}
          - {stream: Look, target: {ref: look}}
          - {stream: Cake, target: {ref: cake}}
          - {stream: Subtitles, target: {ref: strip/Line}}
)";

// Each test writes its own timeline into a temporary content folder, plays it and then jumps to
// chosen times instead of waiting for frames.
struct CutsceneClipsTest : ::testing::Test {
    // Writes the assets, then makes the world on that folder, loads the scene and starts the
    // director, in this order because the scene refers to the assets by path. The tracks are YAML
    // list entries with a two-space indent, pasted under "tracks:".
    void Play(const std::string& tracks, float duration = 4) {
        content.Write("build.yaml", "scenes: []\n");
        content.Write("assets/materials/sponge.yaml", "type: Material\n");
        content.Write("assets/materials/icing.yaml",
                      "type: Material\ncolors: [{name: _EmissionColor, value: [0.1, 0, 0, 1]}]\n");
        content.Write("assets/post/warm.yaml", "type: PostProcessProfile\nexposure: 1\n");
        content.Write("assets/post/cool.yaml", "type: PostProcessProfile\nexposure: -1\n");
        content.Write("assets/sprites/plain.yaml", "type: Sprite\n");
        content.Write("assets/sprites/cloud.yaml", "type: Sprite\n");
        content.Write("assets/timelines/t.yaml",
                      "type: TimelineAsset\nduration: " + std::to_string(duration) + "\ntracks:\n" + tracks);
        world = std::make_unique<test::TestWorld>(content.Dir());
        world->LoadSceneText(kObjects);
        director = GameObject::Find("Scene")->GetComponent<CutsceneDirector>();
        director->Play();
    }
    void At(float seconds) { director->SetTime(seconds); }
    static Vector3 Where(const char* name) { return GameObject::Find(name)->transform()->Position(); }
    // The line starts inactive and is hidden again after the last subtitle, so the search includes
    // inactive objects. Null when there is none.
    static engine::TextField* Line() {
        for (GameObject* o : GameObject::AllObjects(true))
            if (o->Name() == "Line") return o->GetComponent<engine::TextField>();
        return nullptr;
    }

    // Declared before the world, so it is destroyed after it and outlives what the world loaded
    // from the folder.
    test::TempContent content;
    std::unique_ptr<test::TestWorld> world;
    CutsceneDirector* director = nullptr;
};

// Start and end are both 1, which gives a length of zero. The clip reports this and the director
// does not stay in play, although Play was called.
TEST_F(CutsceneClipsTest, AZeroLengthTweenRefusesTheStart) {
    Play(R"(  - stream: Dolly
    kind: Custom
    custom: TransformTween
    clips: [{start: 1, end: 1, behaviour: {type: TransformTweenBehaviour, endLocation: To}}]
)");
    EXPECT_TRUE(world->Log().Contains("A TransformTween cannot have a duration of zero."));
    EXPECT_FALSE(director->IsPlaying());
}

TEST_F(CutsceneClipsTest, ATweenFollowsItsCurveFromItsStartToItsEnd) {
    Play(R"(  - stream: Dolly
    kind: Custom
    custom: TransformTween
    clips:
      - {start: 0, end: 2, behaviour: {type: TransformTweenBehaviour, startLocation: From, endLocation: To}}
      - {start: 2, end: 4, behaviour: {type: TransformTweenBehaviour, endLocation: From, tweenType: Deceleration, tweenRotation: false}}
)");
    At(1);
    // Half of the way from x 0 to 10, and of the turn from 0 to 90 degrees. The height is that of
    // From at y 0, since Dolly itself stood at y 2.
    EXPECT_NEAR(Where("Dolly").x, 5, 1e-3) << "halfway, linear";
    EXPECT_NEAR(Where("Dolly").y, 0, 1e-3) << "from the start binding, not where it stood";
    EXPECT_NEAR(GameObject::Find("Dolly")->transform()->EulerAngles().y, 45, 0.1f);
    // Brings Dolly almost to x 10 before the second clip begins. That clip names no start
    // location, so it takes the place where it finds Dolly; a jump straight from 1 to 3 would have
    // it start from x 5.
    At(1.999f);
    At(2);  // the second clip starts from where the first left it
    // Halfway through the clip from 2 to 4. A linear tween back to x 0 would stand at about 5, so
    // less than that shows the curve.
    At(3);
    EXPECT_LT(Where("Dolly").x, 10 - 5) << "deceleration: more than half the way in the first half";
    EXPECT_GT(Where("Dolly").x, 0);
    At(3.999f);
    EXPECT_NEAR(Where("Dolly").x, 0, 0.01f);
    EXPECT_NEAR(GameObject::Find("Dolly")->transform()->EulerAngles().y, 90, 0.5f) << "rotation left alone";
}

TEST_F(CutsceneClipsTest, TheLastProfileWithWeightWinsAndNoneWhenNoneIsActive) {
    Play(R"(  - stream: Look
    kind: Custom
    custom: PostProcessing
    clips:
      - {start: 0, end: 3, behaviour: {type: PostProcessingBehaviour, profile: {asset: post/warm}}}
      - {start: 2, end: 3, behaviour: {type: PostProcessingBehaviour, profile: {asset: post/cool}}}
)");
    auto* volume = GameObject::Find("Look")->GetComponent<engine::PostProcessVolume>();
    At(1);
    EXPECT_EQ(volume->profile->AssetPath(), "post/warm");
    // Both clips are active with full weight here, and the later one in the track wins.
    At(2.5f);
    EXPECT_EQ(volume->profile->AssetPath(), "post/cool");
    // Past both clips but still within the four-second timeline.
    At(3.5f);
    EXPECT_EQ(volume->profile.Get(), nullptr);
}

TEST_F(CutsceneClipsTest, SubtitlesShowTheStrongestLineCrossFadeAndHideWithTheDefaultsBack) {
    Play(R"(  - stream: Subtitles
    kind: Custom
    custom: Subtitle
    clips:
      - {start: 0, end: 2, easeIn: 1, behaviour: {type: SubtitleBehaviour, text: "Happy birthday!", color: [1, 0.5, 0, 1], fontSize: 40, Background: {asset: sprites/cloud}}}
      - {start: 1.5, end: 3, behaviour: {type: SubtitleBehaviour, text: "Make a wish!", fontSize: 30}}
)");
    auto* strip = GameObject::Find("Canvas/Strip")->GetComponent<engine::Image>();
    At(0.5f);  // easing in: weight 0.5
    ASSERT_NE(Line(), nullptr);
    EXPECT_TRUE(Line()->gameObject()->ActiveSelf());
    EXPECT_EQ(Line()->text, "Happy birthday!");
    EXPECT_EQ(Line()->color, (engine::Color{0.5f, 0.25f, 0, 0.5f}))
        << "colour times weight, alpha the weight";
    // The weight the clips leave over goes to the line's own size of 20.
    EXPECT_EQ(Line()->fontSize, 30) << "40 x 0.5 + 20 x 0.5";
    EXPECT_EQ(strip->sprite->AssetPath(), "sprites/cloud");
    EXPECT_FLOAT_EQ(strip->color.a, 0.5f);
    // The clips overlap from 1.5 to 2, and that half second is the cross-fade. At 1.6 it is a
    // fifth through, so the weights are 0.8 and 0.2.
    At(1.6f);  // cross-fading, the first still stronger
    EXPECT_EQ(Line()->text, "Happy birthday!");
    // Now 0.2 against 0.8, so the second line takes over; the text switches whole while the size
    // blends.
    At(1.9f);
    EXPECT_EQ(Line()->text, "Make a wish!");
    EXPECT_EQ(Line()->fontSize, 32) << "40 x 0.2 + 30 x 0.8";
    // No clip is active: the line is hidden, and its text, its size and the strip's picture are
    // what they were before the track touched them.
    At(3.5f);
    EXPECT_FALSE(Line()->gameObject()->ActiveSelf());
    EXPECT_EQ(Line()->text, "");
    EXPECT_EQ(Line()->fontSize, 20);
    EXPECT_FALSE(strip->IsEnabled());
    EXPECT_EQ(strip->sprite->AssetPath(), "sprites/plain");
}

TEST_F(CutsceneClipsTest, TheGlowBlendsOnACopyOfTheMaterialAndTheOldGlowComesBackOnStop) {
    Play(R"(  - stream: Cake
    kind: Custom
    custom: MaterialEmission
    clips:
      - {start: 1, end: 3, behaviour: {type: MaterialEmissionBehaviour, materialIndex: 1, color: [1, 0.8, 0.2, 1]}}
)");
    auto* cake = GameObject::Find("Cake")->GetComponent<engine::MeshRenderer>();
    engine::Material* shared = engine::AssetDatabase::Get().Load<engine::Material>("materials/icing");
    At(0.5f);
    EXPECT_NE(cake->GetMaterial(1), shared) << "the renderer works on copies";
    EXPECT_EQ(cake->GetMaterial(1)->Emission(), (engine::Color{0.1f, 0, 0, 1}));
    // The middle of the clip from 1 to 3, with no easing, so the clip's colour has full weight.
    At(2);
    EXPECT_EQ(cake->GetMaterial(1)->Emission(), (engine::Color{1, 0.8f, 0.2f, 1}));
    // Index 0 is the sponge and index 1 the overlay icing.
    EXPECT_EQ(cake->GetMaterial(0)->Emission(), engine::Color::Black()) << "only the clip's material";
    // Another renderer with this material must not start to glow, so the asset keeps its value.
    EXPECT_EQ(shared->Emission(), (engine::Color{0.1f, 0, 0, 1}));
    // Stopped in the middle of the clip, which leaves the restoring to the stop itself.
    director->Stop();
    EXPECT_EQ(cake->GetMaterial(1)->Emission(), (engine::Color{0.1f, 0, 0, 1}));
}

}  // namespace
