#pragma once
// The texts the bridge reads from and writes for the host, apart from the component so that they
// can be tested and fuzzed alone: the page-jump answer, the APK download progress and the reply of
// a native HTTP request. Host texts are outside input: every reader checks kinds and throws
// std::invalid_argument naming the key.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/serialize/value.h"

namespace HostTexts {

// JSON written compactly, as the host reads it; text that is not UTF-8 is replaced, never thrown.
std::string Compact(const nlohmann::ordered_json& json);

// {source:"<strParams>"}: the form the host parses (an unquoted key), with quotes, backslashes
// and control characters escaped inside the quotes.
std::string PageJumpAnswer(std::string_view strParams);

// One progress report of the APK download.
struct ApkProgress {
    std::int64_t progress = 0;  // percent
    std::int64_t currentSize = 0;
    std::int64_t totalSize = 0;
    std::string timeleft;
    std::optional<std::int64_t> speed;  // bytes per second
};
// Not a JSON object, or a key of the wrong kind: std::invalid_argument.
ApkProgress ParseApkProgress(std::string_view json);
// "12.50M/80.00M  15%".
std::string ApkSizeText(const ApkProgress& p);
// "2.00M/s", "1536.00K/s", "1500B/s"; empty for a negative speed.
std::string ApkSpeedText(std::int64_t speed);
// "预计还需要:" + timeleft, then "(" + speed text + ")" when there is one.
std::string ApkTimeText(const ApkProgress& p);

// The reply of a native HTTP request, {"id", "status", "data"}.
struct NativeReply {
    std::string id;
    bool success = false;             // "status" is the text "1"
    std::optional<std::string> data;  // of a success only
};
// None when "id" or "status" is missing; std::invalid_argument when one of them, or the "data" of a
// success, is not text.
std::optional<NativeReply> ReadNativeReply(const Rw::Reflection::ValueDictionary& reply);

// The text value of key; none when the key is missing; std::invalid_argument when it is not text.
std::optional<std::string> TextOf(const Rw::Reflection::ValueDictionary& dict, std::string_view key);

}  // namespace HostTexts
