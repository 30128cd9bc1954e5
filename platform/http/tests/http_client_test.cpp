// The HTTP client against a real server on 127.0.0.1 (tests/data/http_test_server.py).
#include "platform/http/http_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/main_thread.h"
#include "platform/base/settings.h"
#include "platform/testing/drain_until.h"
#include "platform/testing/http_test_server.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// The server is shared by the suite, while each test gets its own client. The queue is drained
// before and after each test, so a completion left by one can't run in the next, and tests that
// count MainThread::Pending start from zero.
class HttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = std::make_unique<test::HttpTestServer>(); }
    static void TearDownTestSuite() { s_server.reset(); }
    void SetUp() override { MainThread::Drain(); }
    void TearDown() override { MainThread::Drain(); }

    static std::string Url(const std::string& path) { return s_server->Url(path); }

    // Sends asynchronously and waits (draining the main-thread queue) for the completion.
    HttpResponse Fetch(HttpRequest request) {
        // Empty until the completion has run, which sets "not answered yet" apart from an answer
        // that failed.
        std::optional<HttpResponse> got;
        bool onMain = false;
        client.SendAsync(std::move(request), engine::Unowned([&](HttpResponse r) {
                             // Noted inside the completion, since only there does the check tell
                             // which thread called it.
                             onMain = MainThread::IsMainThread();
                             got = std::move(r);
                         }));
        EXPECT_TRUE(test::DrainUntil([&] { return got.has_value(); }));
        EXPECT_TRUE(onMain);
        // If the wait gave up, an empty response goes back and the caller's own checks fail,
        // instead of an empty optional being read.
        return got.value_or(HttpResponse{});
    }

    static inline std::unique_ptr<test::HttpTestServer> s_server;
    HttpClient client;
};

TEST_F(HttpClientTest, GetDeliversStatusBodyAndHeadersOnTheMainThread) {
    const HttpResponse r = Fetch(HttpRequest::Get(Url("/hello")));
    EXPECT_TRUE(r.Succeeded()) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.Text(), "hello, world");
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.Header("x-test-header"), std::optional<std::string>("present"));
    EXPECT_EQ(r.Header("Content-Type"), std::optional<std::string>("text/plain"));
    // A missing header is nullopt, which differs from a header sent with an empty value.
    EXPECT_EQ(r.Header("X-Missing"), std::nullopt);
}

// Finish sets an error for 400 and above but leaves the body in place, so callers can still read
// what the server said.
TEST_F(HttpClientTest, ErrorStatusesAreFailuresThatKeepStatusAndBody) {
    for (const int status : {404, 500, 403}) {
        const HttpResponse r = Fetch(HttpRequest::Get(Url("/status/" + std::to_string(status))));
        EXPECT_FALSE(r.Succeeded()) << status;
        EXPECT_EQ(r.status, status);
        EXPECT_EQ(r.error, "HTTP status " + std::to_string(status));
        EXPECT_EQ(r.Text(), "status " + std::to_string(status));
        EXPECT_FALSE(r.timedOut);
    }
}

// A 204 ends at its headers: the next answer on the reused connection is read whole.
TEST_F(HttpClientTest, NoContentAnswersCarryNoBodyAndLeaveTheConnectionClean) {
    // The second round puts a 204 after an answer with a body as well, so both orders are covered
    // on one client.
    for (int round = 0; round < 2; ++round) {
        const HttpResponse none = Fetch(HttpRequest::Get(Url("/status/204")));
        EXPECT_TRUE(none.Succeeded()) << none.error;
        EXPECT_EQ(none.status, 204);
        EXPECT_EQ(none.Text(), "");
        const HttpResponse next = Fetch(HttpRequest::Get(Url("/hello")));
        EXPECT_TRUE(next.Succeeded()) << next.error;
        EXPECT_EQ(next.Text(), "hello, world");
    }
}

