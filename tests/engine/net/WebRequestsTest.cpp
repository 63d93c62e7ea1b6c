/*
 * Drives the web request service against a local server and against a folder of fixture files,
 * checking what a request returns and what the run record keeps. Tests that need only the outcome
 * call Get, which starts a routine that awaits the request and steps frames until the routine has
 * stored the result. Tests about requests in flight hold the request itself and poll Done.
 * Timeout, size limit and fixture folder are set through Options before sending.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/net/FixtureFile.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/RunRecord.h"
#include "tests/engine/core/Probe.h"
#include "tests/engine/net/LocalServer.h"

namespace {

using engine::WebRequest;
using engine::WebRequests;
using engine::WebResult;

// Waits for the request inside a coroutine. The url is taken by value because the routine lives on
// after the call that starts it. The result is stored before the flag is set, so a caller that
// sees the flag can read it.
engine::Routine Fetch(std::string url, WebResult* out, bool* resumed) {
    WebRequest request = WebRequests::Send(std::move(url));
    co_await request.Finished();
    *out = request.Result();
    *resumed = true;
}

class WebRequestsTest : public test::ProbeTest {
  protected:
    /// Sends a GET from a routine and steps frames until the routine has its result.
    WebResult Get(const std::string& url) {
        WebResult result;
        bool resumed = false;
        MakeProbe("Sender")->StartRoutine(Fetch(url, &result, &resumed));
        // EXPECT, not ASSERT: a failing ASSERT returns without a value, which a function returning
        // WebResult cannot do.
        EXPECT_TRUE(test::RunUntil(world, [&] { return resumed; })) << url << " never finished";
        return result;
    }
    engine::WebOptions& Options() { return WebRequests::Get().Options(); }
    const std::vector<engine::RequestSent>& Record() { return world.Service<engine::RunRecord>().requests; }

    test::LocalServer server;
};

TEST_F(WebRequestsTest, TextAndBinaryBodiesArriveWholeAndTheRecordHasTheirStatus) {
    // The length is spelled out because the data has zero bytes; taken as a plain C string it
    // would end after 8 of its 15 bytes.
    const std::string bytes("\x89PNG\r\n\x1a\n\0\xff\x00 end", 15);
    server.Reply("/hello.txt", "hello, world", 200, "text/plain");
    server.Reply("/icon.png", bytes, 200, "image/png");

    const WebResult text = Get(server.Url("/hello.txt"));
    EXPECT_EQ(text.status, 200);
    EXPECT_EQ(text.body, "hello, world");
    EXPECT_EQ(text.error, "");
    const WebResult binary = Get(server.Url("/icon.png?size=64"));
    EXPECT_EQ(binary.body, bytes);
    EXPECT_EQ(server.Requests().back().target, "/icon.png?size=64");

    ASSERT_EQ(Record().size(), 2u);
    EXPECT_EQ(Record()[0].method, "GET");
    EXPECT_EQ(Record()[0].url, server.Url("/hello.txt"));
    EXPECT_EQ(Record()[1].status, 200);
}

TEST_F(WebRequestsTest, ARequestDoesNotBlockTheFrameItWasSentIn) {
    // A path that hangs keeps the request in flight for certain; a quick answer could arrive
    // within the three frames.
    server.Hang("/slow");
    const WebRequest request = WebRequests::Send(server.Url("/slow"));
    world.RunFrames(3);
    EXPECT_FALSE(request.Done());
    EXPECT_EQ(Record().front().status, 0) << "in flight";
}

struct FailureCase {
    const char* name;
    // A function rather than a string, because the cases are built before the server exists and
    // its port is known only inside the test.
    std::function<std::string(test::LocalServer&)> url;  ///< sets up the server, returns the address
    long status;
    const char* error;  ///< a part of the error text
};

class WebRequestFailureTest : public WebRequestsTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WebRequestFailureTest, FailsWithItsReasonAndNoBody) {
    // Short enough for the unanswered case to fail well inside the 10 seconds RunUntil allows.
    Options().timeoutSeconds = 0.3;
    Options().maxBytes = 1000;
    const FailureCase& c = GetParam();
    const WebResult result = Get(c.url(server));
    EXPECT_EQ(result.status, c.status);
    EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    EXPECT_EQ(result.body, "");
    EXPECT_EQ(Record().back().status, c.status);
}

// Status 0 stands for no answer at all, as with the timeout and the refused addresses. The lambda
// at the end names each run after its case, so case names must be unique and fit for a test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, WebRequestFailureTest,
    ::testing::Values(
        FailureCase{"ErrorStatus", [](test::LocalServer& s) { return s.Url("/missing"); }, 404, "HTTP 404"},
        FailureCase{"OverTheSizeLimit",
                    [](test::LocalServer& s) {
                        // One byte over maxBytes. The status stays 200 because the server did
                        // answer; only the body is refused.
                        s.Reply("/big", std::string(1001, 'x'));
                        return s.Url("/big");
                    },
                    200, "larger than the limit of 1000 bytes"},
        FailureCase{"NeverAnswers",
                    [](test::LocalServer& s) {
                        s.Hang("/never");
                        return s.Url("/never");
                    },
                    0, "timed out"},
        FailureCase{"RedirectToAFileAddress",
                    [](test::LocalServer& s) {
                        // The redirect is not followed, so the result keeps the status 302 of the
                        // redirect itself.
                        s.Redirect("/to-file", "file:///etc/passwd");
                        return s.Url("/to-file");
                    },
                    302, "file"},
        FailureCase{"RedirectToFtp",
                    [](test::LocalServer& s) {
                        s.Redirect("/to-ftp", "ftp://127.0.0.1/x");
                        return s.Url("/to-ftp");
                    },
                    302, "ftp"},
        FailureCase{"NotAWebAddress", [](test::LocalServer&) { return std::string("file:///etc/passwd"); }, 0,
                    "not an http or https address"},
        FailureCase{"EmptyAddress", [](test::LocalServer&) { return std::string(); }, 0,
                    "not an http or https address"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebRequestsTest, RedirectsBetweenWebAddressesAreFollowed) {
    server.Reply("/final", "arrived");
    server.Redirect("/moved", server.Url("/final"));
    const WebResult result = Get(server.Url("/moved"));
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "arrived");
}

TEST_F(WebRequestsTest, SeveralRequestsInFlightFinishIndependently) {
    server.Reply("/a", "A");
    server.Reply("/b", "B");
    server.Hang("/c");
    const WebRequest a = WebRequests::Send(server.Url("/a"));
    const WebRequest c = WebRequests::Send(server.Url("/c"));
    // Sent after the request that hangs: were requests served one at a time, b would wait behind c
    // and RunUntil would give up.
    const WebRequest b = WebRequests::Send(server.Url("/b"));
    ASSERT_TRUE(test::RunUntil(world, [&] { return a.Done() && b.Done(); }));
    EXPECT_EQ(a.Result().body, "A");
    EXPECT_EQ(b.Result().body, "B");
    EXPECT_FALSE(c.Done());
}

class FixtureFolderTest : public WebRequestsTest {
  protected:
    FixtureFolderTest() : dir(test::MakeTempDir("fixtures")) {
        Options().fixtureDir = dir;
        Write("127.0.0.1/apps/list.json", R"({"Version": 1})");
        // A path that ends in a slash is answered from the file named index.
        Write("example.org/index", "front page");
    }
    ~FixtureFolderTest() override { std::filesystem::remove_all(dir); }
    void Write(const std::string& relative, const std::string& text) {
        const auto file = std::filesystem::path(dir) / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a request reads it.
        std::ofstream(file, std::ios::binary) << text;
    }
    std::string dir;
};

TEST_F(FixtureFolderTest, RequestsAreAnsweredFromFilesAtTheNextFrameWithoutTheNetwork) {
    // Port and query play no part in the lookup: this reads the list.json written by the
    // constructor.
    const WebRequest request = WebRequests::Send("http://127.0.0.1:9/apps/list.json?cache=2");
    EXPECT_FALSE(request.Done()) << "answers arrive asynchronously, as from the network";
    world.Frame();
    ASSERT_TRUE(request.Done());
    EXPECT_EQ(request.Result().status, 200);
    EXPECT_EQ(request.Result().body, R"({"Version": 1})");
    EXPECT_EQ(Get("https://example.org/").body, "front page");
    EXPECT_EQ(Get("http://example.org/nothing").status, 404);
    EXPECT_EQ(Record().front().status, 200);
    EXPECT_EQ(server.Requests().size(), 0u);
}

TEST_F(FixtureFolderTest, FilesOverTheSizeLimitFail) {
    // The file holds 14 bytes, nine too many.
    Options().maxBytes = 5;
    const WebResult result = Get("http://127.0.0.1/apps/list.json");
    EXPECT_NE(result.error.find("larger than the limit"), std::string::npos);
}

TEST(FixtureFile, AddressesMapBelowTheFolderOrNowhere) {
    // Each pair is an address and the file expected for it, empty when the address is refused.
    // User, port, query and fragment are dropped, empty segments collapse, and a missing last name
    // becomes index. Dot segments are refused, even as the host, while %2e%2e is left undecoded
    // and is just an odd folder name.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"http://host/a/b.json", "/f/host/a/b.json"},
        {"https://host:8080/a/b.json?q=1#top", "/f/host/a/b.json"},
        {"http://user@host/x", "/f/host/x"},
        {"http://host", "/f/host/index"},
        {"http://host/dir/", "/f/host/dir/index"},
        {"http://host/a//b", "/f/host/a/b"},
        {"http://host/%2e%2e/x", "/f/host/%2e%2e/x"},
        {"http://host/../etc/passwd", ""},
        {"http://host/a/./b", ""},
        {"http://../x", ""},
        {"ftp://host/a", ""},
        {"/host/a", ""},
    };
    for (const auto& [url, file] : cases) EXPECT_EQ(engine::FixtureFile("/f", url), file) << url;
}

}  // namespace
