// What a run did that leaves the game: sounds played, web requests sent, addresses opened. Modules
// append here; run dumps and tests read it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {

struct SoundPlayed {
    double time = 0;
    std::string clip;
    std::string source;  ///< path of the playing object, empty for one-shots at a point
};

struct RequestSent {
    double time = 0;
    std::string method;
    std::string url;
    long status = 0;  ///< HTTP status once answered; 0 while in flight or when no response arrived
};

struct AddressOpened {
    double time = 0;
    std::string url;
};

class RunRecord : public WorldService {
public:
    static RunRecord& Get() { return World::Current().Service<RunRecord>(); }
    std::vector<SoundPlayed> sounds;
    std::vector<RequestSent> requests;
    std::vector<AddressOpened> opened;
};

}  // namespace engine
