#include "net/host/host_native_http.h"

#include <nlohmann/json.hpp>

#include "util/host_packages.h"

HostNativeHttp::HostNativeHttp(engine::AndroidHost& host, std::string bridgeObject,
                               engine::HttpClient& client)
    : m_host(host), m_bridgeObject(std::move(bridgeObject)) {
    m_http = std::make_unique<engine::NativeHttpStandIn>(
        [this](const std::string& reply) {
            m_host.SendMessage(m_bridgeObject, "requestServerCallback", reply);
        },
        client);
    m_host.SetHandler(HostPackages::Bridge("VexaBridgingJava"), "requestServer",
                      [this](const engine::HostCall& call) { return Serve(call); });
}

engine::HostResult HostNativeHttp::Serve(const engine::HostCall& call) {
    const auto* text = call.args.empty() ? nullptr : std::get_if<std::string>(&call.args[0]);
    // Parsing is told not to throw: malformed text gives a discarded value, which fails the object
    // test below just as a missing argument does.
    const nlohmann::json record = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!record.is_object()) throw engine::HostError("requestServer: the request is not a JSON object");
    const auto field = [&](const char* key) {
        const auto it = record.find(key);
        // A field that is missing or not text is passed on as an empty text.
        return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    m_http->requestHttpServer(field("id"), field("url"), field("gameparam"), field("encryptType"),
                              field("method"));
    return std::monostate{};
}
