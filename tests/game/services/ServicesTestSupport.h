// Scaffolding of the services tests: a world on the repository's content with a local HTTP server as
// the analytics endpoint and the descriptor's host, a known device, and the hits the server received.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/TestSupport.h"
#include "tests/engine/net/LocalServer.h"

namespace test {

class ServicesTest : public ::testing::Test {
  protected:
    static constexpr const char* kDeviceId = "0123456789abcdef0123456789abcdef";

    /// Screen 1920 x 1080 at 400 dpi, the build's ids from the repository's settings, hits to `server`.
    explicit ServicesTest(uint64_t seed = 0);

    /// Loads a scene of these object entries (YAML list lines, two-space indent) under `name`.
    void Load(const std::string& objects, const std::string& name = "Services");
    /// Frames until `done` holds, waiting for the network between them.
    bool Until(const std::function<bool()>& done, double wallSeconds = 10) {
        return RunUntil(world.World(), done, wallSeconds);
    }
    void Run(double seconds) { world.World().RunSeconds(seconds); }
    /// The raw targets of the analytics hits the server received ("/collect?v=1...").
    std::vector<std::string> Hits() const;
    /// The screen names ("cd") of those hits, decoded as the endpoint would.
    std::vector<std::string> Screens() const;
    bool Logged(const std::string& text) const { return world.Log().Contains(text); }
    std::string DataFile(const std::string& name) const;
    std::vector<std::string> Opened() const;

    LocalServer server;
    TestWorld world;
};

/// PNG bytes of a picture of one colour.
std::string Png(int width, int height);
/// A PNG whose header claims a picture of that size, with no pixels behind it.
std::string PngHeaderOnly(uint32_t width, uint32_t height);

}  // namespace test
