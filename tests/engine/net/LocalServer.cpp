/*
 * Runs an HTTP server on its own thread while the test thread scripts the answers and reads back
 * what arrived. The test fills a table of routes keyed by path; a GET is logged and then looked up
 * there. Both threads share the routes, the log and the stop flag under one mutex. Destruction
 * releases hanging handlers first, then stops the server and joins its thread.
 */
#include "tests/engine/net/LocalServer.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/World.h"
#include "engine/net/WebRequests.h"

namespace test {

struct LocalServer::Impl {
    struct Route {
        int status = 200;
        std::string body;
        std::string contentType;
        std::string location;
        bool hang = false;
    };

    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::condition_variable stopping;
    bool stopped = false;
    std::map<std::string, Route> routes;
    std::vector<Received> received;

    void Handle(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(mutex);
        // Logged before the lookup, so unknown and hanging paths count as well.
        received.push_back({request.path, request.target});
        auto it = routes.find(request.path);
        if (it == routes.end()) {
            response.status = 404;
            return;
        }
        const Route route = it->second;
        if (route.hang) {
            // The wait gives up the mutex while it sleeps, so other requests and the test's own
            // calls go on; the destructor ends it.
            stopping.wait(lock, [this] { return stopped; });
            return;
        }
        response.status = route.status;
        if (!route.location.empty()) response.set_header("Location", route.location);
        response.set_content(route.body, route.contentType.c_str());
    }
};

LocalServer::LocalServer() : impl_(std::make_unique<Impl>()) {
    Impl& s = *impl_;
    s.server.Get(".*", [&s](const httplib::Request& rq, httplib::Response& rs) { s.Handle(rq, rs); });
    // One request per connection: a kept-alive connection would hold the server's stop for seconds.
    s.server.set_keep_alive_max_count(1);
    // The port is known before the thread starts, so Url works as soon as the constructor returns.
    s.port = s.server.bind_to_any_port("127.0.0.1");
    s.thread = std::thread([&s] { s.server.listen_after_bind(); });
    // A stop before the thread has begun listening would be lost, and its join would never return.
    while (!s.server.is_running()) std::this_thread::yield();
}

LocalServer::~LocalServer() {
    {
        // The flag changes under the mutex so that a handler between its check and its sleep
        // cannot miss the notification.
        std::lock_guard lock(impl_->mutex);
        impl_->stopped = true;
    }
    impl_->stopping.notify_all();
    // Handlers must be released before this, because the listening thread waits for its workers
    // before it ends and the join would hang.
    impl_->server.stop();
    impl_->thread.join();
}

std::string LocalServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + std::string(path);
}

void LocalServer::Reply(const std::string& path, std::string body, int status, std::string contentType) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes[path] = {status, std::move(body), std::move(contentType), {}, false};
}

void LocalServer::Redirect(const std::string& path, std::string location) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes[path] = {302, {}, "text/plain", std::move(location), false};
}

void LocalServer::Hang(const std::string& path) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes[path] = {200, {}, {}, {}, true};
}

std::vector<LocalServer::Received> LocalServer::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->received;
}

size_t LocalServer::Count(std::string_view path) const {
    std::lock_guard lock(impl_->mutex);
    size_t n = 0;
    // Paths are compared without the query: /a?x=1 counts for /a.
    for (const Received& r : impl_->received) n += r.path == path;
    return n;
}

// The condition is tested before the deadline, so one that already holds succeeds even with zero
// seconds. The deadline is looked at only between frames.
bool RunUntil(engine::World& world, const std::function<bool()>& done, double wallSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        world.Frame();
        if (auto* net = world.FindService<engine::WebRequests>()) net->WaitForActivity(5);
    }
    return true;
}

}  // namespace test
