// Whether the device can reach the network. Headless runs take the setting "platform.reachable" (true
// by default); an interactive window looks for a default network route of the machine, at most once a
// second of real time. The answer is logged whenever it changes (asked every frame, it is not logged at
// every call).
#pragma once

#include <string>

#include "engine/core/World.h"

namespace engine {

class Reachability : public WorldService {
  public:
    static Reachability& Get();
    static bool IsReachable();

    /// A default route in the kernel's IPv4 or IPv6 routing tables (as /proc/net lays them out).
    static bool HasDefaultRoute(const std::string& ipv4Table, const std::string& ipv6Table);

  private:
    bool known_ = false;
    bool reachable_ = false;
    double checkedAt_ = 0;  ///< real seconds
};

}  // namespace engine
