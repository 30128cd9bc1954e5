#pragma once
// The capture and scripted-reply routes of the test HTTP server (http_test_server.py): a test
// scripts the replies of a "/cap/..." path, lets the code under test talk to it, then reads back
// every request that arrived there, raw.

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/http/http_client.h"
#include "platform/testing/http_test_server.h"

namespace engine::test {

struct CapturedRequest {
    std::string method;
    std::string path;  // with its query
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    double time = 0;  // arrival, seconds of the server's monotonic clock

    // The first header of that name, compared without case; empty when missing.
    std::string Header(std::string name) const {
        for (auto& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const auto& [n, v] : headers) {
            std::string lower = n;
            for (auto& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (lower == name) return v;
        }
        return {};
    }
};

inline void Check(const HttpResponse& r, const char* what) {
    if (!r.Succeeded()) throw std::runtime_error(std::string(what) + ": " + r.error);
}

// Replies of `path`, used in order, the last one for every later request.
inline void ScriptReplies(const HttpTestServer& server, const std::string& path, nlohmann::json replies) {
    // One reply may come as itself (brace lists of one element collapse to it).
    if (replies.is_object()) replies = nlohmann::json::array({replies});
    Check(HttpClient::Send(HttpRequest::PostJson(
              server.Url("/script"), nlohmann::json{{"path", path}, {"replies", replies}}.dump())),
          "scripting the test server");
}

inline void ResetCaptures(const HttpTestServer& server) {
    Check(HttpClient::Send(HttpRequest::Post(server.Url("/reset"), "", "text/plain")),
          "resetting the test server");
}

inline std::vector<CapturedRequest> Captured(const HttpTestServer& server, const std::string& path) {
    const HttpResponse r =
        HttpClient::Send(HttpRequest::Get(server.Url("/captured?path=" + HttpRequest::UrlEncode(path))));
    Check(r, "reading the captures");
    std::vector<CapturedRequest> out;
    for (const auto& c : nlohmann::json::parse(r.Text())) {
        CapturedRequest req;
        req.method = c.at("method").get<std::string>();
        req.path = c.at("path").get<std::string>();
        for (const auto& h : c.at("headers"))
            req.headers.emplace_back(h.at(0).get<std::string>(), h.at(1).get<std::string>());
        static constexpr std::string_view kAlphabet =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::uint32_t bits = 0;
        int count = 0;
        for (const char ch : c.at("body64").get<std::string>()) {
            const auto at = kAlphabet.find(ch);
            if (at == std::string_view::npos) continue;  // '=' padding
            bits = (bits << 6) | static_cast<std::uint32_t>(at);
            count += 6;
            if (count >= 8) {
                count -= 8;
                req.body += static_cast<char>((bits >> count) & 0xFF);
            }
        }
        req.time = c.at("time").get<double>();
        out.push_back(std::move(req));
    }
    return out;
}

}  // namespace engine::test
