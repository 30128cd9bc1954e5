/*
 * Answers the host's HTTP interface with ordinary POSTs through HttpClient and packs each outcome
 * into the JSON reply text.
 */
#include "platform/http/native_http.h"

#include <nlohmann/json.hpp>

#include "platform/base/settings.h"

namespace engine {

NativeHttpStandIn::NativeHttpStandIn(ReplyEntry reply, HttpClient& client)
    : m_reply(std::move(reply)), m_client(client) {}

// The flag is shared, so it can still be read once this object is gone.
NativeHttpStandIn::~NativeHttpStandIn() {
    *m_alive = false;
}

std::string NativeHttpStandIn::ReplyText(const std::string& id, const HttpResponse& response) {
    // ordered_json keeps id, status, data in this order; the plain type would sort the keys.
    nlohmann::ordered_json reply;
    reply["id"] = id;
    reply["status"] = response.Succeeded() ? "1" : "0";
    // Bytes that are not UTF-8 are replaced rather than refused: the reply is a JSON text.
    reply["data"] = response.Succeeded() ? std::string(response.Text()) : response.error;
    return reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void NativeHttpStandIn::requestHttpServer(const std::string& id, const std::string& url,
                                          const std::string& data, const std::string&, const std::string&) {
    HttpRequest request = HttpRequest::Post(url, data, "application/json;charset=UTF-8");
    request.SetTimeout(PositiveNumberSetting("native.timeoutSeconds", 9.0));
    // The completion holds copies of the reply entry and the id and calls a static method, so it
    // needs no member of this object.
    m_client.SendAsync(std::move(request), Owned(m_alive, [reply = m_reply, id](HttpResponse response) {
                           // Calling an empty std::function would throw.
                           if (reply) reply(ReplyText(id, response));
                       }));
}

std::string NativeHttpStandIn::QyDecryptParamsByCS(const std::string&, const std::string& data) {
    return data;
}

}  // namespace engine
