// One asynchronous HTTP GET: a handle that the sender keeps and a routine awaits. The transfer runs in
// the world's web request module, which polls it once per frame on the main thread; the result (status,
// body, error text) is filled in by that poll and never changes afterwards.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Routine.h"

namespace engine {

struct WebResult {
    long status = 0;    ///< HTTP status of the final response; 0 when none arrived
    std::string body;   ///< the response's bytes (text or binary), empty on error
    std::string error;  ///< empty on success; otherwise why the request failed
};

class WebRequest {
  public:
    struct State {
        std::string url;
        bool done = false;
        WebResult result;
    };

    WebRequest() = default;
    explicit WebRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}

    bool Valid() const { return state_ != nullptr; }
    bool Done() const { return !state_ || state_->done; }
    const std::string& Url() const;
    /// Meaningful once Done.
    const WebResult& Result() const;
    bool Succeeded() const { return Done() && Valid() && state_->result.error.empty(); }

    /// `co_await request.Finished();` resumes the routine in the first frame after the request is done.
    WaitUntil Finished() const;

  private:
    std::shared_ptr<State> state_;
};

}  // namespace engine
