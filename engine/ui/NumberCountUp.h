// Counts the number in its text field up from 0 whenever the text is given a new number (a reward of
// "$150" counts $0, $1, ... $150), over a second of real time, keeping what stands before and after it.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {

class Registry;

class NumberCountUp : public Behaviour {
  public:
    static void Register(Registry& registry);

    float seconds = 1;  ///< real time from 0 to the number

    void Update() override;

  private:
    std::string shown_;  ///< the text this component wrote last
    std::string before_, after_;
    long long target_ = 0;
    float elapsed_ = 0;
};

}  // namespace engine