// A status line curl reads as a status outside 100..599 is a failure, never a success.
TEST_F(HttpClientTest, StatusesOutsideTheHttpRangeAreFailures) {
    // An empty error marks the case that must succeed.
    struct Case {
        const char* line;
        const char* error;
    };
    // The first line is read by curl as status 3, below 100; 999 lies above 599. The last case
    // shows that the raw reply itself works when its status line is sound.
    const Case cases[] = {{"HTTP/23.011  Found", "invalid HTTP status 3"},
                          {"HTTP/1.1 999 Odd", "invalid HTTP status 999"},
                          {"HTTP/1.1 200 OK", ""}};
    for (const Case& c : cases) {
        // The status line travels as a query value, so its spaces and slashes must be encoded.
        const HttpResponse r = Fetch(HttpRequest::Get(Url("/raw?status=" + HttpRequest::UrlEncode(c.line))));
        EXPECT_EQ(r.error, c.error) << c.line;
        EXPECT_EQ(r.Succeeded(), std::string_view(c.error).empty()) << c.line;
    }
}

TEST_F(HttpClientTest, AReplySlowerThanTheTimeOutReportsTimedOut) {
    HttpRequest request = HttpRequest::Get(Url("/slow?seconds=5"));
    // The answer would take 5 s, so the limit of 0.3 s ends the transfer well before it.
    request.SetTimeout(0.3);
    const HttpResponse async = Fetch(request);
    EXPECT_FALSE(async.Succeeded());
    EXPECT_TRUE(async.timedOut);
    // No status line had arrived, so there is no status to report.
    EXPECT_EQ(async.status, 0);
    EXPECT_FALSE(async.error.empty());

    // Fetch was given a copy, so the same request, time-out included, goes through the blocking
    // form too.
    const HttpResponse blocking = HttpClient::Send(request);
    EXPECT_TRUE(blocking.timedOut);
    EXPECT_FALSE(blocking.Succeeded());
}

TEST_F(HttpClientTest, TheTimeOutSettingAppliesToRequestsWithoutTheirOwn) {
    // Without this setting the default of 60 s would apply and the reply after 5 s would succeed.
    ScopedSetting timeout("http.timeoutSeconds", "0.3");
    const HttpResponse r = Fetch(HttpRequest::Get(Url("/slow?seconds=5")));
    EXPECT_TRUE(r.timedOut);
}

