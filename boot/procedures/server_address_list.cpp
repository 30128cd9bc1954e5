/*
 * Reads the server address list from JSON and copies it into AppConst. Parse returns a list only
 * when each address the chosen form needs is there, and Apply writes it afterwards, so a rejected
 * answer changes no setting. Both need the same value of full.
 */
#include "boot/procedures/server_address_list.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

#include "util/app_const.h"

namespace Vornis {

namespace {

// Null counts as missing, but an empty string is accepted. Other types keep their JSON text, so
// the number 8080 becomes "8080".
std::optional<std::string> AddressText(const nlohmann::json& doc, const char* key) {
    const auto it = doc.find(key);
    if (it == doc.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    return it->dump();
}

// Takes a JSON boolean or its name as text, whatever its case and outer spaces: " True " gives
// true, while 1 and "1" give no value.
std::optional<bool> AddressFlag(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (!value.is_string()) return std::nullopt;
    std::string text = value.get<std::string>();
    // Takes unsigned char because std::isspace is undefined for negative char values other than
    // EOF.
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

}  // namespace

std::optional<ServerAddressList> ServerAddressList::Parse(std::string_view text, bool full,
                                                          std::string* error) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        if (error) *error = "the server address list is not a JSON object";
        return std::nullopt;
    }
    ServerAddressList list;
    struct Key {
        const char* name;
        std::string* into;
        bool shortForm;
    };
    const Key keys[] = {
        {"ucenterUrl", &list.ucenterUrl, true}, {"logReportUrl", &list.logReportUrl, true},
        {"gatewayUrl", &list.gatewayUrl, true}, {"defaultGameUrl", &list.defaultGameUrl, true},
        {"gameUrl2", &list.gameUrl2, false},    {"gameUrl3", &list.gameUrl3, false},
        {"staticUrl", &list.staticUrl, false}};
    for (const Key& key : keys) {
        if (!full && !key.shortForm) continue;
        auto value = AddressText(doc, key.name);
        if (!value) {
            if (error) *error = std::string("the server address list has no \"") + key.name + "\"";
            return std::nullopt;
        }
        *key.into = std::move(*value);
    }
    if (full) {
        // Unlike the addresses, a missing or unreadable flag does not reject the list.
        if (const auto it = doc.find("isCheckLuaFail"); it != doc.end())
            list.isCheckLuaFail = AddressFlag(*it);
    }
    return list;
}

void ServerAddressList::Apply(std::string_view text, bool full) const {
    if (full) AppConst::allUrlData = std::string(text);
    AppConst::ucenterUrl = ucenterUrl;
    AppConst::logReportUrl = logReportUrl;
    AppConst::gatewayUrl = gatewayUrl;
    AppConst::defaultGameUrl = defaultGameUrl;
    // Parse fills none of the values below for the short form, so going on would overwrite what
    // AppConst holds.
    if (!full) return;
    AppConst::gameUrl2 = gameUrl2;
    AppConst::gameUrl3 = gameUrl3;
    // Without a value the earlier setting stays in force.
    if (isCheckLuaFail) AppConst::isCheckLuaFail = *isCheckLuaFail;
    AppConst::yunyingStaticUrl = staticUrl;
}

}  // namespace Vornis
