#pragma once
// The framework's download component on HttpClient: a URL fetched to a file, any number at once,
// each raising a start event, an update event with the bytes received, then exactly one success
// or failure event, all on the main thread and to every subscribed handler. The body is written
// beside the target ("<path>.download") and renamed over it only once complete, so a failed or
// cut download leaves any earlier file as it was. A status of 400 or more, a time-out, a broken
// connection or a file that can't be written are failures; folders of the path are made.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/http/http_client.h"

struct DownloadStartEventArgs {
    std::int32_t serialId = 0;
    std::string downloadPath;
    std::string downloadUri;
    std::int64_t currentLength = 0;
    std::any userData;
};

struct DownloadUpdateEventArgs {
    std::int32_t serialId = 0;
    std::string downloadPath;
    std::string downloadUri;
    std::int64_t currentLength = 0;
    std::any userData;
};

struct DownloadSuccessEventArgs {
    std::int32_t serialId = 0;
    std::string downloadPath;
    std::string downloadUri;
    std::int64_t currentLength = 0;
    std::any userData;
};

struct DownloadFailureEventArgs {
    std::int32_t serialId = 0;
    std::string downloadPath;
    std::string downloadUri;
    std::string errorMessage;
    std::any userData;
};

// A receiver of the four events; subscribed and unsubscribed by its identity.
class IDownloadHandler {
public:
    virtual ~IDownloadHandler() = default;
    virtual void OnDownloadStart(const void*, const DownloadStartEventArgs&) {}
    virtual void OnDownloadUpdate(const void*, const DownloadUpdateEventArgs&) {}
    virtual void OnDownloadSuccess(const void* sender, const DownloadSuccessEventArgs& e) = 0;
    virtual void OnDownloadFailure(const void* sender, const DownloadFailureEventArgs& e) = 0;

protected:
    IDownloadHandler() = default;
    IDownloadHandler(const IDownloadHandler&) = default;
    IDownloadHandler& operator=(const IDownloadHandler&) = default;
};

namespace engine {

class DownloadComponent final {
public:
    // Time-out from the setting "download.timeoutSeconds" (default 120).
    explicit DownloadComponent(HttpClient& client = HttpClient::Shared());
    // Downloads still in flight raise no event and write no file.
    ~DownloadComponent();
    DownloadComponent(const DownloadComponent&) = delete;
    DownloadComponent& operator=(const DownloadComponent&) = delete;

    // The game's component, made on first use.
    static std::shared_ptr<DownloadComponent> Shared();

    // Answers the serial id its events carry. An empty path fails (next drain) without a request.
    std::int32_t AddDownload(const std::string& downloadPath, const std::string& downloadUri,
                             std::any userData = {});
    float Timeout() const { return m_timeout; }
    // Not above 0 keeps the old one.
    void SetTimeout(float seconds);

    void Subscribe(IDownloadHandler& handler);
    void Unsubscribe(IDownloadHandler& handler);
    bool Check(const IDownloadHandler& handler) const;

    // Downloads queued and not yet ended.
    std::size_t Pending() const { return m_pending.size(); }
    // Expires when the component is destroyed: a handler that may outlive it checks this before
    // unsubscribing.
    std::weak_ptr<void> Lifetime() const { return m_alive; }

private:
    struct Job {
        std::string path;
        std::string uri;
        std::any userData;
        HttpHandle request;
    };
    void Start(std::int32_t serialId);
    void Complete(std::int32_t serialId, HttpResponse response);
    void Fail(std::int32_t serialId, std::string error);
    template <class Invoke>
    void Raise(const Invoke& invoke);

    HttpClient& m_client;
    float m_timeout;
    std::int32_t m_nextSerial = 1;
    std::unordered_map<std::int32_t, Job> m_pending;
    std::vector<IDownloadHandler*> m_handlers;  // not owned; in subscription order
    // Posted steps of a destroyed component do nothing.
    std::shared_ptr<DownloadComponent*> m_alive;
};

}  // namespace engine
