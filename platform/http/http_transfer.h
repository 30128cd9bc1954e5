#pragma once
// One libcurl transfer of an HttpRequest: the easy handle set up from the request and the
// response collected from its callbacks. Used by HttpClient on its thread and by Send; not for
// game code (it brings in curl.h).

#include <curl/curl.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/http/http_client.h"

namespace engine::detail {

// curl_global_init once per process, before the first handle.
void EnsureCurlInitialised();

// Header names compare without case (ASCII).
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

class HttpTransfer {
public:
    explicit HttpTransfer(HttpRequest request);
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Sets the handle up; false when the request can't be sent as given (the reason is then in
    // the response Finish gives).
    bool Prepare();
    CURL* Easy() const { return m_easy.get(); }
    // The response once curl has ended the transfer with `code`.
    HttpResponse Finish(CURLcode code);
    // The response of a request Prepare refused.
    HttpResponse Refused() { return std::move(m_response); }
    // The request's body stream, if any; whether the transfer waits for room in it.
    HttpBodyStream* Stream() const { return m_request.stream.get(); }
    bool Paused() const { return m_paused; }
    // Lets a paused transfer go on (the client's thread).
    void Resume();

private:
    struct EasyDeleter {
        void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
    };
    struct ListDeleter {
        void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    };

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
    bool Refuse(std::string reason);
    bool AddHeader(const std::string& line);
    void PutHead();

    HttpRequest m_request;
    std::unique_ptr<CURL, EasyDeleter> m_easy;
    std::unique_ptr<curl_slist, ListDeleter> m_headerList;
    std::string m_range;
    std::size_t m_maxBody = 0;
    bool m_overLimit = false;
    bool m_paused = false;
    bool m_refusedByReceiver = false;
    char m_errorBuffer[CURL_ERROR_SIZE] = {};
    HttpResponse m_response;
};

}  // namespace engine::detail
