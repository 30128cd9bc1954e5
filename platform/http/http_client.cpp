#include "platform/http/http_client.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/base/debug_log.h"
#include "platform/base/main_thread.h"
#include "platform/http/http_transfer.h"

namespace engine {

namespace detail {

struct HttpRequestState {
    explicit HttpRequestState(std::uint64_t requestId) : id(requestId) {}
    const std::uint64_t id;
    // Set once: by the completion as it starts, or by Cancel. Whoever sets it first wins.
    std::atomic<bool> finished{false};
};

}  // namespace detail

namespace {

std::uint64_t NextRequestId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

// ---- requests and responses

HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest r;
    r.url = std::move(url);
    return r;
}

HttpRequest HttpRequest::PostForm(std::string url, const HttpFields& fields) {
    return Post(std::move(url), EncodeForm(fields), "application/x-www-form-urlencoded");
}

HttpRequest HttpRequest::Post(std::string url, std::string body, std::string contentType) {
    HttpRequest r;
    r.method = Method::Post;
    r.url = std::move(url);
    r.body = std::move(body);
    r.contentType = std::move(contentType);
    return r;
}

namespace {
// A name inside a quoted Content-Disposition parameter.
std::string MultipartQuoted(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '"')
            out += "%22";
        else if (c == '\r')
            out += "%0D";
        else if (c == '\n')
            out += "%0A";
        else
            out += c;
    }
    return out;
}
}  // namespace

HttpRequest HttpRequest::PostMultipart(std::string url, const HttpFilePart& file, const HttpFields& fields) {
    auto occurs = [&](const std::string& boundary) {
        if (file.bytes.find(boundary) != std::string::npos) return true;
        for (const auto& [name, value] : fields)
            if (value.find(boundary) != std::string::npos || name.find(boundary) != std::string::npos)
                return true;
        return false;
    };
    std::string boundary;
    for (std::uint64_t n = 0x9e3779b97f4a7c15ull;; n = n * 6364136223846793005ull + 1442695040888963407ull) {
        boundary = "----RwFormBoundary" + std::to_string(n);
        if (!occurs(boundary)) break;
    }
    std::string body;
    body += "--" + boundary + "\r\n";
    body += "Content-Disposition: form-data; name=\"" + MultipartQuoted(file.name) + "\"; filename=\"" +
            MultipartQuoted(file.fileName) + "\"\r\n";
    body += "Content-Type: " +
            (file.contentType.empty() ? std::string("application/octet-stream") : file.contentType) +
            "\r\n\r\n";
    body += file.bytes;
    body += "\r\n";
    for (const auto& [name, value] : fields) {
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + MultipartQuoted(name) + "\"\r\n\r\n";
        body += value;
        body += "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    return Post(std::move(url), std::move(body), "multipart/form-data; boundary=" + boundary);
}

HttpRequest HttpRequest::PostJson(std::string url, std::string json) {
    return Post(std::move(url), std::move(json), "application/json");
}

HttpRequest& HttpRequest::SetHeader(std::string name, std::string value) {
    for (auto& [n, v] : headers) {
        if (detail::EqualsIgnoringCase(n, name)) {
            v = std::move(value);
            return *this;
        }
    }
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

HttpRequest& HttpRequest::SetRange(std::uint64_t first, std::optional<std::uint64_t> last) {
    range = HttpRange{first, last};
    return *this;
}

HttpRequest& HttpRequest::SetTimeout(double seconds) {
    timeoutSeconds = seconds;
    return *this;
}

std::string HttpRequest::UrlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string HttpRequest::EncodeForm(const HttpFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        out += UrlEncode(name);
        out += '=';
        out += UrlEncode(value);
    }
    return out;
}

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (const auto& [n, v] : headers)
        if (detail::EqualsIgnoringCase(n, name)) return v;
    return std::nullopt;
}

std::uint64_t HttpHandle::Id() const {
    return m_state ? m_state->id : 0;
}

bool HttpHandle::IsPending() const {
    return m_state && !m_state->finished.load();
}

// ---- the background thread: one curl multi handle running every transfer

struct HttpClient::Worker {
    struct Job {
        std::shared_ptr<detail::HttpRequestState> state;
        std::unique_ptr<detail::HttpTransfer> transfer;
        Completion onDone;
    };

    struct MultiDeleter {
        void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
    };

