// The active post-processing volume's look is applied to the 3D view on its way to the window: a
// neutral look leaves every pixel as it was, and each setting moves the picture its own way.
#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/PostProcessProfile.h"
#include "engine/camera/PostProcessVolume.h"
#include "engine/core/GameObject.h"
#include "tests/TestSupport.h"
#include "tests/engine/render/OffscreenDisplay.h"

namespace {

// An unlit wall filling the view, in a colour away from grey and from both ends of the range, and a
// smaller box in front so that the frame has edges for the smoothing to work on.
struct PostProcessDraw : ::testing::Test {
    // Content files come first, then the world that reads them, then the display on that world.
    // The wall is unlit so that its colour reaches the frame exactly: 0.6, 0.4, 0.2 become 153,
    // 102, 51.
    PostProcessDraw() {
        content.Write("build.yaml", "scenes:\n  - Test\n");
        content.Write("assets/materials/wall.yaml", "type: Material\ncolor: [0.6, 0.4, 0.2]\nlit: false\n");
        content.Write("assets/materials/box.yaml", "type: Material\ncolor: [0.2, 0.5, 0.3]\n");
        world = std::make_unique<test::TestWorld>(content.Dir());
        display = std::make_unique<test::OffscreenDisplay>(world->World());
    }
    // Must run before Shown(), which works through `volume`. The pointer is looked up again after
    // each load because it belongs to the scene just loaded.
    void Load() {
        world->LoadSceneText(R"(scene: Test
objects:
  - {name: Camera, tag: MainCamera, position: [0, 0, -5], components: [{type: Camera}]}
  - {name: Wall, components: [{type: MeshRenderer, shape: Box, size: [40, 40, 1], material: {asset: materials/wall}}]}
  - name: Box
    position: [1.5, 0.5, -2]
    rotation: [20, 30, 10]
    components: [{type: MeshRenderer, shape: Box, size: [1, 1, 1], material: {asset: materials/box}}]
  - {name: Look, components: [{type: PostProcessVolume}]}
)");
        volume = engine::GameObject::Find("Look")->GetComponent<engine::PostProcessVolume>();
    }
    // Draws one frame with the given look, or with no profile when it is null. The volume is
    // handed a plain pointer, so the profile has to live until the frame is drawn.
    test::Frame Shown(engine::PostProcessProfile* look) {
        volume->SetProfile(look);
        world->Frames(1);
        EXPECT_TRUE((*display)->GlErrors().empty());
        return display->Last();
    }
    // Halfway down but only a quarter of the way across, at (80, 90) in a 320 x 180 frame: the
    // smaller box stands right of the centre, so this point shows bare wall.
    test::Rgb Middle(const test::Frame& frame) const { return frame.At(frame.width / 4, frame.height / 2); }

    test::TempContent content;
    std::unique_ptr<test::TestWorld> world;
    std::unique_ptr<test::OffscreenDisplay> display;
    engine::PostProcessVolume* volume = nullptr;
};

TEST_F(PostProcessDraw, ANeutralLookLeavesEveryPixelAsItWas) {
    ASSERT_TRUE(display->Ok()) << display->Error();
    for (const bool smoothing : {true, false}) {
        (*display)->Settings().antialiasing = smoothing;
        Load();
        const test::Frame plain = Shown(nullptr);
        engine::PostProcessProfile neutral;
        // Compares the whole buffer, so a difference of one in any channel of any pixel fails.
        EXPECT_EQ(Shown(&neutral).rgba, plain.rgba) << "smoothing " << smoothing;
        // A look that would plainly change the picture, so that equality can only come from the
        // weight of 0.
        engine::PostProcessProfile grey;
        grey.saturation = -1;
        volume->weight = 0;
        EXPECT_EQ(Shown(&grey).rgba, plain.rgba) << "a volume of weight 0, smoothing " << smoothing;
        volume->weight = 1;
    }
}

TEST_F(PostProcessDraw, EachSettingMovesThePictureItsWay) {
    ASSERT_TRUE(display->Ok()) << display->Error();
    // A look made by `set` from the neutral one.
    const auto with = [this](auto set) {
        engine::PostProcessProfile look;
        set(look);
        test::Frame frame = Shown(&look);
        // `look` dies when this lambda returns, so the volume must let go of it first.
        volume->SetProfile(nullptr);
        return frame;
    };
    for (const bool smoothing : {true, false}) {
        SCOPED_TRACE(smoothing ? "smoothed" : "not smoothed");
        (*display)->Settings().antialiasing = smoothing;
        Load();
        const test::Rgb was = Middle(Shown(nullptr));
        // Pins the starting colour, since the numbers expected below are worked out from it.
        ASSERT_EQ(was, (test::Rgb{153, 102, 51}));

        const test::Frame grey = with([](engine::PostProcessProfile& p) { p.saturation = -1; });
        // Samples every seventh column and fifth row, which covers wall, box and edges without
        // reading each pixel.
        for (int x = 0; x < grey.width; x += 7)
            for (int y = 0; y < grey.height; y += 5) {
                const test::Rgb p = grey.At(x, y);
                ASSERT_TRUE(p.r == p.g && p.g == p.b) << x << "," << y;
            }

        // Exposure counts in stops, so 1 doubles: 153 would be 306 and is clamped to 255, 102
        // becomes 204 and 51 becomes 102.
        const auto brighter = [](engine::PostProcessProfile& p) { p.exposure = 1; };
        const test::Rgb bright = Middle(with(brighter));
        EXPECT_EQ(bright.r, 255) << "clamped at white";
        EXPECT_NEAR(bright.g, 204, 1) << "twice as bright";
        EXPECT_NEAR(bright.b, 102, 1);
        volume->weight = 0.5f;
        // Half a stop multiplies by the square root of 2, so 102 becomes about 144. Mixing the
        // plain and the bright picture half and half would give 153, which the tolerance rules
        // out.
        EXPECT_NEAR(Middle(with(brighter)).g, 144, 2) << "half the weight, half the stop";
        // The weight stays on the volume between looks, so it is put back for the checks that
        // follow.
        volume->weight = 1;

        // Red at 153 and blue at 51 lie on either side of mid grey, so one look shows both
        // directions.
        const test::Rgb contrasted = Middle(with([](engine::PostProcessProfile& p) { p.contrast = 1; }));
        EXPECT_GT(contrasted.r, was.r) << "above mid grey goes up";
        EXPECT_LT(contrasted.b, was.b) << "below mid grey goes down";

        // The filter multiplies each channel: red by 0, green by 1, and blue by 0.5, which takes
        // 51 to 25.5.
        const test::Rgb filtered = Middle(with([](engine::PostProcessProfile& p) { p.colorFilter = {0, 1, 0.5f, 1}; }));
        EXPECT_EQ(filtered.r, 0);
        EXPECT_NEAR(filtered.g, was.g, 1);
        EXPECT_NEAR(filtered.b, 26, 1);

        const test::Frame vignetted = with([](engine::PostProcessProfile& p) { p.vignetteIntensity = 1; });
        // The sample lies a quarter of the way across, not at the true centre, so some darkening
        // is allowed: red must stay above 122.4. The corner must fall below 30, as 153 / 5 is
        // whole-number division.
        EXPECT_GT(Middle(vignetted).r, was.r * 0.8) << "the middle is hardly touched";
        EXPECT_LT(vignetted.At(1, 1).r, was.r / 5) << "the corners are dark";
    }
}

}  // namespace
