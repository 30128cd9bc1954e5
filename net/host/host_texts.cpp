/*
 * Converts between the host's data and the texts the game passes on or shows: compact JSON, the
 * page-jump answer, the APK download progress and the native HTTP reply. For a download,
 * ParseApkProgress checks the host's JSON and fills an ApkProgress, from which the size and time
 * lines are made. Malformed input is reported by std::invalid_argument, so callers of the parsing
 * functions have to expect it.
 */
#include "net/host/host_texts.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace HostTexts {

std::string Compact(const nlohmann::ordered_json& json) {
    // An indent of -1 keeps the output on one line, and non-ASCII characters stay as UTF-8.
    // Invalid UTF-8 is replaced, where the default handler would throw.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string PageJumpAnswer(std::string_view strParams) {
    // The key source has no quotes, so the result is an object literal and not strict JSON.
    std::string out = "{source:\"";
    out.reserve(out.size() + strParams.size() + 2);
    for (const char c : strParams) {
        // char may be signed, and a UTF-8 byte such as 0xE4 would then count as less than 0x20 and
        // be escaped; as unsigned it passes through unchanged.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (u < 0x20 || u == 0x7f)
                    out += fmt::format("\\u{:04x}", u);
                else
                    out += c;
        }
    }
    out += "\"}";
    return out;
}

namespace {

std::int64_t IntegerOf(const nlohmann::json& obj, const char* key) {
    const auto it = obj.find(key);
    if (it == obj.end()) throw std::invalid_argument(std::string("APK progress: no \"") + key + "\"");
    if (!it->is_number_integer())
        throw std::invalid_argument(std::string("APK progress: \"") + key + "\" is not an integer");
    // The library stores non-negative numbers as unsigned, so 9223372036854775808 passes the
    // integer test but would not fit the signed result.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        throw std::invalid_argument(std::string("APK progress: \"") + key + "\" is out of range");
    return it->get<std::int64_t>();
}

// Megabytes rounded half to even to two decimals, as the host's own client shows them.
std::string Megabytes(std::int64_t bytes) {
    const double mb = static_cast<double>(bytes) / 1024.0 / 1024.0;
    // For example, 1179648 bytes are 1.125 MB; 112.5 rounds to the even 112 and shows as 1.12.
    return fmt::format("{:.2f}", std::nearbyint(mb * 100.0) / 100.0);
}

}  // namespace

ApkProgress ParseApkProgress(std::string_view json) {
    const nlohmann::json obj = nlohmann::json::parse(json, nullptr, false);
    if (!obj.is_object()) throw std::invalid_argument("APK progress: not a JSON object");
    ApkProgress p;
    p.progress = IntegerOf(obj, "progress");
    p.currentSize = IntegerOf(obj, "currentSize");
    p.totalSize = IntegerOf(obj, "totalSize");
    const auto left = obj.find("timeleft");
    if (left == obj.end() || !left->is_string())
        throw std::invalid_argument("APK progress: \"timeleft\" is not text");
    p.timeleft = left->get<std::string>();
    if (obj.contains("speed")) p.speed = IntegerOf(obj, "speed");
    return p;
}

std::string ApkSizeText(const ApkProgress& p) {
    return Megabytes(p.currentSize) + "M/" + Megabytes(p.totalSize) + "M  " + std::to_string(p.progress) +
           "%";
}

std::string ApkSpeedText(std::int64_t speed) {
    const double s = static_cast<double>(speed) / 1024.0 / 1024.0;
    // A unit is used from 2 upwards, because the whole part must exceed 1: 1572864 bytes, or 1.5
    // MB, shows as 1536.00K/s. A negative speed gives an empty text, and ApkTimeText then leaves
    // out the brackets.
    if (std::floor(s) > 1) return fmt::format("{:.2f}M/s", s);
    const double k = static_cast<double>(speed) / 1024.0;
    if (std::floor(k) > 1) return fmt::format("{:.2f}K/s", k);
    if (speed >= 0) return std::to_string(speed) + "B/s";
    return {};
}

std::string ApkTimeText(const ApkProgress& p) {
    std::string text = "预计还需要:" + p.timeleft;
    const std::string speed = p.speed ? ApkSpeedText(*p.speed) : std::string();
    if (!speed.empty()) text += "(" + speed + ")";
    return text;
}

std::optional<std::string> TextOf(const Rw::Reflection::ValueDictionary& dict, std::string_view key) {
    const auto it = dict.find(Rw::Reflection::Value::From(std::string(key)));
    // A missing key gives an empty result, while a present value of another kind throws.
    if (it == dict.end()) return std::nullopt;
    const std::string* text = it->second.TryGet<std::string>();
    if (!text) throw std::invalid_argument("\"" + std::string(key) + "\" is not text");
    return *text;
}

std::optional<NativeReply> ReadNativeReply(const Rw::Reflection::ValueDictionary& reply) {
    const auto has = [&](const char* key) {
        return reply.contains(Rw::Reflection::Value::From(std::string(key)));
    };
    if (!has("id") || !has("status")) return std::nullopt;
    NativeReply r;
    // Both keys were found above, so TextOf either returns a text or throws, and the dereference
    // has a value.
    r.id = *TextOf(reply, "id");
    r.success = *TextOf(reply, "status") == "1";
    if (r.success) r.data = TextOf(reply, "data");  // a failure is handed on whole
    return r;
}

}  // namespace HostTexts