TEST_F(HttpClientTest, NothingListeningIsAFailureNotATimeOut) {
    // A port that was free a moment ago.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and the system picks a free one at bind; getsockname then tells
    // which. The socket never listens and is closed again, so a connection to that port is
    // refused.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t length = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    ::close(fd);
    // The port comes back in network byte order, hence ntohs.
    const HttpResponse r =
        Fetch(HttpRequest::Get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/"));
    EXPECT_FALSE(r.Succeeded());
    // A refused connection ends at once with a code other than curl's time-out code, and timedOut
    // must tell the two apart.
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
}

TEST_F(HttpClientTest, FormFieldsArriveAsTheServerDecodesThem) {
    const HttpFields fields = {{"name", "a b&c=d"},
                               {"plus", "1+1"},
                               {"chinese", "\xE4\xB8\xAD\xE6\x96\x87"},
                               {"empty", ""},
                               {"sym bol", "%/?#~_.-"}};
    // A space becomes %20 and a plus %2B, so a server that reads "+" as a space still gets "1+1"
    // back. The marks ~ _ . - stay as they are, an empty value keeps its "=", and names are
    // encoded like values.
    EXPECT_EQ(HttpRequest::EncodeForm(fields),
              "name=a%20b%26c%3Dd&plus=1%2B1&chinese=%E4%B8%AD%E6%96%87&empty=&sym%20bol=%25%2F%3F%23~_.-");
    // The server decodes the form and answers one "name=value" line per field, which checks the
    // encoding from the receiving side.
    const HttpResponse r = Fetch(HttpRequest::PostForm(Url("/form"), fields));
    ASSERT_TRUE(r.Succeeded()) << r.error << " " << r.Text();
    EXPECT_EQ(r.Text(),
              "name=a b&c=d\nplus=1+1\nchinese=\xE4\xB8\xAD\xE6\x96\x87\nempty=\nsym bol=%/?#~_.-\n");
}

TEST_F(HttpClientTest, MultipartFormsArriveFileFirstThenFieldsInOrder) {
    // Bytes that hold CR LF, dashes and NULs, as a gzip replay may.
    static constexpr char kBytes[] = "\x1f\x8b\0\r\n--\r\n----RwFormBoundary\xff";
    // The size keeps the NUL inside the data and drops the one that ends the literal. Built
    // without a size, the string would stop after two bytes.
    const std::string bytes(kBytes, sizeof(kBytes) - 1);
    // The data holds text that looks like a boundary line. Were the body cut there, the hash the
    // server reports would differ.
    const HttpFilePart file{"file", "g1_1.rep", "a/rep", bytes};
    const HttpFields fields = {{"round", "1"},
                               {"gameId", "g1"},
                               {"settlementJson", "[{\"a\":1}]"},
                               {"finalWinner", ""},
                               {"chinese", "\xE4\xB8\xAD"}};
    const HttpRequest request = HttpRequest::PostMultipart(Url("/multipart"), file, fields);
    // Only the start is compared: the boundary is chosen by PostMultipart and isn't fixed by this
    // test.
    EXPECT_THAT(request.contentType, HasSubstr("multipart/form-data; boundary="));
    const HttpResponse r = Fetch(request);
    ASSERT_TRUE(r.Succeeded()) << r.error << " " << r.Text();
    // The sha256 of the 28 bytes above, by python3's hashlib.
    EXPECT_EQ(r.Text(),
              "file file=g1_1.rep type=a/rep "
              "sha256=ade7907a8607c42cb76d313573a71187a3c9715eaada13973a48e930b1458be0"
              "\nround=1\ngameId=g1\nsettlementJson=[{\"a\":1}]\nfinalWinner=\nchinese=\xE4\xB8\xAD\n");
}

// The server echoes the body and reports the type it received in X-Content-Type, so both can be
// compared with what was meant to be sent.
TEST_F(HttpClientTest, PostBodiesCarryTheirContentType) {
    struct Case {
        HttpRequest request;
        std::string body;
        std::string contentType;
    };
    // The length is needed because the first byte is a NUL; without it the string would be empty.
    std::string binary("\x00\x01\xFF\r\n", 5);
    binary += std::string(5000, 'z');  // over the size where curl would ask "Expect: 100-continue"
    // The third case has no type and gets Prepare's fallback. The fourth sends an empty body,
    // which must still go out as a POST. In the last, a content-type header in lower case replaces
    // the type given to Post, so only one is sent.
    const std::vector<Case> cases = {
        {HttpRequest::PostJson(Url("/echo"), R"({"a":[1,2]})"), R"({"a":[1,2]})", "application/json"},
        {HttpRequest::Post(Url("/echo"), binary, "application/x-test"), binary, "application/x-test"},
        {HttpRequest::Post(Url("/echo"), "raw", ""), "raw", "application/octet-stream"},
        {HttpRequest::Post(Url("/echo"), "", "text/plain"), "", "text/plain"},
        {HttpRequest::Post(Url("/echo"), "x", "text/plain").SetHeader("content-type", "text/csv"), "x",
         "text/csv"},
    };
    for (const Case& c : cases) {
        const HttpResponse r = Fetch(c.request);
        ASSERT_TRUE(r.Succeeded()) << r.error;
        EXPECT_EQ(std::string(r.Text()), c.body) << c.contentType;
        EXPECT_EQ(r.Header("X-Content-Type"), std::optional<std::string>(c.contentType));
    }
}

TEST_F(HttpClientTest, RequestHeadersAreSent) {
    HttpRequest request = HttpRequest::Get(Url("/headers"));
    // "x-token" names the same header as "X-Token", so the later value must replace the first
    // instead of being sent beside it.
    request.SetHeader("X-Token", "first").SetHeader("X-Other", "two words").SetHeader("x-token", "second");
    const HttpResponse r = Fetch(request);
    ASSERT_TRUE(r.Succeeded()) << r.error;
    EXPECT_THAT(std::string(r.Text()), HasSubstr("X-Token: second\n"));
    EXPECT_THAT(std::string(r.Text()), HasSubstr("X-Other: two words\n"));
    EXPECT_THAT(std::string(r.Text()), ::testing::Not(HasSubstr("first")));
    EXPECT_THAT(std::string(r.Text()), HasSubstr("gzip"));  // Accept-Encoding offered
}

TEST_F(HttpClientTest, AGzipBodyIsDecoded) {
    const HttpResponse r = Fetch(HttpRequest::Get(Url("/gzip")));
    ASSERT_TRUE(r.Succeeded()) << r.error;
    // The header stays as received although the body has already been decoded, so it must not be
    // taken as a sign that the body still needs unpacking.
    EXPECT_EQ(r.Header("Content-Encoding"), std::optional<std::string>("gzip"));
    std::string expected;
    for (int i = 0; i < 200; ++i)
        expected += "The quick brown fox jumps over the lazy dog. ";
    EXPECT_EQ(std::string(r.Text()), expected);
}

// Ranges include both ends: 10-19 is 10 bytes. From 1000 on, a resource of 1024 bytes has 24 left,
// and 0-0 is a single byte, not an empty range.
TEST_F(HttpClientTest, ByteRangesAskForPartsOfTheBody) {
    struct Case {
        std::uint64_t first;
        std::optional<std::uint64_t> last;
        std::size_t expectedFirst;
        std::size_t expectedCount;
        const char* contentRange;
    };
    for (const Case& c :
         {Case{10, 19, 10, 10, "bytes 10-19/1024"},
          Case{1000, std::nullopt, 1000, 24, "bytes 1000-1023/1024"}, Case{0, 0, 0, 1, "bytes 0-0/1024"}}) {
        const HttpResponse r = Fetch(HttpRequest::Get(Url("/range")).SetRange(c.first, c.last));
        ASSERT_TRUE(r.Succeeded()) << r.error;
        EXPECT_EQ(r.status, 206);
        EXPECT_EQ(r.Header("Content-Range"), std::optional<std::string>(c.contentRange));
        // An ASSERT, because the loop below reads that many bytes.
        ASSERT_EQ(r.body.size(), c.expectedCount) << c.contentRange;
        // Byte i of the resource has the value i % 256, so the range from 1000 must begin with
        // 232. A range that starts at the wrong place is noticed even when its length is right.
        for (std::size_t i = 0; i < c.expectedCount; ++i)
            ASSERT_EQ(r.body[i], static_cast<std::uint8_t>((c.expectedFirst + i) % 256)) << c.contentRange;
    }
    // Prepare refuses this before any connection, since the last byte lies before the first.
    const HttpResponse reversed = Fetch(HttpRequest::Get(Url("/range")).SetRange(20, 10));
    EXPECT_FALSE(reversed.Succeeded());
    EXPECT_THAT(reversed.error, HasSubstr("range"));
}

TEST_F(HttpClientTest, ABodyOverTheLimitFailsWithAnnouncedLengthOrWithout) {
    ScopedSetting limit("http.maxBodyBytes", "1000");
    // Two paths lead to the same error. An announced length over the limit is refused by curl
    // itself through CURLOPT_MAXFILESIZE_LARGE; without one, OnBody counts the bytes as they come.
    for (const char* length : {"1", "0"}) {
        const std::string path = std::string("/big?bytes=5000&length=") + length;
        const HttpResponse over = Fetch(HttpRequest::Get(Url(path)));
        EXPECT_FALSE(over.Succeeded()) << path;
        EXPECT_THAT(over.error, HasSubstr("limit of 1000 bytes")) << path;
        // The part read before the limit was hit must not be handed out as if it were a body.
        EXPECT_TRUE(over.body.empty());
        EXPECT_FALSE(over.timedOut);

        // Exactly 1000 bytes still pass, because OnBody refuses only what goes beyond the room
        // left.
        const HttpResponse within =
            Fetch(HttpRequest::Get(Url(std::string("/big?bytes=1000&length=") + length)));
        EXPECT_TRUE(within.Succeeded()) << within.error;
        EXPECT_EQ(within.body.size(), 1000u);
    }
    HttpRequest own = HttpRequest::Get(Url("/big?bytes=5000&length=0"));
    own.maxBodyBytes = 10000;  // its own limit wins over the setting
    EXPECT_EQ(Fetch(own).body.size(), 5000u);
}

TEST_F(HttpClientTest, RedirectsAreFollowedOverHttpOnly) {
    const HttpResponse r = Fetch(HttpRequest::Get(Url("/redirect")));
    EXPECT_TRUE(r.Succeeded()) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.Text(), "hello, world");
    // OnHeader clears the list at each new status line, so the redirect's own Location is gone.
    EXPECT_EQ(r.Header("Location"), std::nullopt);  // the final response's headers only

    // Prepare allows curl only http and https. With other schemes open, a file URL could return a
    // local file as a response body.
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/", "gopher://127.0.0.1/"}) {
        const HttpResponse refused = Fetch(HttpRequest::Get(url));
        EXPECT_FALSE(refused.Succeeded()) << url;
        EXPECT_TRUE(refused.body.empty()) << url;
    }
}

