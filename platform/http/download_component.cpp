#include "platform/http/download_component.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/base/debug_log.h"
#include "platform/base/main_thread.h"
#include "platform/base/settings.h"

namespace engine {

namespace {

// Writes the bytes beside the target and renames them over it; the error text, empty on success.
std::string DownloadWriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) return "cannot make the folder of " + path + ": " + ec.message();
    }
    const fs::path aside(path + ".download");
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        if (!out) return "cannot write " + aside.string();
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            fs::remove(aside, ec);
            return "cannot write " + aside.string();
        }
    }
    fs::rename(aside, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(aside, ignored);
        return "cannot move the download to " + path + ": " + ec.message();
    }
    return {};
}

}  // namespace

DownloadComponent::DownloadComponent(HttpClient& client)
    : m_client(client),
      m_timeout(PositiveNumberSetting("download.timeoutSeconds", 120.0f)),
      m_alive(std::make_shared<DownloadComponent*>(this)) {}

DownloadComponent::~DownloadComponent() {
    *m_alive = nullptr;
    for (const auto& [serial, job] : m_pending)
        if (job.request) m_client.Cancel(job.request);
}

std::shared_ptr<DownloadComponent> DownloadComponent::Shared() {
    static const auto component = std::make_shared<DownloadComponent>();
    return component;
}

void DownloadComponent::SetTimeout(float seconds) {
    if (seconds > 0.0f) m_timeout = seconds;
}

std::int32_t DownloadComponent::AddDownload(const std::string& downloadPath, const std::string& downloadUri,
                                            std::any userData) {
    const std::int32_t serialId = m_nextSerial++;
    if (m_nextSerial <= 0) m_nextSerial = 1;
    m_pending[serialId] = Job{downloadPath, downloadUri, std::move(userData), {}};
    // Every event comes from a drain, never from inside this call.
    MainThread::Post(Owned(m_alive, [this, serialId] { Start(serialId); }));
    return serialId;
}

void DownloadComponent::Start(std::int32_t serialId) {
    const auto it = m_pending.find(serialId);
    if (it == m_pending.end()) return;
    const Job& job = it->second;
    const DownloadStartEventArgs started{serialId, job.path, job.uri, 0, job.userData};
    Raise([&](IDownloadHandler& h) { h.OnDownloadStart(this, started); });
    const auto again = m_pending.find(serialId);
    if (again == m_pending.end()) return;
    if (again->second.path.empty()) {
        Fail(serialId, "no path to download " + again->second.uri + " to");
        return;
    }
    HttpRequest request = HttpRequest::Get(again->second.uri);
    request.SetTimeout(m_timeout);
    again->second.request = m_client.SendAsync(
        std::move(request),
        Owned(m_alive, [this, serialId](HttpResponse response) { Complete(serialId, std::move(response)); }));
}

void DownloadComponent::Complete(std::int32_t serialId, HttpResponse response) {
    const auto it = m_pending.find(serialId);
    if (it == m_pending.end()) return;
    if (!response.Succeeded()) {
        Fail(serialId, std::move(response.error));
        return;
    }
    const auto length = static_cast<std::int64_t>(response.body.size());
    {
        const Job& job = it->second;
        const DownloadUpdateEventArgs update{serialId, job.path, job.uri, length, job.userData};
        Raise([&](IDownloadHandler& h) { h.OnDownloadUpdate(this, update); });
    }
    const auto job = m_pending.find(serialId);
    if (job == m_pending.end()) return;
    if (std::string error = DownloadWriteFile(job->second.path, response.body); !error.empty()) {
        Fail(serialId, std::move(error));
        return;
    }
    Job done = std::move(job->second);
    m_pending.erase(job);
    const DownloadSuccessEventArgs success{serialId, done.path, done.uri, length, std::move(done.userData)};
    Raise([&](IDownloadHandler& h) { h.OnDownloadSuccess(this, success); });
}

void DownloadComponent::Fail(std::int32_t serialId, std::string error) {
    const auto it = m_pending.find(serialId);
    if (it == m_pending.end()) return;
    Job done = std::move(it->second);
    m_pending.erase(it);
    const DownloadFailureEventArgs failure{serialId, done.path, done.uri, std::move(error),
                                           std::move(done.userData)};
    Raise([&](IDownloadHandler& h) { h.OnDownloadFailure(this, failure); });
}

template <class Invoke>
void DownloadComponent::Raise(const Invoke& invoke) {
    // Handlers may subscribe or unsubscribe while the event runs: each is asked whether it is
    // still subscribed right before its call.
    const auto handlers = m_handlers;
    for (IDownloadHandler* handler : handlers) {
        if (std::find(m_handlers.begin(), m_handlers.end(), handler) == m_handlers.end()) continue;
        try {
            invoke(*handler);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

void DownloadComponent::Subscribe(IDownloadHandler& handler) {
    if (!Check(handler)) m_handlers.push_back(&handler);
}

void DownloadComponent::Unsubscribe(IDownloadHandler& handler) {
    std::erase(m_handlers, &handler);
}

bool DownloadComponent::Check(const IDownloadHandler& handler) const {
    return std::find(m_handlers.begin(), m_handlers.end(), &handler) != m_handlers.end();
}

}  // namespace engine
