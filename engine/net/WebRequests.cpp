/*
 * Runs HTTP GETs on one libcurl multi handle and completes them from a per-frame poll. Send
 * creates the shared state and Start queues a Transfer for it, with either an answer already known
 * or a curl handle attached. Poll then finishes the known answers, drives curl, finishes what it
 * reports done and drops those entries from active_. The done flag is set only in Finish, so a
 * request is still pending when Send returns.
 */
#include "engine/net/WebRequests.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/core/Time.h"
#include "engine/net/FixtureFile.h"
#include "engine/platform/Address.h"
#include "engine/platform/RunRecord.h"
#include "engine/platform/Settings.h"

namespace engine {

// One request in flight. Curl keeps raw pointers to it and to its error buffer, so it lives behind
// a unique_ptr and must not move or die before its easy handle is cleaned up.
struct WebRequests::Transfer {
    std::shared_ptr<WebRequest::State> state;
    CURL* easy = nullptr;
    size_t record = 0;  ///< index in the run record's requests
    size_t maxBytes = 0;
    bool overLimit = false;
    bool answered = false;  ///< a fixture or a refusal, finished at the next poll
    WebResult pending;      ///< that answer
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

// Loopback addresses never go through a proxy, so local test servers answer whatever the environment.
constexpr const char* kNoProxy = "localhost,127.0.0.1,::1";
constexpr const char* kProtocols = "http,https";
// What a time-out setting may say: a value beyond these (1e300, -5, NaN) would reach libcurl as 1 ms.
constexpr double kMinTimeoutSeconds = 0.1;
constexpr double kMaxTimeoutSeconds = 3600;

long Milliseconds(double seconds) {
    // Never 0, which libcurl would take as its default or as no time-out at all; 0.1 becomes 100.
    return std::max(1L, std::lround(seconds * 1000.0));
}

std::string TooLarge(size_t limit) {
    return fmt::format("the response is larger than the limit of {} bytes", limit);
}

}  // namespace

WebRequests::WebRequests(World& world) : world_(world) {
    // Global set-up belongs to the process, not the world, so later worlds skip it.
    static std::once_flag global;
    std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    options_.connectTimeoutSeconds = Settings::Number("net.connectTimeoutSeconds", options_.connectTimeoutSeconds,
                                                      kMinTimeoutSeconds, kMaxTimeoutSeconds);
    options_.timeoutSeconds =
        Settings::Number("net.timeoutSeconds", options_.timeoutSeconds, kMinTimeoutSeconds, kMaxTimeoutSeconds);
    // A negative setting is raised to 0 before the cast; -1 would otherwise become a huge limit.
    options_.maxBytes =
        static_cast<size_t>(std::max(0, Settings::Int("net.maxBytes", static_cast<int>(options_.maxBytes))));
    options_.maxRedirects = Settings::Int("net.maxRedirects", options_.maxRedirects);
    options_.fixtureDir = Settings::String("net.fixtures");
    multi_ = curl_multi_init();
    world.AddPhase(FrameWork::WebRequests, [this] { Poll(); });
}

WebRequests::~WebRequests() {
    // Easy handles leave the multi handle before either is cleaned up, the order libcurl asks for.
    for (auto& t : active_) {
        if (!t->easy) continue;
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
        curl_easy_cleanup(t->easy);
    }
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

WebRequests& WebRequests::Get() {
    return World::Current().Service<WebRequests>();
}

WebRequest WebRequests::Send(std::string url) {
    auto state = std::make_shared<WebRequest::State>();
    state->url = std::move(url);
    Get().Start(state);
    return WebRequest(state);
}

void WebRequests::Start(const std::shared_ptr<WebRequest::State>& state) {
    auto transfer = std::make_unique<Transfer>();
    Transfer& t = *transfer;
    t.state = state;
    t.maxBytes = options_.maxBytes;
    auto& requests = world_.Service<RunRecord>().requests;
    // An index stays right when later requests make the list grow; a pointer into it might not.
    t.record = requests.size();
    requests.push_back({Time::GameTime(), "GET", state->url, 0});
    // Queued before the early returns below, so that refusals and fixtures also reach Poll. The
    // reference t stays good because only the owning pointer moves.
    active_.push_back(std::move(transfer));

    if (!IsWebAddress(state->url)) {
        t.answered = true;
        t.pending.error = fmt::format("not an http or https address: \"{}\"", state->url);
        return;
    }
    if (!options_.fixtureDir.empty()) {
        StartFromFixture(t);
        return;
    }
    t.easy = curl_easy_init();
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, state->url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(options_.maxRedirects));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(options_.connectTimeoutSeconds));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(options_.timeoutSeconds));
    // Stops a response whose announced length is too large; the callback below catches those that
    // announce none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBytes));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, kNoProxy);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Fernwhist");
    curl_write_callback collect = [](char* data, size_t size, size_t count, void* user) -> size_t {
        auto& transfer = *static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // With a limit of 1000 and 900 bytes held, a chunk of 100 still fits and one of 101 ends
        // the transfer.
        if (transfer.state->result.body.size() + bytes > transfer.maxBytes) {
            transfer.overLimit = true;
            return 0;  // ends the transfer with a write error
        }
        transfer.state->result.body.append(data, bytes);
        return bytes;
    };
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
}

