/*
 * Posts form fields on a worker thread per call and hands the answer's text to onFinished on that
 * thread. Post encodes the fields before the thread starts, so the caller's content is not needed
 * afterwards, and the destructor waits for all threads.
 */
#include "net/http/http_gzip_request.h"

#include <cstdint>
#include <cstdio>

#include "foundation/patch/patch_hook.h"
#include "platform/http/http_client.h"

namespace {

// any_cast matches the exact type only, so a value of an unlisted type becomes an empty text.
std::string ValueText(const std::any& value) {
    if (const auto* s = std::any_cast<std::string>(&value)) return *s;
    if (const auto* c = std::any_cast<const char*>(&value)) return *c ? *c : "";
    if (const auto* b = std::any_cast<bool>(&value)) return *b ? "True" : "False";
    if (const auto* i = std::any_cast<int>(&value)) return std::to_string(*i);
    if (const auto* l = std::any_cast<std::int64_t>(&value)) return std::to_string(*l);
    if (const auto* d = std::any_cast<double>(&value)) {
        char text[32];
        std::snprintf(text, sizeof text, "%.15g", *d);
        return text;
    }
    if (const auto* f = std::any_cast<float>(&value)) {
        char text[32];
        // Seven digits hide the widening to double: 0.1f prints as 0.1, not 0.100000001490116.
        std::snprintf(text, sizeof text, "%.7g", static_cast<double>(*f));
        return text;
    }
    return {};
}

}  // namespace

HttpGZipRequest::~HttpGZipRequest() {
    // Destroying a joinable std::thread ends the program, hence the join. It blocks until each
    // post and its callback return, so onFinished must not destroy this object.
    for (auto& thread : m_threads)
        if (thread.joinable()) thread.join();
}

std::string HttpGZipRequest::ContentToStr(const Content& content) {
    RW_PATCH_STATIC(HttpGZipRequest, ContentToStr, content);
    engine::HttpFields fields;
    for (const auto& [key, value] : content)
        fields.emplace_back(key, ValueText(value));
    return engine::HttpRequest::EncodeForm(fields);
}

void HttpGZipRequest::Post(const std::string& url, const Content& content) {
    RW_PATCH(HttpGZipRequest, Post, url, content);
    // No content type, as the original; curl asks for gzip and deflate and decodes them.
    engine::HttpRequest request = engine::HttpRequest::Post(url, ContentToStr(content), "");
    request.SetHeader("Content-Type", "");
    m_threads.emplace_back([request = std::move(request), onFinished = onFinished] {
        const engine::HttpResponse response = engine::HttpClient::Send(request);
        // A failed post and an empty answer both reach onFinished as an empty string.
        const std::string text = response.Succeeded() ? std::string(response.Text()) : std::string();
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
        if (onFinished) onFinished(text);
    });
}