TEST_F(HttpClientTest, RequestsThatCantBeSentCompleteWithTheReason) {
    struct Case {
        HttpRequest request;
        const char* reason;
    };
    HttpRequest badTimeout = HttpRequest::Get(Url("/hello"));
    // Set directly on the field, so it is Prepare's check that has to catch it.
    badTimeout.timeoutSeconds = -1.0;
    std::vector<Case> cases;
    // Sent as it stands, this value would add a header of its own. The error must name the header
    // and leave the value out.
    cases.push_back({HttpRequest::Get(Url("/hello")).SetHeader("X-Evil", "v\r\nInjected: 1"),
                     "invalid request header 'X-Evil'"});
    cases.push_back({HttpRequest::Get(Url("/hello")).SetHeader("Bad:Name", "v"), "invalid request header"});
    cases.push_back({HttpRequest::Get(""), "empty URL"});
    cases.push_back({HttpRequest::Get(Url("/hello\r\nX: y")), "line break"});
    cases.push_back({badTimeout, "time-out must be positive"});
    // Each refused request goes through both forms: SendAsync must still run the completion, or a
    // caller would wait forever, and Send must return a failure.
    for (const Case& c : cases) {
        const HttpResponse r = Fetch(c.request);
        EXPECT_FALSE(r.Succeeded()) << c.reason;
        EXPECT_THAT(r.error, HasSubstr(c.reason));
        EXPECT_THAT(r.error, ::testing::Not(HasSubstr("Injected")));  // values are never shown
        EXPECT_FALSE(HttpClient::Send(c.request).Succeeded()) << c.reason;
    }
}