void WebRequests::StartFromFixture(Transfer& t) {
    t.answered = true;
    const std::string file = FixtureFile(options_.fixtureDir, t.state->url);
    std::error_code ec;
    // With an error code passed, a failed lookup counts as no file instead of throwing.
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
        t.pending.status = 404;
        t.pending.error = fmt::format("HTTP 404: no fixture file for {}", t.state->url);
        return;
    }
    // Measured before reading, so an oversized file is not loaded; a failed size query returns the
    // largest value and is refused too.
    if (std::filesystem::file_size(file, ec) > options_.maxBytes) {
        t.pending.status = 200;
        t.pending.error = TooLarge(options_.maxBytes);
        return;
    }
    std::ifstream in(file, std::ios::binary);
    t.pending.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    t.pending.status = 200;
}

void WebRequests::Finish(Transfer& t, WebResult result) {
    // Keeps the rule that a failed request has no body, even if part of one arrived.
    if (!result.error.empty()) result.body.clear();
    world_.Service<RunRecord>().requests[t.record].status = result.status;
    t.state->result = std::move(result);
    t.state->done = true;
    if (t.easy) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
}

// Answers known before this poll (fixtures, refusals) finish in the order they were sent, then the
// network transfers curl reports done.
void WebRequests::Poll() {
    if (active_.empty()) return;
    std::vector<Transfer*> finished;
    for (auto& t : active_) {
        if (!t->answered) continue;
        Finish(*t, std::move(t->pending));
        finished.push_back(t.get());
    }
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        // Read now, because Finish removes the easy handle and that invalidates the message.
        const CURLcode code = msg->data.result;
        WebResult result;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &result.status);
        result.body = std::move(t->state->result.body);
        // The callback's refusal comes back from curl as a plain write error, so the flag is
        // tested first to give the real reason.
        if (t->overLimit || code == CURLE_FILESIZE_EXCEEDED)
            result.error = TooLarge(t->maxBytes);
        else if (code != CURLE_OK)
            result.error = t->errorText[0] ? t->errorText : curl_easy_strerror(code);
        else if (result.status >= 400)
            result.error = fmt::format("HTTP {}", result.status);
        Finish(*t, std::move(result));
        finished.push_back(t);
    }
    // Erased only here, since the first loop walks active_ and the curl messages still lead to its
    // entries.
    std::erase_if(active_, [&](const std::unique_ptr<Transfer>& t) {
        return std::find(finished.begin(), finished.end(), t.get()) != finished.end();
    });
}

void WebRequests::WaitForActivity(int milliseconds) {
    // curl_multi_poll waits out its time even with no handles, so an idle module returns at once.
    // Data is moved only by the next Poll.
    if (active_.empty()) return;
    int ready = 0;
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, milliseconds, &ready);
}

}  // namespace engine
