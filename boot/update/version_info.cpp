/*
 * Turns the text of a resource version file into a VersionInfo record, or into nothing plus a
 * reason. FromJson parses the text, then has a helper check each key and write its value straight
 * into the record. The first bad field ends the reading, so a caller gets a full record or none.
 */
#include "boot/update/version_info.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace Vornis {

namespace {

// Returns false so that a check can store its reason and fail in one return statement; a null
// error drops the reason.
bool VersionInfoFail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

bool VersionInfoInt(const nlohmann::json& doc, const char* key, bool required, std::int32_t& out,
                    std::string* error) {
    const auto it = doc.find(key);
    // An absent optional key is a success that leaves out untouched, so the field keeps its
    // default.
    if (it == doc.end()) return required ? VersionInfoFail(error, std::string("no ") + key) : true;
    // The hash codes are CRC-32 values: as unsigned they exceed int32, and are taken by their bits.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max()) {
        // Going through uint32 keeps the bit pattern: 4000000000 becomes -294967296, and 5 stays
        // 5.
        out = static_cast<std::int32_t>(static_cast<std::uint32_t>(it->get<std::uint64_t>()));
        return true;
    }
    // Negative numbers come here, since the parser stores them as signed: -7 is in range and stays
    // -7.
    if (it->is_number_integer() && it->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
        it->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max()) {
        out = static_cast<std::int32_t>(it->get<std::int64_t>());
        return true;
    }
    return VersionInfoFail(error, std::string(key) + " is not a 32-bit integer");
}

bool VersionInfoText(const nlohmann::json& doc, const char* key, bool required, std::string& out,
                     std::string* error) {
    const auto it = doc.find(key);
    if (it == doc.end()) return required ? VersionInfoFail(error, std::string("no ") + key) : true;
    // A null optional text reads like an absent key; a required one goes on to the type check and
    // fails.
    if (it->is_null() && !required) return true;
    if (!it->is_string()) return VersionInfoFail(error, std::string(key) + " is not a text");
    out = it->get<std::string>();
    return true;
}

}  // namespace

std::optional<VersionInfo> VersionInfo::FromJson(std::string_view text, std::string* error) {
    // With exceptions off, malformed text gives a discarded value, which the object test below
    // turns down too.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        VersionInfoFail(error, "the version file is not a JSON object");
        return std::nullopt;
    }
    VersionInfo info;
    if (const auto it = doc.find("ForceUpdateGame"); it != doc.end()) {
        if (!it->is_boolean()) {
            VersionInfoFail(error, "ForceUpdateGame is not a bool");
            return std::nullopt;
        }
        info.ForceUpdateGame = it->get<bool>();
    }
    // The chain stops at the first failing key, so error holds the reason for that key.
    const bool ok =
        VersionInfoText(doc, "LatestGameVersion", false, info.LatestGameVersion, error) &&
        VersionInfoInt(doc, "InternalGameVersion", false, info.InternalGameVersion, error) &&
        VersionInfoInt(doc, "InternalResourceVersion", true, info.InternalResourceVersion, error) &&
        VersionInfoText(doc, "UpdatePrefixUri", true, info.UpdatePrefixUri, error) &&
        VersionInfoInt(doc, "VersionListLength", true, info.VersionListLength, error) &&
        VersionInfoInt(doc, "VersionListHashCode", true, info.VersionListHashCode, error) &&
        VersionInfoInt(doc, "VersionListCompressedLength", true, info.VersionListCompressedLength, error) &&
        VersionInfoInt(doc, "VersionListCompressedHashCode", true, info.VersionListCompressedHashCode,
                       error) &&
        VersionInfoText(doc, "ZipPrefixUri", false, info.ZipPrefixUri, error) &&
        VersionInfoText(doc, "InitialPatchSize", false, info.InitialPatchSize, error);
    if (!ok) return std::nullopt;
    return info;
}

}  // namespace Vornis
