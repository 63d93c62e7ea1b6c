// The native pop-ups: two seconds after it starts, a rate-us request once the player has been past the
// main menu ("POP" 1) and has not stopped it ("MGRU"); once per run, a message when the device is
// offline. Every answer is written to the log; rating or declining stops later rate-us requests. In the
// family build there is no rate-us request.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

class PopupView : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    /// Whether the offline message may still be shown in this run.
    static bool internet();

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowRNow();
    void OnRatePopUp();
    void OnMessagePopUp();
    void OnDialogPopUp();

  private:
    int handlers_[3] = {0, 0, 0};
};
