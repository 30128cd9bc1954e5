#pragma once
// The request and answer bodies of account login and registration: plain records whose JSON
// member names are their field names. Reading takes what is there and of the right kind; a
// member missing or of another kind keeps the field's default.

#include <cstdint>
#include <optional>
#include <string>

struct ReqLoginJson {
    bool operator==(const ReqLoginJson&) const = default;

    std::string kid;
    std::string pwd;
};

struct ReqRegistJson {
    bool operator==(const ReqRegistJson&) const = default;

    std::string kid;
    std::string nn;
    std::string pwd;
};

struct ResLoginJson {
    bool operator==(const ResLoginJson&) const = default;

    std::int64_t loginTime = 0;
    std::optional<std::int64_t> registerDate;
    std::string nickName;
    std::int32_t result = 0;
    std::string sessionId;
    std::string userId;
    std::string userName;
};

struct ResRegistJson {
    bool operator==(const ResRegistJson&) const = default;

    std::string nickName;
    std::int32_t result = 0;
    std::string userId;
    std::string userName;
};

// Members in field order. Reading throws std::invalid_argument for a text that is not a JSON object.
std::string ToJson(const ReqLoginJson& r);
std::string ToJson(const ReqRegistJson& r);
std::string ToJson(const ResLoginJson& r);
std::string ToJson(const ResRegistJson& r);
ReqLoginJson ReqLoginJsonFrom(const std::string& json);
ReqRegistJson ReqRegistJsonFrom(const std::string& json);
ResLoginJson ResLoginJsonFrom(const std::string& json);
ResRegistJson ResRegistJsonFrom(const std::string& json);
