// Footsteps: one step sound per stride walked on the ground; standing, a jump in place and a teleport
// make none.
#include "game/player/Footsteps.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/RunRecord.h"
#include "game/player/CharacterController.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace {

using engine::Vector3;

struct FootstepsTest : test::MotorTest {
    FootstepsTest() {
        // The clip file has to exist before AudioClip::Load looks it up below; the load path
        // leaves out the assets folder and the extension.
        content.Write("assets/sounds/step.yaml", "type: AudioClip\ntones: [{seconds: 0.05, wave: Noise}]\n");
        Load(test::MotorScene());
        auto* source = player->AddComponent<engine::AudioSource>();
        // Keeps the source from sounding by itself when it starts.
        source->playOnAwake = false;
        steps = player->AddComponent<Lume::Footsteps>();
        steps->StepClip = engine::AudioClip::Load("sounds/step");
        Hold({}, 30);  // settled
    }
    // The run record may hold other sounds, so entries are matched by clip name. The count is
    // cumulative, hence the before and after comparison in the test.
    int Heard() const {
        int count = 0;
        for (const engine::SoundPlayed& s : engine::RunRecord::Get().sounds)
            count += s.clip == steps->StepClip->Name();
        return count;
    }
    Lume::Footsteps* steps = nullptr;
};

TEST_F(FootstepsTest, OneStepPerStrideOnTheGroundOnly) {
    EXPECT_EQ(Heard(), 0) << "standing";
    const Vector3 start = player->transform()->Position();
    Hold({0, 0, 1}, 120);
    Vector3 walked = player->transform()->Position() - start;
    walked.y = 0;
    // Whole strides in the horizontal distance: 7 m at a stride of 2 m would give 3, with one step
    // of slack either way.
    const int expected = static_cast<int>(walked.Magnitude() / steps->StrideLength);
    EXPECT_GE(Heard(), expected - 1);
    EXPECT_LE(Heard(), expected + 1);
    // Keeps the range above from passing on silence when the walk was short.
    EXPECT_GT(Heard(), 2);
    // Lets the walk run out before the count is taken.
    Hold({}, 40);
    const int before = Heard();
    Hold({}, 1, true);  // a jump in place
    Hold({}, 60);
    player->transform()->SetPosition(player->transform()->Position() + Vector3{5, 0, 0});
    Hold({}, 5);
    EXPECT_EQ(Heard(), before);
}

}  // namespace
