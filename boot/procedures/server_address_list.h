#pragma once
// The server address list: one JSON object fetched at start-up whose addresses fill AppConst.

#include <optional>
#include <string>
#include <string_view>

namespace Vornis {

struct ServerAddressList {
    std::string ucenterUrl;
    std::string logReportUrl;
    std::string gatewayUrl;
    std::string defaultGameUrl;
    std::string gameUrl2;
    std::string gameUrl3;
    std::string staticUrl;
    // Present when the list has "isCheckLuaFail" as a boolean or as a text that reads as one.
    std::optional<bool> isCheckLuaFail;

    // full: the splash's reading (every key); otherwise the four addresses of the short form.
    // Absent, with the reason in `error`, when the text is not a JSON object or lacks a key it
    // reads. An address is the text form of any value but null.
    static std::optional<ServerAddressList> Parse(std::string_view text, bool full,
                                                  std::string* error = nullptr);

    // Stores what was read into AppConst (the full form also stores the list text itself).
    void Apply(std::string_view text, bool full) const;
};

}  // namespace Vornis
