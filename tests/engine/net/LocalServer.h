// A local HTTP server on the loopback for tests: answers each path as the test tells it (a body, a
// redirect, or never), and records every request it received with its raw target, query included.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace test {

class LocalServer {
  public:
    /// Listens on 127.0.0.1 at a free port; unknown paths answer 404.
    LocalServer();
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    /// "http://127.0.0.1:<port>" followed by `path`.
    std::string Url(std::string_view path) const;
    void Reply(const std::string& path, std::string body, int status = 200,
               std::string contentType = "application/octet-stream");
    void Redirect(const std::string& path, std::string location);
    /// Holds the request open without answering until the server stops.
    void Hang(const std::string& path);

    struct Received {
        std::string path;
        std::string target;  ///< the request line's target as sent: path and query, undecoded
    };
    std::vector<Received> Requests() const;
    size_t Count(std::string_view path) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Steps frames until `done` holds, waiting for network activity between them; false after
/// `wallSeconds` of wall-clock time.
bool RunUntil(engine::World& world, const std::function<bool()>& done, double wallSeconds = 10);

}  // namespace test
