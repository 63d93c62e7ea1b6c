// The world's web request module: asynchronous HTTP GETs on libcurl's multi interface, polled once per
// frame (input phase, before routines resume) so no transfer ever blocks the loop and no other thread
// touches game state. Every request is bounded: only http and https (redirects too), a connect and a
// total time-out, a size limit on the response. Each one goes into the run record with its status.
//
// With the setting "net.fixtures" set to a folder, requests are answered from files in it instead of the
// network: "http://host:port/a/b.json?q" reads <folder>/host/a/b.json (the query is ignored, a path
// ending in "/" reads "index"), a missing file answers 404. Headless runs use this to be repeatable.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/net/WebRequest.h"

namespace engine {

struct WebOptions {
    double connectTimeoutSeconds = 10;  ///< wall-clock seconds
    double timeoutSeconds = 30;         ///< wall-clock seconds for the whole transfer
    size_t maxBytes = 4u << 20;         ///< a larger response fails
    int maxRedirects = 5;
    std::string fixtureDir;  ///< answer from this folder instead of the network
};

class WebRequests : public WorldService {
  public:
    /// Options from the settings "net.connectTimeoutSeconds", "net.timeoutSeconds", "net.maxBytes",
    /// "net.maxRedirects" and "net.fixtures"; a time-out outside 0.1 s to an hour is clamped to it.
    explicit WebRequests(World& world);
    ~WebRequests() override;
    static WebRequests& Get();

    /// Starts a GET in the current world. An address other than http or https fails at the next poll
    /// without touching the network.
    static WebRequest Send(std::string url);

    WebOptions& Options() { return options_; }
    size_t InFlight() const { return active_.size(); }
    /// Waits up to `milliseconds` of wall-clock time for network activity of the transfers in flight,
    /// then returns; for tools and tests that step frames while a request is on its way.
    void WaitForActivity(int milliseconds);

  private:
    struct Transfer;
    void Start(const std::shared_ptr<WebRequest::State>& state);
    void StartFromFixture(Transfer& transfer);
    void Poll();
    void Finish(Transfer& transfer, WebResult result);

    World& world_;
    WebOptions options_;
    void* multi_ = nullptr;  ///< CURLM*
    std::vector<std::unique_ptr<Transfer>> active_;
};

}  // namespace engine