// Every third request is slow, so the answers end in a different order from the one they were
// started in. The others ask for a status of 200 + i, which shows that each answer reaches its own
// slot.
TEST_F(HttpClientTest, ManyRequestsAtOnceAllEnd) {
    constexpr int kRequests = 30;
    // Sized before the first request, so the completions write to slots that don't move.
    std::vector<std::optional<HttpResponse>> got(kRequests);
    for (int i = 0; i < kRequests; ++i) {
        HttpRequest request =
            HttpRequest::Get(Url(i % 3 == 2 ? "/slow?seconds=0.2" : "/status/" + std::to_string(200 + i)));
        client.SendAsync(std::move(request),
                         engine::Unowned([&got, i](HttpResponse r) { got[i] = std::move(r); }));
    }
    // Waits for all slots and not for InFlight, because a request may have left the client while
    // its completion still stands in the queue.
    ASSERT_TRUE(test::DrainUntil([&] {
        for (const auto& g : got)
            if (!g) return false;
        return true;
    }));
    for (int i = 0; i < kRequests; ++i) {
        if (i % 3 == 2)
            EXPECT_EQ(got[i]->Text(), "slow") << i;
        else
            EXPECT_EQ(got[i]->status, 200 + i) << i;
    }
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(HttpClientTest, ACancelledRequestNeverCompletes) {
    // Stays false to the end of the test: it is checked again after the last drain, in case the
    // completion came late.
    bool slowCompleted = false;
    HttpHandle slow = client.SendAsync(HttpRequest::Get(Url("/slow?seconds=5")),
                                       engine::Unowned([&](HttpResponse) { slowCompleted = true; }));
    EXPECT_TRUE(slow);
    EXPECT_TRUE(slow.IsPending());
    client.Cancel(slow);
    // The handle stops being pending as soon as Cancel returns, before the background thread has
    // dropped the transfer.
    EXPECT_FALSE(slow.IsPending());
    // Dropped by the background thread without waiting for the server.
    ASSERT_TRUE(test::DrainUntil([&] { return client.InFlight() == 0; }));

    // Cancelled after its response has arrived but before the main thread ran the completion.
    bool quickCompleted = false;
    HttpHandle quick = client.SendAsync(HttpRequest::Get(Url("/hello")),
                                        engine::Unowned([&](HttpResponse) { quickCompleted = true; }));
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Sleeps instead of draining, so the finished request leaves its completion in the queue. The
    // deadline keeps a hung request from blocking the test run.
    while (client.InFlight() > 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Exactly one entry: the quick request's completion. The cancelled slow one must have posted
    // nothing.
    EXPECT_EQ(MainThread::Pending(), 1u);
    client.Cancel(quick);
    // Runs the queued entry after the cancel, and the completion must then be skipped.
    MainThread::Drain();
    EXPECT_FALSE(quickCompleted);
    EXPECT_FALSE(slowCompleted);

    client.Cancel(quick);         // again: ignored
    client.Cancel(HttpHandle{});  // empty: ignored
    // Ids aren't shared by the two requests, so cancelling one can't hit the other.
    EXPECT_NE(slow.Id(), quick.Id());
}

// The client is destroyed with a request open that would take 5 s. The flag is declared outside
// the block, so a completion that ran in the later drain would still be seen.
TEST_F(HttpClientTest, DestroyingTheClientDropsWhatIsInFlight) {
    bool completed = false;
    {
        HttpClient shortLived;
        shortLived.SendAsync(HttpRequest::Get(Url("/slow?seconds=5")),
                             engine::Unowned([&](HttpResponse) { completed = true; }));
    }
    MainThread::Drain();
    EXPECT_FALSE(completed);
}

// Send returns the response directly and puts nothing in the main-thread queue, so a tool without
// a drain loop can use it.
TEST_F(HttpClientTest, TheBlockingFormServesTools) {
    const HttpResponse r = HttpClient::Send(HttpRequest::Get(Url("/hello")));
    EXPECT_TRUE(r.Succeeded()) << r.error;
    EXPECT_EQ(r.Text(), "hello, world");
    EXPECT_EQ(MainThread::Pending(), 0u);
    // Shared must give one and the same object at each call.
    EXPECT_EQ(&HttpClient::Shared(), &HttpClient::Shared());
}

}  // namespace
}  // namespace engine
