#pragma once
// The host application's native HTTP: the host adds its common parameters, encrypts or signs
// them by a named method, sends, retries and times out on its side, and answers through its reply
// entry ("requestServerCallback") with a JSON text {"id", "status", "data"}. The host bridge
// implements it on a device; NativeHttpStandIn stands in for it here.

#include <functional>
#include <string>

#include "platform/http/http_client.h"

namespace engine {

class INativeHttp {
public:
    virtual ~INativeHttp() = default;
    virtual void requestHttpServer(const std::string& id, const std::string& url, const std::string& data,
                                   const std::string& encryptType = "bpsign",
                                   const std::string& method = "post") = 0;
    // The decrypted text of a reply.
    virtual std::string QyDecryptParamsByCS(const std::string& method, const std::string& data) = 0;
};

// POSTs the data as it is (no host parameters, no encryption: the method is the host's business)
// and answers on the main thread: {"id": id, "status": "1", "data": body} for a reply with a status
// below 400, otherwise status "0" with the error text as data. Decryption gives the text back.
class NativeHttpStandIn final : public INativeHttp {
public:
    using ReplyEntry = std::function<void(const std::string& jsonStr)>;

    // Time-out from the setting "native.timeoutSeconds" (default 9: three tries of 3 s on a device).
    explicit NativeHttpStandIn(ReplyEntry reply, HttpClient& client = HttpClient::Shared());
    ~NativeHttpStandIn() override;
    NativeHttpStandIn(const NativeHttpStandIn&) = delete;
    NativeHttpStandIn& operator=(const NativeHttpStandIn&) = delete;

    void requestHttpServer(const std::string& id, const std::string& url, const std::string& data,
                           const std::string& encryptType = "bpsign",
                           const std::string& method = "post") override;
    std::string QyDecryptParamsByCS(const std::string& method, const std::string& data) override;

    // The reply text of a finished request.
    static std::string ReplyText(const std::string& id, const HttpResponse& response);

private:
    ReplyEntry m_reply;
    HttpClient& m_client;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace engine
