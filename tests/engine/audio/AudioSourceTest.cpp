/*
 * Plays clips through an AudioSource and checks what the backend holds and what the run record
 * keeps. The null backend's list of voices shows what is sounding and how loud, without a sound
 * device. A call on the source starts or ends voices at once, while changes to volume, mute or
 * group are checked after a further frame. Sound runs on real time, so the tests move it on with
 * RunSeconds even when the time scale is 0. The record gets an entry when a sound starts, with or
 * without a source.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/RunRecord.h"
#include "tests/TestSupport.h"

namespace {

using engine::AudioSource;
using engine::AudioSystem;

// A half-second clip "beep" and a tenth-of-a-second clip "tick", a source on "Radio/Speaker".
class AudioSourceTest : public ::testing::Test {
  protected:
    // The clip files are written after the world is opened but before the scene, whose source
    // refers to the beep.
    AudioSourceTest() : world(content.Dir()) {
        content.Write("assets/sounds/beep.yaml", "type: AudioClip\ntones: [{seconds: 0.5}]\n");
        content.Write("assets/sounds/tick.yaml", "type: AudioClip\ntones: [{seconds: 0.1, wave: Noise}]\n");
        world.LoadSceneText(R"(scene: Test
objects:
  - name: Radio
    children:
      - name: Speaker
        components: [{type: AudioSource, clip: {asset: sounds/beep}, playOnAwake: false, volume: 0.8}]
)");
        source = engine::GameObject::Find("Radio/Speaker")->GetComponent<AudioSource>();
    }
    // The cast to a reference throws if the world runs on another backend, so a wrong setup fails
    // loudly.
    const engine::NullAudioBackend& Backend() {
        return dynamic_cast<const engine::NullAudioBackend&>(AudioSystem::Get().Backend());
    }
    // The expectation does not stop the test, so an empty list gives -1, which matches no volume,
    // instead of reading past its end.
    float OnlyVoiceVolume() {
        EXPECT_EQ(Backend().Voices().size(), 1u);
        return Backend().Voices().empty() ? -1 : Backend().Voices().begin()->second.volume;
    }
    // Must stay above the world: members are made in this order, and the world's initializer
    // already asks for the folder.
    test::TempContent content;
    test::TestWorld world;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, AClipStopsPlayingWhenItEnds) {
    source->Play();
    // The clip lasts 0.5 s: still playing at 0.4, and gone from the backend by 0.6 without a call
    // to Stop.
    world.World().RunSeconds(0.4);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->PlaybackTime(), 0.4f, 0.02f);
    world.World().RunSeconds(0.2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Backend().Voices().empty());
}

TEST_F(AudioSourceTest, PlaybackFollowsPitchLoopAndRealTime) {
    source->pitch = 2;
    source->Play();
    world.World().RunSeconds(0.3);
    EXPECT_FALSE(source->IsPlaying()) << "twice as fast ends after a quarter second";

    source->pitch = 1;
    source->loop = true;
    engine::Time::SetTimeScale(0);
    source->Play();
    world.World().RunSeconds(1.2);
    EXPECT_TRUE(source->IsPlaying()) << "a loop goes on, and sound runs while the game is paused";
    // 1.2 s into a loop of 0.5 s is two full rounds and 0.2 s.
    EXPECT_NEAR(source->PlaybackTime(), 0.2f, 0.02f);
    // Takes effect on the voice already running: from 0.2 s, another 0.4 s passes the clip's end,
    // and this time it does not start over.
    source->loop = false;
    world.World().RunSeconds(0.4);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PausingHoldsThePlaceAndStoppingEndsEverything) {
    source->Play();
    world.World().RunSeconds(0.2);
    source->Pause();
    // Compared exactly below: a paused source may not creep forward during the second that
    // follows.
    const float held = source->PlaybackTime();
    world.World().RunSeconds(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->PlaybackTime(), held);
    source->UnPause();
    world.World().RunSeconds(0.1);
    EXPECT_TRUE(source->IsPlaying());
    // The tick would sound for 0.1 s more, so the empty voice list after Stop shows that it ends
    // one-shots as well as the main clip.
    source->PlayOneShot(engine::AudioClip::Load("sounds/tick"));
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Backend().Voices().empty());
}

TEST_F(AudioSourceTest, EveryPlayIsRecordedWithItsClipSourceAndTime) {
    world.World().RunSeconds(0.5);
    source->PlayOneShot(engine::AudioClip::Load("sounds/tick"), 0.5f);
    EXPECT_FALSE(source->IsPlaying()) << "one-shots do not count as the source playing";
    // Plays at a position and belongs to no source, which is why its record has an empty source
    // name.
    AudioSource::PlayClipAtPoint(engine::AudioClip::Load("sounds/beep"), {1, 2, 3});
    const auto& sounds = engine::RunRecord::Get().sounds;
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].clip, "tick");
    EXPECT_EQ(sounds[0].source, "Radio/Speaker");
    EXPECT_NEAR(sounds[0].time, 0.5, 1e-6);
    EXPECT_EQ(sounds[1].clip, "beep");
    EXPECT_EQ(sounds[1].source, "");
    // 0.2 s is longer than the tick's 0.1 s and shorter than the beep's 0.5 s.
    world.World().RunSeconds(0.2);
    EXPECT_EQ(Backend().Voices().size(), 1u) << "the tick has ended, the beep goes on";
}

TEST_F(AudioSourceTest, VolumeIsMutedSourceVolumeTimesTheMasterVolume) {
    source->Play();
    EXPECT_FLOAT_EQ(OnlyVoiceVolume(), 0.8f);
    AudioSystem::SetMasterVolume(0.5f);
    // The running voice takes on the new volume during a frame: 0.8 * 0.5 = 0.4.
    world.Frames(1);
    EXPECT_FLOAT_EQ(OnlyVoiceVolume(), 0.4f);
    source->SetMute(true);
    world.Frames(1);
    EXPECT_EQ(OnlyVoiceVolume(), 0);
    EXPECT_TRUE(source->IsPlaying()) << "a muted source goes on playing";
    source->mute = false;
    // The value is limited when set, so MasterVolume reads back as 1 and the source's own 0.8
    // comes through unchanged.
    AudioSystem::SetMasterVolume(7);
    world.Frames(1);
    EXPECT_FLOAT_EQ(OnlyVoiceVolume(), 0.8f) << "the master volume is at most 1";
    EXPECT_EQ(AudioSystem::MasterVolume(), 1);
}

// Music and effects have volumes of their own: turning the music down leaves the effects as they were,
// and a voice without a source is in the group it was started in.
TEST_F(AudioSourceTest, EachMixerGroupHasItsOwnVolume) {
    source->group = engine::AudioGroup::Music;
    source->Play();
    // The group's volume is one more factor: 0.8 * 0.25 = 0.2.
    AudioSystem::SetGroupVolume(engine::AudioGroup::Music, 0.25f);
    world.Frames(1);
    EXPECT_FLOAT_EQ(OnlyVoiceVolume(), 0.2f);
    // Changing the group of a playing source moves its voice over; Effects still has full volume,
    // so 0.8 returns.
    source->group = engine::AudioGroup::Effects;
    world.Frames(1);
    EXPECT_FLOAT_EQ(OnlyVoiceVolume(), 0.8f);
    // Ends the source's voice, because OnlyVoiceVolume expects exactly one.
    source->Stop();
    AudioSystem::SetGroupVolume(engine::AudioGroup::Voice, 0.5f);
    // Started with volume 1 and no source, so what is left is the group's 0.5, already applied
    // without a frame in between.
    AudioSystem::Get().Start(*source->clip, nullptr, false, 1, {}, engine::AudioGroup::Voice);
    EXPECT_FLOAT_EQ(OnlyVoiceVolume(), 0.5f);
    AudioSystem::SetGroupVolume(engine::AudioGroup::Voice, -3);
    EXPECT_EQ(AudioSystem::GroupVolume(engine::AudioGroup::Voice), 0);
}

TEST_F(AudioSourceTest, EnablingPlaysWhenPlayOnAwakeIsSetAndDisablingStops) {
    source->playOnAwake = true;
    // The source is already enabled, so it has to be switched off first for the next call to count
    // as enabling.
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(engine::RunRecord::Get().sounds.size(), 1u);
    // Switches off Radio, the parent, so the stop has to reach the source through its inactive
    // ancestor.
    source->gameObject()->transform()->Parent()->gameObject()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Backend().Voices().empty());
}

// Repeating the call does not repeat the warning, but Play and PlayOneShot each have their own. A
// play that never started leaves no record.
TEST_F(AudioSourceTest, PlayingWithoutAClipWarnsOnce) {
    source->clip = nullptr;
    source->Play();
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_EQ(world.Log().Count("Radio/Speaker: AudioSource.Play without a clip"), 1u);
    EXPECT_EQ(world.Log().Count("Radio/Speaker: AudioSource.PlayOneShot without a clip"), 1u);
    EXPECT_TRUE(engine::RunRecord::Get().sounds.empty());
}

}  // namespace
