/*
 * Answers a handle's queries from its shared state, or from constants when it has none.
 */
#include "engine/net/WebRequest.h"

namespace engine {
namespace {
const std::string kNoUrl;
const WebResult kNoResult{0, {}, "no request"};
}  // namespace

const std::string& WebRequest::Url() const {
    return state_ ? state_->url : kNoUrl;
}

const WebResult& WebRequest::Result() const {
    return state_ ? state_->result : kNoResult;
}

WaitUntil WebRequest::Finished() const {
    // The lambda holds its own reference, so the state outlives the handle while awaited.
    return WaitUntil([state = state_] { return !state || state->done; });
}

}  // namespace engine
