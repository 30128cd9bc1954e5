/*
 * Parses the angleOfView text into a map kept in the row, cutting it at semicolons and each item
 * at its underscores. Bad items are gathered in the loop and logged in one message at the end, so
 * they do not cost the good ones.
 */
#include <exception>
#include <string>

#include "config/generated/records/worldMapRes.h"
#include "foundation/base/text_parse.h"
#include "foundation/patch/patch_hook.h"
#include "util/p.h"

const std::unordered_map<std::int32_t, float>& worldMapRes::AngleOfView() const {
    RW_PATCH(worldMapRes, AngleOfView);
    if (_angleOfView) return *_angleOfView;
    // Stored before parsing, so an empty or partly bad text also counts as done and is not logged
    // again.
    auto& scales = _angleOfView.emplace();
    if (angleOfView.empty()) return scales;
    std::string skipped;
    std::string_view rest = angleOfView;
    while (true) {
        const std::size_t semicolon = rest.find(';');
        const std::string_view item = rest.substr(0, semicolon);
        const std::size_t underscore = item.find('_');
        bool kept = false;
        if (underscore != std::string_view::npos) {
            std::optional<std::int32_t> key = Rw::Tool::TryParseInt32(item.substr(0, underscore));
            std::string_view value = item.substr(underscore + 1);
            value = value.substr(0, value.find('_'));  // further parts are ignored
            if (key) {
                try {
                    // The right side is evaluated first, so a throw adds no entry for the key.
                    scales[*key] = Rw::Tool::ParseSingle(value);
                    kept = true;
                } catch (const std::exception&) {
                }
            }
        }
        // An empty item counts as bad too: "0_1.5;" keeps level 0 and lists "" as skipped.
        if (!kept) skipped += (skipped.empty() ? "\"" : ", \"") + std::string(item) + "\"";
        if (semicolon == std::string_view::npos) break;
        rest.remove_prefix(semicolon + 1);
    }
    if (!skipped.empty())
        P::LogErrorFormat(
            "worldMapRes {0}: angleOfView \"{1}\" has items that are not <level>_<scale>, skipped: {2}", Id,
            angleOfView, skipped);
    return scales;
}