    Worker() {
        detail::EnsureCurlInitialised();
        multi.reset(curl_multi_init());
        if (!multi) throw std::runtime_error("engine::HttpClient: curl_multi_init failed");
        thread = std::thread([this] { Loop(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        curl_multi_wakeup(multi.get());
        thread.join();
        for (auto& [easy, job] : active) {
            job->state->finished = true;
            curl_multi_remove_handle(multi.get(), easy);
        }
        active.clear();
    }

    void Submit(std::unique_ptr<Job> job) {
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(job));
            ++inFlight;
        }
        curl_multi_wakeup(multi.get());
    }

    void Wake() { curl_multi_wakeup(multi.get()); }

    static void Deliver(std::unique_ptr<Job> job, HttpResponse response) {
        MainThread::Post(Unowned([state = std::move(job->state), onDone = std::move(job->onDone),
                                  response = std::move(response)]() mutable {
            if (state->finished.exchange(true)) return;  // cancelled meanwhile
            onDone(std::move(response));
        }));
    }

    void Finished() {
        std::lock_guard lock(mutex);
        --inFlight;
    }

    void StartIncoming() {
        std::vector<std::unique_ptr<Job>> jobs;
        {
            std::lock_guard lock(mutex);
            jobs.swap(incoming);
        }
        for (auto& job : jobs) {
            if (job->state->finished) {
                Finished();
                continue;
            }
            if (!job->transfer->Prepare()) {
                HttpResponse refused = job->transfer->Refused();
                Deliver(std::move(job), std::move(refused));
                Finished();
                continue;
            }
            CURL* easy = job->transfer->Easy();
            if (const CURLMcode code = curl_multi_add_handle(multi.get(), easy); code != CURLM_OK) {
                HttpResponse failed;
                failed.error = curl_multi_strerror(code);
                Deliver(std::move(job), std::move(failed));
                Finished();
                continue;
            }
            active.emplace(easy, std::move(job));
        }
    }

    void DropCancelled() {
        for (auto it = active.begin(); it != active.end();) {
            if (it->second->state->finished) {
                curl_multi_remove_handle(multi.get(), it->first);
                it = active.erase(it);
                Finished();
            } else {
                ++it;
            }
        }
    }

    void CollectDone() {
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi.get(), &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            const CURLcode result = msg->data.result;
            auto it = active.find(easy);
            if (it == active.end()) continue;
            std::unique_ptr<Job> job = std::move(it->second);
            active.erase(it);
            curl_multi_remove_handle(multi.get(), easy);
            HttpResponse response = job->transfer->Finish(result);
            Deliver(std::move(job), std::move(response));
            Finished();
        }
    }

    // Transfers paused by a full body stream go on once the main thread took its bytes; those
    // whose receiver refused the body are dropped.
    void ResumeStreams() {
        for (auto& [easy, job] : active)
            if (job->transfer->Paused() && job->transfer->Stream()->TakeResume()) job->transfer->Resume();
    }

    void Loop() {
        for (;;) {
            {
                std::lock_guard lock(mutex);
                if (stopping) return;
            }
            try {
                StartIncoming();
                DropCancelled();
                ResumeStreams();
                int running = 0;
                curl_multi_perform(multi.get(), &running);
                CollectDone();
                // Woken early by Submit, Cancel and the destructor.
                curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
            } catch (...) {
                // Out of memory while building a response: log it and keep the other transfers going.
                Debug::LogException(std::current_exception());
            }
        }
    }

    std::unique_ptr<CURLM, MultiDeleter> multi;
    std::mutex mutex;  // guards incoming, inFlight and stopping
    std::vector<std::unique_ptr<Job>> incoming;
    std::size_t inFlight = 0;
    bool stopping = false;
    std::unordered_map<CURL*, std::unique_ptr<Job>> active;  // the worker thread's own
    std::thread thread;                                      // last: starts once everything above exists
};

HttpClient::HttpClient() {
    // Made first so it outlives a static client (Shared()): completions are posted into it.
    MainThread::Pending();
    m_worker = std::make_unique<Worker>();
}

HttpClient::~HttpClient() = default;

HttpClient& HttpClient::Shared() {
    static HttpClient client;
    return client;
}

HttpHandle HttpClient::SendAsync(HttpRequest request, Completion onDone) {
    auto state = std::make_shared<detail::HttpRequestState>(NextRequestId());
    auto job = std::make_unique<Worker::Job>();
    job->state = state;
    job->transfer = std::make_unique<detail::HttpTransfer>(std::move(request));
    job->onDone = onDone ? std::move(onDone) : [](HttpResponse) {};
    m_worker->Submit(std::move(job));
    return HttpHandle(std::move(state));
}

void HttpClient::Cancel(const HttpHandle& handle) {
    if (!handle.m_state || handle.m_state->finished.exchange(true)) return;
    m_worker->Wake();
}

void HttpClient::Resume(const HttpHandle& handle) {
    if (handle.IsPending()) m_worker->Wake();
}

std::size_t HttpClient::InFlight() const {
    std::lock_guard lock(m_worker->mutex);
    return m_worker->inFlight;
}

HttpResponse HttpClient::Send(const HttpRequest& request) {
    detail::HttpTransfer transfer(request);
    if (!transfer.Prepare()) return transfer.Refused();
    return transfer.Finish(curl_easy_perform(transfer.Easy()));
}

}  // namespace engine
