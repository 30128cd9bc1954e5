/*
 * Turns the login and registration records into compact JSON text and back. The writers name each
 * member themselves, and the ordered JSON type keeps that order in the text. The readers parse
 * through Object, which throws unless the text holds an object, and then fill a default-built
 * record through Read and ReadInt.
 */
#include "net/http/login_json.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "net/http/json_text_detail.h"

namespace {

using Json = nlohmann::ordered_json;

// Parsing is told not to throw: broken text gives a discarded value, which is_object refuses as
// well. So a syntax error and a valid "[1]" both end in the same exception, led by the record's
// name.
Json Object(const std::string& text, const char* record) {
    Json j = Json::parse(text, nullptr, false);
    if (!j.is_object()) throw std::invalid_argument(std::string(record) + ": not a JSON object");
    return j;
}

void Read(const Json& j, const char* name, std::string& out) {
    if (const auto it = j.find(name); it != j.end() && it->is_string()) out = it->get<std::string>();
}

template <class T>
void ReadInt(const Json& j, const char* name, T& out) {
    const auto it = j.find(name);
    if (it == j.end() || !it->is_number_integer()) return;
    const auto v = it->get<std::int64_t>();
    // The range is checked before the cast, so 2147483648 for a 32-bit result leaves the default 0
    // instead of wrapping to a negative number.
    if (v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max()) out = static_cast<T>(v);
}

}  // namespace

std::string ToJson(const ReqLoginJson& r) {
    return http_detail::Dump(Json{{"kid", r.kid}, {"pwd", r.pwd}});
}

std::string ToJson(const ReqRegistJson& r) {
    return http_detail::Dump(Json{{"kid", r.kid}, {"nn", r.nn}, {"pwd", r.pwd}});
}

std::string ToJson(const ResLoginJson& r) {
    Json j = Json::object();
    j["loginTime"] = r.loginTime;
    // An unset date is left out rather than written as null or 0, so reading the text back gives
    // an unset date again.
    if (r.registerDate) j["registerDate"] = *r.registerDate;
    j["nickName"] = r.nickName;
    j["result"] = r.result;
    j["sessionId"] = r.sessionId;
    j["userId"] = r.userId;
    j["userName"] = r.userName;
    return http_detail::Dump(j);
}

std::string ToJson(const ResRegistJson& r) {
    return http_detail::Dump(
        Json{{"nickName", r.nickName}, {"result", r.result}, {"userId", r.userId}, {"userName", r.userName}});
}

ReqLoginJson ReqLoginJsonFrom(const std::string& json) {
    const Json j = Object(json, "ReqLoginJson");
    ReqLoginJson r;
    Read(j, "kid", r.kid);
    Read(j, "pwd", r.pwd);
    return r;
}

ReqRegistJson ReqRegistJsonFrom(const std::string& json) {
    const Json j = Object(json, "ReqRegistJson");
    ReqRegistJson r;
    Read(j, "kid", r.kid);
    Read(j, "nn", r.nn);
    Read(j, "pwd", r.pwd);
    return r;
}

ResLoginJson ResLoginJsonFrom(const std::string& json) {
    const Json j = Object(json, "ResLoginJson");
    ResLoginJson r;
    ReadInt(j, "loginTime", r.loginTime);
    // Read by hand because the field is an optional, whose limits ReadInt could not ask for.
    if (const auto it = j.find("registerDate"); it != j.end() && it->is_number_integer())
        r.registerDate = it->get<std::int64_t>();
    Read(j, "nickName", r.nickName);
    ReadInt(j, "result", r.result);
    Read(j, "sessionId", r.sessionId);
    Read(j, "userId", r.userId);
    Read(j, "userName", r.userName);
    return r;
}

ResRegistJson ResRegistJsonFrom(const std::string& json) {
    const Json j = Object(json, "ResRegistJson");
    ResRegistJson r;
    Read(j, "nickName", r.nickName);
    ReadInt(j, "result", r.result);
    Read(j, "userId", r.userId);
    Read(j, "userName", r.userName);
    return r;
}
