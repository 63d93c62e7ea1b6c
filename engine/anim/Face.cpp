/*
 * Animates a face purely by scaling, driven from Update by two independent timers, one for
 * blinking and one for talking. Awake has to come first, because it captures the rest scales that
 * the later writes multiply or restore. A missing eye or mouth is skipped while the timers run on.
 */
#include "engine/anim/Face.h"

#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr float kClosedEye = 0.1f;  // of the eye's rest height, at the middle of a blink

}  // namespace

void Face::Awake() {
    for (int i = 0; i < 2; ++i)
        if (Transform* eye = (i == 0 ? leftEye : rightEye).Get()) eyeRest_[i] = eye->LocalScale();
    if (Transform* m = mouth.Get()) mouthRest_ = m->LocalScale();
    untilBlink_ = Random::Shared().Range(blinkInterval.x, blinkInterval.y);
}

void Face::Talk(float seconds) {
    talkLeft_ = seconds;
    talkTime_ = 0;
}

// The rest scale is restored here because MoveMouth returns at once when no talking time is left,
// and would leave the mouth as it last was.
void Face::StopTalking() {
    talkLeft_ = 0;
    if (Transform* m = mouth.Get()) m->SetLocalScale(mouthRest_);
}

void Face::Update() {
    const float dt = Time::DeltaTime();
    Blink(dt);
    MoveMouth(dt);
}

// Drops a blink or line under way and puts the scales back. untilBlink_ is kept, so a face
// disabled in the middle of a blink starts a new one on its next update.
void Face::OnDisable() {
    talkLeft_ = 0;
    blinkTime_ = -1;
    Rest();
}

void Face::Blink(float deltaTime) {
    if (blinkTime_ < 0) {
        untilBlink_ -= deltaTime;
        if (untilBlink_ > 0) return;
        blinkTime_ = 0;
    }
    // The frame that starts a blink also advances it by the whole frame time. A frame at least as
    // long as blinkSeconds therefore ends the blink at once, with the eyes left open.
    blinkTime_ += deltaTime;
    float open = 1;
    if (blinkTime_ >= blinkSeconds) {
        blinkTime_ = -1;
        untilBlink_ = Random::Shared().Range(blinkInterval.x, blinkInterval.y);
    } else {
        // Half a sine wave: with blinkSeconds 0.15, open is 1 at the start, 1 - 0.9 = 0.1 at 0.075
        // s, and back near 1 at the end. The division is by a positive number, since this branch
        // needs 0 <= blinkTime_ < blinkSeconds.
        open = 1 - (1 - kClosedEye) * std::sin(std::numbers::pi_v<float> * blinkTime_ / blinkSeconds);
    }
    for (int i = 0; i < 2; ++i)
        if (Transform* eye = (i == 0 ? leftEye : rightEye).Get())
            eye->SetLocalScale({eyeRest_[i].x, eyeRest_[i].y * open, eyeRest_[i].z});
}

// Opens from a narrow line to about twice its rest height and back, once per syllable, and closes when
// the line is over.
void Face::MoveMouth(float deltaTime) {
    if (talkLeft_ <= 0) return;
    Transform* m = mouth.Get();
    talkLeft_ -= deltaTime;
    talkTime_ += deltaTime;
    // Checked after the timers have advanced, so Talking() ends on time even without a mouth.
    if (!m) return;
    if (talkLeft_ <= 0) {
        m->SetLocalScale(mouthRest_);
        return;
    }
    const float open = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * syllablesPerSecond * talkTime_);
    // At 6 syllables per second open peaks every 1/6 s, first at 1/12 s. Height runs from 0.6 to
    // 2.4 of rest while width shrinks from 1 to 0.7.
    m->SetLocalScale({mouthRest_.x * (1 - 0.3f * open), mouthRest_.y * (0.6f + 1.8f * open), mouthRest_.z});
}

void Face::Rest() {
    for (int i = 0; i < 2; ++i)
        if (Transform* eye = (i == 0 ? leftEye : rightEye).Get()) eye->SetLocalScale(eyeRest_[i]);
    if (Transform* m = mouth.Get()) m->SetLocalScale(mouthRest_);
}

void Face::Register(Registry& r) {
    r.Component<Face>("Face")
        .Field("leftEye", &Face::leftEye)
        .Field("rightEye", &Face::rightEye)
        .Field("mouth", &Face::mouth)
        .Field("blinkInterval", &Face::blinkInterval)
        .Field("blinkSeconds", &Face::blinkSeconds)
        .Field("syllablesPerSecond", &Face::syllablesPerSecond)
        .Op("Talk", &Face::Talk)
        .Op("StopTalking", &Face::StopTalking);
}

}  // namespace engine
