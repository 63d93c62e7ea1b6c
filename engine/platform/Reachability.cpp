/*
 * Works out whether the machine has a network and remembers the answer between calls. IsReachable
 * takes it from a setting or from the kernel's route tables, which ReadAll loads and
 * HasDefaultRoute searches as plain text. The service's fields hold the last answer and the time
 * of the last table check, which limits file reads and lets a change be told from a repeat.
 */
#include "engine/platform/Reachability.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"

namespace engine {
namespace {

constexpr double kCheckSeconds = 1;
constexpr unsigned kRouteUp = 0x1;  // RTF_UP

// A file that cannot be opened gives an empty string, which HasDefaultRoute reads as a table
// without routes.
std::string ReadAll(const char* path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

Reachability& Reachability::Get() {
    return World::Current().Service<Reachability>();
}

// IPv4: "Iface Destination Gateway Flags ..." with hex fields, destination 00000000 for the default.
// IPv6: "dest destlen src srclen next metric refcnt use flags iface", the default is ::/0.
bool Reachability::HasDefaultRoute(const std::string& ipv4Table, const std::string& ipv6Table) {
    std::istringstream v4(ipv4Table);
    std::string line;
    std::getline(v4, line);  // header
    while (std::getline(v4, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags;
        if (!(fields >> iface >> destination >> gateway >> flags)) continue;
        // The flags are hex text: 0003 has the 0x1 bit and counts, 0002 does not.
        if (destination == "00000000" && (std::strtoul(flags.c_str(), nullptr, 16) & kRouteUp)) return true;
    }
    std::istringstream v6(ipv6Table);
    while (std::getline(v6, line)) {
        std::istringstream fields(line);
        std::string dest, length, src, srcLength, next, metric, refs, use, flags, iface;
        if (!(fields >> dest >> length >> src >> srcLength >> next >> metric >> refs >> use >> flags >>
              iface))
            continue;
        // The kernel can list ::/0 on the loopback device, which leads to no network, so lo does
        // not count.
        if (dest == std::string(32, '0') && length == "00" && iface != "lo" &&
            (std::strtoul(flags.c_str(), nullptr, 16) & kRouteUp))
            return true;
    }
    return false;
}

bool Reachability::IsReachable() {
    Reachability& r = Get();
    const double now = Time::RealTimeSinceStartup();
    // The last answer stands when neither branch below replaces it, that is, within a second of
    // the last table check.
    bool reachable = r.reachable_;
    if (!Application::IsInteractive()) {
        reachable = Settings::Bool("platform.reachable", true);
    } else if (!r.known_ || now - r.checkedAt_ >= kCheckSeconds) {
        reachable = HasDefaultRoute(ReadAll("/proc/net/route"), ReadAll("/proc/net/ipv6_route"));
        r.checkedAt_ = now;
    }
    if (!r.known_ || reachable != r.reachable_)
        Log::Infof("Reachability.IsReachable: {}", reachable ? "reachable" : "not reachable");
    r.known_ = true;
    r.reachable_ = reachable;
    return reachable;
}

}  // namespace engine
