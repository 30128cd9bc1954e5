// A web request's body receiver: the body in pieces of at most the caller's buffer, after the
// status, headers and announced length; a body far larger than the buffer passes through it; a
// receiver that refuses ends the request with an error.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/http/web_request.h"
#include "platform/testing/drain_until.h"
#include "platform/testing/http_test_server.h"

namespace engine {
namespace {

struct RecordingReceiver final : WebRequestReceiver {
    std::vector<std::string> steps;
    std::string body;
    std::size_t largestPiece = 0;
    bool refuseHead = false;
    // The largest size_t value, which a body's size stays below, so by default no piece is
    // refused.
    std::size_t refuseAfter = static_cast<std::size_t>(-1);
    bool ReceiveResponse(int status, const HttpFields& headers) override {
        std::string range;
        for (const auto& [n, v] : headers)
            if (n == "Content-Range") range = v;
        steps.push_back("response " + std::to_string(status) + (range.empty() ? "" : " " + range));
        return !refuseHead;
    }
    void ReceiveContentLength(std::uint64_t n) override { steps.push_back("length " + std::to_string(n)); }
    bool ReceiveData(const std::uint8_t* data, std::size_t n) override {
        // Consecutive pieces collapse into one "data" step, which keeps the expected list the same
        // however the body is cut. Calling back() needs an earlier step, so the response has to be
        // reported before any data.
        if (steps.back() != "data") steps.push_back("data");
        body.append(reinterpret_cast<const char*>(data), n);
        largestPiece = std::max(largestPiece, n);
        // The piece that reaches the limit is already appended. With a limit of 10000 and full
        // pieces of 4096, the sizes are 4096, 8192 and 12288, and the third piece is refused.
        return body.size() < refuseAfter;
    }
};

class WebRequestReceiverTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = std::make_unique<test::HttpTestServer>(); }
    static void TearDownTestSuite() { s_server.reset(); }

    void Run(WebRequest& request) {
        request.SendWebRequest();
        EXPECT_TRUE(test::DrainUntil([&] { return request.IsDone(); }, std::chrono::seconds(30)));
    }

    static inline std::unique_ptr<test::HttpTestServer> s_server;
    // Sixteen of these buffers are just 64 KiB, so the 4 MiB minimum decides how much may wait.
    // Buffer and receiver are fixture members, so they outlive the request made inside a test, as
    // SetReceiver requires.
    std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(4096);
    RecordingReceiver receiver;
};

TEST_F(WebRequestReceiverTest, ABigBodyPassesThroughTheBufferInOrder) {
    // Three times what may wait for the main thread: the transfer pauses and goes on.
    WebRequest request(HttpRequest::Get(s_server->Url("/big?bytes=12000000&length=1")));
    request.SetReceiver(&receiver, buffer);
    Run(request);
    EXPECT_TRUE(request.Error().empty()) << request.Error();
    // Comparing the whole list also proves the order: status first, then length, then data, with
    // nothing repeated.
    EXPECT_EQ(receiver.steps, (std::vector<std::string>{"response 200", "length 12000000", "data"}));
    EXPECT_EQ(receiver.body, std::string(12000000, 'x'));
    EXPECT_LE(receiver.largestPiece, buffer.size());
    EXPECT_EQ(request.DownloadedLength(), 12000000u);
    EXPECT_TRUE(request.DownloadedBytes().empty()) << "nothing kept";
}

TEST_F(WebRequestReceiverTest, ARangeAnswerShowsItsContentRange) {
    HttpRequest get = HttpRequest::Get(s_server->Url("/range"));
    get.SetHeader("Range", "bytes=1000-");
    WebRequest request(std::move(get));
    request.SetReceiver(&receiver, buffer);
    Run(request);
    EXPECT_EQ(receiver.steps.at(0), "response 206 bytes 1000-1023/1024");
    // The announced length is that of the part sent, bytes 1000 to 1023, and not the full 1024.
    EXPECT_EQ(receiver.steps.at(1), "length 24");
    EXPECT_EQ(request.ResponseCode(), 206);
}

TEST_F(WebRequestReceiverTest, ARefusalEndsTheRequestWithAnError) {
    // The first round refuses the head, so no body piece is handed over and refuseAfter plays no
    // part. The second accepts the head and refuses once 10000 bytes are in.
    for (const bool atHead : {true, false}) {
        RecordingReceiver refusing;
        refusing.refuseHead = atHead;
        refusing.refuseAfter = 10000;
        WebRequest request(HttpRequest::Get(s_server->Url("/big?bytes=3000000&length=1")));
        request.SetReceiver(&refusing, buffer);
        Run(request);
        EXPECT_FALSE(request.Error().empty());
        // Fewer bytes than the full body shows that the refusal stopped the handing over, not
        // merely that an error was set at the end.
        EXPECT_LT(refusing.body.size(), 3000000u);
    }
}

}  // namespace
}  // namespace engine
