// A character's face on the humanoid rig: the eyes blink now and then, at random moments of the world's
// random source, and the mouth opens and closes while the character talks (a dialogue line tells it for
// how long). It scales the eye and mouth objects about their rest scale, which it takes when it wakes.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Registry;
class Transform;

class Face : public Behaviour {
  public:
    static void Register(Registry& registry);

    Ref<Transform> leftEye;
    Ref<Transform> rightEye;
    Ref<Transform> mouth;
    Vector2 blinkInterval{2, 5};  ///< seconds between blinks, drawn between x and y
    float blinkSeconds = 0.15f;   ///< eyes closing and opening again
    float syllablesPerSecond = 6;  ///< how often the mouth opens while talking

    /// Moves the mouth for `seconds` from now (replacing what was left of an earlier line).
    void Talk(float seconds);
    void StopTalking();
    bool Talking() const { return talkLeft_ > 0; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    void Blink(float deltaTime);
    void MoveMouth(float deltaTime);
    void Rest();

    Vector3 eyeRest_[2];
    Vector3 mouthRest_;
    float untilBlink_ = 0;
    float blinkTime_ = -1;  ///< seconds into the blink under way; negative between blinks
    float talkLeft_ = 0;
    float talkTime_ = 0;
};

}  // namespace engine
