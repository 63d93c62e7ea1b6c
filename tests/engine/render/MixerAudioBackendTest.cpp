// Voices reach SDL_mixer's channels (on the dummy sound driver, so no sound card is needed), and a voice
// that has ended never touches the channel another voice plays on now.
#include "engine/render/MixerAudioBackend.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioClip.h"

namespace {

class MixerBackend : public ::testing::Test {
  protected:
    MixerBackend() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        backend = engine::MixerAudioBackend::Open(error);
        clip = engine::AudioClip::FromSamples(std::vector<int16_t>(22050, 1000), 1, 22050);
    }
    engine::VoiceStart Looping() const { return {clip.get(), 1, 1, true}; }

    std::string error;
    std::unique_ptr<engine::MixerAudioBackend> backend;
    std::unique_ptr<engine::AudioClip> clip;
};

TEST_F(MixerBackend, VoicesPlayPauseAndStop) {
    ASSERT_TRUE(backend) << error;
    backend->Start(1, Looping());
    backend->Start(2, Looping());
    EXPECT_EQ(Mix_Playing(-1), 2);
    backend->SetPaused(1, true);
    EXPECT_EQ(Mix_Paused(-1), 1);
    backend->SetPaused(1, false);
    backend->Stop(1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    backend->Stop(2);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerBackend, AnEndedVoiceLeavesItsChannelsNextVoiceAlone) {
    ASSERT_TRUE(backend) << error;
    backend->Start(1, Looping());
    Mix_HaltChannel(-1);  // the clip came to its end
    backend->Start(2, Looping());
    backend->Stop(1);
    backend->SetVolume(1, 0);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME)
        << "voice 2, on the first channel as voice 1 was, keeps its volume";
}

TEST_F(MixerBackend, AClipWithoutSamplesPlaysNothing) {
    ASSERT_TRUE(backend) << error;
    auto empty = engine::AudioClip::FromSamples({}, 1, 22050);
    backend->Start(1, {empty.get()});
    backend->Start(2, {nullptr});
    EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
