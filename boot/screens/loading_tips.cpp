/*
 * Parses the built-in tip list when the singleton is constructed and hands out random descriptions
 * from the parsed copy.
 */
#include "boot/screens/loading_tips.h"

#include <nlohmann/json.hpp>

#include "foundation/patch/patch_hook.h"
#include "platform/base/random.h"
#include "util/p.h"

namespace {

constexpr const char* kLoadingTips =
    R"([{"Id":1,"desc":"钻石可以招募英雄"},{"Id":2,"desc":"每天登录游戏都可领取稀有奖励"},)"
    R"({"Id":3,"desc":"签到可领取传奇英雄"},{"Id":4,"desc":"解锁英雄后，可以立刻上阵英雄"},)"
    R"({"Id":5,"desc":"同名英雄碎片可用来提升对应英雄星级"}])";

}  // namespace

// The text is parsed only here, so a later change to jsonStr does not change the tips that Tip
// draws from.
LoadingTips::LoadingTips() : jsonStr(kLoadingTips) {
    tips = Parse(jsonStr).data;
}

Pack<JsonTips> LoadingTips::Parse(const std::string& text) {
    Pack<JsonTips> pack;
    // The false argument makes the parser return a discarded value instead of throwing; that value
    // is not an object, so bad text ends in the logged branch.
    const nlohmann::json doc = nlohmann::json::parse("{\"data\":" + text + "}", nullptr, false);
    const auto data = doc.is_object() ? doc.find("data") : doc.end();
    if (!doc.is_object() || data == doc.end() || !data->is_array()) {
        P::LogError("LoadingTips: the tip list is not a JSON array");
        return pack;
    }
    for (const auto& entry : *data) {
        if (!entry.is_object()) continue;
        JsonTips tip;
        // A missing or wrongly typed field keeps its default, and the tip is still added.
        if (auto id = entry.find("Id"); id != entry.end() && id->is_number_integer())
            tip.Id = static_cast<std::int32_t>(id->get<std::int64_t>());
        if (auto desc = entry.find("desc"); desc != entry.end() && desc->is_string())
            tip.desc = desc->get<std::string>();
        pack.data.push_back(std::move(tip));
    }
    return pack;
}

std::string LoadingTips::Tip() {
    RW_PATCH(LoadingTips, Tip);
    if (tips.empty()) return {};
    // Five tips give Range(0, 5), whose upper bound must be exclusive for the index to stay within
    // 0 to 4.
    return tips[static_cast<std::size_t>(m_random.Range(0, static_cast<int>(tips.size())))].desc;
}
